// The protocol endpoint of the developer test page, with encryption off and on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/Cipher.h"
#include "server/ProtocolEndpoint.h"
#include "server/TestServer.h"

namespace tg::server::test {
namespace {

// The lengths are fixed: `Cipher` throws unless the key has 32 characters and the IV 16.
const std::string kKey = "7c1d4e05b28f6a93d0e7b5c418f2a6d9";
const std::string kIv = "b5e2d90c4f1a7e63";

// Talks to "/app.php" as the game's protocol client does: one form field, the cookie it took
// from the authorize answer, and the answer decrypted when encryption is on.
class ProtocolClient {
public:
    // Whether `_cipher` holds a value is the client's only switch for encryption. The server is
    // kept by reference and must outlive the client.
    ProtocolClient(const TestServer& server, bool encrypt)
        : _server(server),
          _cipher(encrypt ? std::optional<Cipher>(Cipher(kKey, kIv)) : std::nullopt) {}

    // The envelope, or null when the answer is not one.
    nlohmann::json Send(const nlohmann::json& request) { return SendText(request.dump()); }

    // With `sealAnyway` false an encrypting client sends plain text but still decrypts the answer.
    // Returns null when there is no answer, the status isn't 200 or the body doesn't decrypt, and
    // a discarded value when the text is no JSON. None of these is an object, so callers test
    // `is_object()` first.
    nlohmann::json SendText(const std::string& json, bool sealAnyway = true) {
        std::string field = _cipher && sealAnyway ? _cipher->Encrypt(json) : json;
        httplib::Headers headers;
        if (!_cookie.empty()) headers.emplace("Cookie", _cookie);
        // Sent as a form, whose encoding protects the "+", "/" and "=" that Base64 may contain.
        auto answer =
            _server.Client().Post("/app.php", headers, httplib::Params{{"request", field}});
        if (!answer || answer->status != 200) return nullptr;
        // Overwritten by each answer with status 200, and emptied by one without the header, so
        // `TakeCookie` has to come right after the authorize request.
        _setCookie = answer->get_header_value("Set-Cookie");
        std::string body = answer->body;
        if (_cipher) {
            auto plain = _cipher->Decrypt(body);
            if (!plain) return nullptr;
            body = *plain;
        }
        return nlohmann::json::parse(body, nullptr, false);
    }

    // Keeps the auth part of the last answer's "Set-Cookie" as the game does: the first part
    // split at ";" that starts with "auth".
    void TakeCookie() {
        std::size_t start = 0;
        // For "auth=ab; Path=/" the first part is "auth=ab", and the search ends there. Parts
        // aren't trimmed, so " auth" after a blank would not match. The last part sets `start` one
        // past the size, which ends the loop. Without a match the old cookie stays.
        while (start <= _setCookie.size()) {
            std::size_t end = _setCookie.find(';', start);
            if (end == std::string::npos) end = _setCookie.size();
            std::string part = _setCookie.substr(start, end - start);
            if (part.rfind("auth", 0) == 0) {
                // Holds at most 100 characters of the part, its "auth=" included.
                _cookie = part.substr(0, 100);
                return;
            }
            start = end + 1;
        }
    }
    // An empty string makes the next request go out without a Cookie header.
    void SetCookie(std::string cookie) { _cookie = std::move(cookie); }
    const std::string& Cookie() const { return _cookie; }

private:
    const TestServer& _server;
    std::optional<Cipher> _cipher;
    std::string _setCookie;
    std::string _cookie;
};

const nlohmann::json kAuthorize = {{"unique_id", "d41d8cd98f00b204e9800998ecf8427e"},
                                   {"os", "Linux"},
                                   {"device_model", "PC"},
                                   {"device_name", "desk"},
                                   {"api", "authorize"}};
const nlohmann::json kTest = {{"api", "test"}};

class ProtocolEndpointTest : public testing::TestWithParam<bool> {
protected:
    bool Encrypted() const { return GetParam(); }
    // The lambda runs while the fixture is being constructed. GoogleTest sets the parameter before
    // that, so `GetParam` is already valid here.
    TestServer server{[this](ServerConfig& config) {
        if (Encrypted()) {
            config.aesKey = kKey;
            config.aesIv = kIv;
        }
    }};
};

TEST_P(ProtocolEndpointTest, AuthorizeGivesASessionThatTestAccepts) {
    ProtocolClient client(server, Encrypted());
    nlohmann::json authorized = client.Send(kAuthorize);
    ASSERT_TRUE(authorized.is_object());
    // The outcome is in the envelope's code, not in the HTTP status: `data` is an object on
    // success and a text on failure.
    EXPECT_EQ(authorized["code"], ProtocolEndpoint::kOk);
    EXPECT_TRUE(authorized["data"].is_object());
    client.TakeCookie();
    ASSERT_EQ(client.Cookie().rfind("auth=", 0), 0u) << client.Cookie();

    // Sends the cookie just taken. This same request without a session gets `kBadSession` in the
    // next test.
    nlohmann::json tested = client.Send(kTest);
    EXPECT_EQ(tested["code"], ProtocolEndpoint::kOk);
    EXPECT_TRUE(tested["data"].is_object());
}

TEST_P(ProtocolEndpointTest, EachFailureHasItsOwnCodeAndText) {
    ProtocolClient client(server, Encrypted());
    struct Case {
        const char* why;
        std::string cookie;
        std::string request;
        int code;
    };
    const Case cases[] = {
        {"test without a session", "", kTest.dump(), ProtocolEndpoint::kBadSession},
        {"test with a made-up session", "auth=0123456789abcdef0123456789abcdef", kTest.dump(),
         ProtocolEndpoint::kBadSession},
        {"unknown api", "", R"({"api":"shop"})", ProtocolEndpoint::kUnknownApi},
        {"no api", "", R"({"unique_id":"x"})", ProtocolEndpoint::kMalformedRequest},
        {"not JSON", "", "{api:", ProtocolEndpoint::kMalformedRequest},
        {"unique_id not a text", "", R"({"unique_id":5,"api":"authorize"})",
         ProtocolEndpoint::kMalformedRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Set for each case, even to an empty string, so no cookie carries over from the case
        // before.
        client.SetCookie(c.cookie);
        nlohmann::json answer = client.SendText(c.request);
        ASSERT_TRUE(answer.is_object());
        EXPECT_EQ(answer["code"], c.code);
        // On failure `data` must hold a text that isn't empty, next to the code.
        EXPECT_TRUE(answer["data"].is_string());
        EXPECT_FALSE(answer["data"].get<std::string>().empty());
    }
}

TEST_P(ProtocolEndpointTest, ARequestInTheWrongFormIsRefused) {
    ProtocolClient client(server, Encrypted());
    // Plain text to an encrypting server does not decrypt; sealed text to a plain one is no JSON.
    const std::string sealed = Cipher(kKey, kIv).Encrypt(kTest.dump());
    // Each branch sends the form the server isn't set up for. The encrypting server must still
    // encrypt its refusal, because the client decrypts the answer before reading the code.
    nlohmann::json answer =
        Encrypted() ? client.SendText(kTest.dump(), false) : client.SendText(sealed);
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(answer["code"],
              Encrypted() ? ProtocolEndpoint::kUndecryptable : ProtocolEndpoint::kMalformedRequest);
}

// Runs each of the three tests with encryption off and on, and names them accordingly.
INSTANTIATE_TEST_SUITE_P(Encryption, ProtocolEndpointTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace tg::server::test
