#pragma once
// ProtocolEndpoint: "/app.php", the developer test page's endpoint. The form field "request"
// holds a JSON object naming its "api" (plain, or Base64 of AES when a key is configured); the
// answer is the envelope {"code", "data"}, encrypted the same way.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/Cipher.h"
#include "server/Reply.h"

namespace tg::server {

class ProtocolEndpoint {
public:
    // The envelope's result codes.
    enum Code : int {
        kOk = 0,
        kMalformedRequest = 1,
        kUndecryptable = 2,
        kUnknownApi = 3,
        kBadSession = 4,
    };
    // Seconds a session lasts after its authorize.
    static constexpr std::int64_t kSessionLifetime = 24 * 60 * 60;

    // `cipher` is set when requests and answers are encrypted; `secureCookie` marks the
    // session cookie for HTTPS only.
    ProtocolEndpoint(std::optional<Cipher> cipher, bool secureCookie,
                     std::function<std::int64_t()> now)
        : _cipher(std::move(cipher)), _secureCookie(secureCookie), _now(std::move(now)) {}

    // Answers the form field `request` (nothing when the form had none) sent with the header
    // `cookie`.
    Reply Handle(const std::optional<std::string>& request, const std::string& cookie,
                 std::string& logLine);

private:
    // The envelope with `code` and the JSON text `dataJson`, encrypted when the cipher is set.
    Reply Answer(int code, const std::string& dataJson) const;
    // Starts a session and returns its token; ended sessions are dropped on the way.
    std::string NewSession();
    // Whether the "Cookie" header carries the token of a live session.
    bool HasSession(const std::string& cookie);

    std::optional<Cipher> _cipher;
    bool _secureCookie;
    std::function<std::int64_t()> _now;
    std::mutex _mutex;
    // Session token to the time it ends.
    std::unordered_map<std::string, std::int64_t> _sessions;
};

}  // namespace tg::server
