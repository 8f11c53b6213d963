/*
 * Turns one form field into one envelope: the text is decrypted when a cipher is set, parsed as
 * JSON and handled by its "api" member. "authorize" issues a token in a cookie, and "test"
 * succeeds only for a request that brings a valid one back, so a client authorizes first. Failures
 * show in the envelope's code, while the HTTP status stays 200.
 */
#include "server/ProtocolEndpoint.h"

#include <nlohmann/json.hpp>

namespace tg::server {

namespace {

// The name of the session cookie; the client keeps the first cookie part starting with it.
constexpr std::string_view kCookieName = "auth";

// The value of the cookie `name` in a "Cookie" header, or empty.
std::string CookieValue(const std::string& header, std::string_view name) {
    std::size_t start = 0;
    // For "a=1; auth=xyz" the first part is "a=1"; then start becomes 4, and " auth=xyz" loses its
    // space and gives "xyz". After the last part start passes the header's size, which ends the
    // loop.
    while (start <= header.size()) {
        std::size_t end = header.find(';', start);
        if (end == std::string::npos) end = header.size();
        std::string_view part(header.data() + start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        // The size test comes first so the index stays inside the part; the "=" keeps a cookie
        // such as "authority=1" from matching "auth".
        if (part.size() > name.size() && part.starts_with(name) && part[name.size()] == '=') {
            return std::string(part.substr(name.size() + 1));
        }
        start = end + 1;
    }
    return "";
}

// The optional members the authorize request describes the device with; they must be texts.
constexpr const char* kAuthorizeMembers[] = {"unique_id", "os", "device_model", "device_name"};

}  // namespace

Reply ProtocolEndpoint::Answer(int code, const std::string& dataJson) const {
    // dataJson goes in as it stands, so it must already be valid JSON, a text with its quotes
    // included.
    std::string text = R"({"code":)" + std::to_string(code) + R"(,"data":)" + dataJson + "}";
    if (_cipher) return Reply{200, _cipher->Encrypt(text), "text/plain", {}};
    return Reply{200, text, "application/json", {}};
}

bool ProtocolEndpoint::HasSession(const std::string& cookie) const {
    std::string token = CookieValue(cookie, kCookieName);
    return !token.empty() && _sessions.Valid(token, _now());
}

Reply ProtocolEndpoint::Handle(const std::optional<std::string>& request, const std::string& cookie,
                               std::string& logLine) {
    auto error = [&](int code, const std::string& why) {
        logLine = "protocol error " + std::to_string(code) + ": " + why;
        return Answer(code, nlohmann::json(why).dump());
    };
    if (!request) return error(kMalformedRequest, "the form field \"request\" is missing");
    std::string text = *request;
    if (_cipher) {
        auto plain = _cipher->Decrypt(text);
        if (!plain) return error(kUndecryptable, "the request does not decrypt");
        text = *plain;
    }
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return error(kMalformedRequest, "the request is not a JSON object");
    }
    auto api = json.find("api");
    if (api == json.end() || !api->is_string()) {
        return error(kMalformedRequest, "the request has no text \"api\"");
    }
    std::string name = api->get<std::string>();
    if (name == "authorize") {
        for (const char* member : kAuthorizeMembers) {
            auto it = json.find(member);
            // An absent member passes, but a null one is refused, since null is not a text.
            if (it != json.end() && !it->is_string()) {
                return error(kMalformedRequest, std::string("\"") + member + "\" must be a text");
            }
        }
        Reply reply = Answer(kOk, "{}");
        // The cookie has no Max-Age, so the session's length rests on the expiry given to Issue,
        // 86400 seconds from now.
        std::string cookieText =
            std::string(kCookieName) + "=" + _sessions.Issue(_now() + kSessionLifetime) +
            "; Path=/; HttpOnly; SameSite=Strict" + (_secureCookie ? "; Secure" : "");
        reply.headers.emplace_back("Set-Cookie", cookieText);
        logLine = "authorized a session";
        return reply;
    }
    if (name == "test") {
        if (!HasSession(cookie)) return error(kBadSession, "no valid session; authorize first");
        logLine = "test answered";
        return Answer(kOk, "{}");
    }
    return error(kUnknownApi, "unknown api");
}

}  // namespace tg::server
