#pragma once
// ProtocolEndpoint: "/app.php", the developer test page's endpoint. The form field "request"
// holds a JSON object naming its "api" (plain, or Base64 of AES when a key is configured); the
// answer is the envelope {"code", "data"}, encrypted the same way.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/Cipher.h"
#include "server/Reply.h"
#include "server/SessionTokens.h"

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
    // session cookie for HTTPS only; `sessions` signs the session cookies.
    ProtocolEndpoint(std::optional<Cipher> cipher, bool secureCookie,
                     std::function<std::int64_t()> now, SessionTokens sessions = {})
        : _cipher(std::move(cipher)),
          _secureCookie(secureCookie),
          _now(std::move(now)),
          _sessions(std::move(sessions)) {}

    // Answers the form field `request` (nothing when the form had none) sent with the header
    // `cookie`.
    Reply Handle(const std::optional<std::string>& request, const std::string& cookie,
                 std::string& logLine);

private:
    // The envelope with `code` and the JSON text `dataJson`, encrypted when the cipher is set.
    Reply Answer(int code, const std::string& dataJson) const;
    // Whether the "Cookie" header carries the token of a live session.
    bool HasSession(const std::string& cookie) const;

    std::optional<Cipher> _cipher;
    bool _secureCookie;
    std::function<std::int64_t()> _now;
    SessionTokens _sessions;
};

}  // namespace tg::server
