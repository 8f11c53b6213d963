#pragma once
// SessionTokens: the protocol endpoint's session cookies as signed tokens, "expiry.nonce.mac"
// with an HMAC-SHA256 over the expiry and nonce (60 characters for this century). Every server
// holding the same key accepts them, so sessions survive a load balancer's round robin and a
// restart, and nothing is stored per session (an authorize costs no write, and there is no table to
// sweep).
#include <cstdint>
#include <string>

namespace tg::server {

class SessionTokens {
public:
    // The shortest key accepted, in characters.
    static constexpr std::size_t kMinKeyLength = 32;

    // Signs with `key`; throws std::invalid_argument when it is shorter than kMinKeyLength.
    explicit SessionTokens(std::string key);
    // Signs with a random key of this process's own (one server alone).
    SessionTokens();

    // A token that stays valid until `expires` (seconds).
    std::string Issue(std::int64_t expires) const;
    // Whether `token` was issued with this key and is still valid at `now`.
    bool Valid(const std::string& token, std::int64_t now) const;

private:
    std::string Mac(const std::string& signedPart) const;

    std::string _key;
};

}  // namespace tg::server
