// The protocol client against our own terraglob-server on loopback, and against a scripted
// local server for answers the real one never gives (odd cookies, silence, garbage).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/net/LocalHttpServer.h"
#include "net/Cookie.h"
#include "net/Encoder.h"
#include "net/InternetChecker.h"
#include "net/ServerManager.h"
#include "net/WebProtocolMessages.h"
#include "server/TestServer.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

using namespace std::chrono_literals;
using server::test::TestServer;

// AES-256 needs a key of 32 bytes and an IV of 16, which these two strings have exactly.
constexpr const char* kKey = "testkey-0123456789abcdefghijklmn";
constexpr const char* kIv = "test-iv-01234567";

// A request the server does not know, with a response that records its data processing.
class UnknownResponse : public WebProtocol::Response {
public:
    // Records that the client handed over the data, so a test can tell an answer that was
    // processed from one that stopped at its error code.
    void ProcessResponse(const nlohmann::json*) override { processed = true; }
    bool processed = false;
};
class UnknownRequest : public WebProtocol::Request {
public:
    std::unique_ptr<WebProtocol::Response> GetResponseInstance() const override {
        return std::make_unique<UnknownResponse>();
    }
    // The api name sent to the server is derived from the last part of this name, here "unknown".
    std::string TypeName() const override { return "WebProtocol.ToServer.Unknown"; }
};

// What one callback saw.
struct Answer {
    // No test expects 99, so an Answer that no callback filled in cannot pass for a real code such
    // as 0, 3, 4 or -1.
    int code = 99;
    std::string message;
    bool processed = false;
    bool done = false;
};

// The form body's field "request", unescaped.
std::string FormField(const std::string& body) {
    // Whatever follows the prefix is taken as the value, up to the end of the body, so this fits a
    // body that holds just this one field.
    const std::string prefix = "request=";
    if (!body.starts_with(prefix)) return "";
    std::string out;
    for (std::size_t i = prefix.size(); i < body.size(); ++i) {
        // An escape needs two more characters; a percent sign too near the end is copied as it is.
        // For "%26" the two digits are read as hex 26, giving '&', and the index moves on by 2
        // here and 1 in the loop header. An escaped plus therefore stays a plus, while a raw one
        // becomes a space.
        if (body[i] == '%' && i + 2 < body.size()) {
            out += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += body[i] == '+' ? ' ' : body[i];
        }
    }
    return out;
}

class ProtocolClientTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The cookie store is shared by the whole process, so a session left by an earlier test
        // would let requests through that should be refused.
        Cookie::GetSharedInstance().ClearCookie();
        manager = ServerManager::GetSharedInstance();
    }
    void TearDown() override {
        Cookie::GetSharedInstance().ClearCookie();
        Encoder::SetKey("", "");
        EngineFixture::TearDown();
    }

    // Sends `request` through the queue and waits for its answer.
    Answer Exchange(std::shared_ptr<WebProtocol::Request> request) {
        Answer answer;
        manager->Send(std::move(request), [&](WebProtocol::Response& res) {
            // This assignment replaces the whole Answer and must come before the cast below, which
            // fills in processed for an UnknownResponse. The values are copied because the
            // response is only lent to the callback.
            answer = {res.code, res.message, false, true};
            if (auto* unknown = dynamic_cast<UnknownResponse*>(&res)) {
                answer.processed = unknown->processed;
            }
        });
        // The callback writes to the local answer through a reference, so the function has to wait
        // here before it can return the result.
        EXPECT_TRUE(RunUntil([&] { return answer.done; }));
        return answer;
    }

    static std::string Url(const TestServer& server) {
        return "http://127.0.0.1:" + std::to_string(server.Port()) + "/app.php";
    }

    ServerManager* manager = nullptr;
};

// The URLs built in this fixture start with http, so the test server has to accept connections
// without TLS.
auto PlainHttp = [](server::ServerConfig& config) { config.insecureHttp = true; };

TEST_F(ProtocolClientTest, QueuedRequestsLeaveOneAfterAnotherWithTheSessionCookie) {
    TestServer server(PlainHttp);
    manager->SetConnectURL(Url(server));
    std::vector<std::string> heard;
    std::vector<int> codes;
    manager->Authorize("device-1", [&](WebProtocol::Response& res) {
        heard.push_back("authorize");
        codes.push_back(res.code);
    });
    // Queued before the first answer; it only passes the server with the cookie that answer
    // brings, so it must leave after the first callback ran.
    manager->Send(std::make_shared<WebProtocol::ToServer::Test>(), [&](WebProtocol::Response& res) {
        heard.push_back("test");
        codes.push_back(res.code);
    });
    // Stays true while a request is waiting or under way, and is false again below once both
    // answers have been heard.
    EXPECT_TRUE(manager->GetIsProtocol());
    // ASSERT rather than EXPECT: without both answers the comparisons that follow would say
    // nothing useful.
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"authorize", "test"}));
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));
    EXPECT_FALSE(manager->GetIsProtocol());
    const auto& headers = Cookie::GetSharedInstance().GetCookie();
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_TRUE(headers.at("Cookie").starts_with("auth=")) << headers.at("Cookie");
}

TEST_F(ProtocolClientTest, TestWithoutSessionAndUnknownApiAreServerErrors) {
    TestServer server(PlainHttp);
    manager->SetConnectURL(Url(server));
    // SetUp emptied the cookie store, so this request carries no session and the server answers
    // with code 4.
    EXPECT_EQ(Exchange(std::make_shared<WebProtocol::ToServer::Test>()).code, 4);
    Debug::ClearRecent();
    Answer unknown = Exchange(std::make_shared<UnknownRequest>());
    EXPECT_EQ(unknown.code, 3);
    // For a code other than 0 the server's text goes to the log, not to the callback: message is
    // empty and the data is not processed.
    EXPECT_EQ(unknown.message, "");
    EXPECT_FALSE(unknown.processed);
    EXPECT_TRUE(Debug::RecentContains("[[ProcessResponse]] protocol error message : unknown api"));
    EXPECT_TRUE(Debug::RecentContains(
        "[[ProcessResponse]] ( WebProtocol.Response ) received! : {\"code\":3"));
}

TEST_F(ProtocolClientTest, EncryptedExchangesDecryptBothWays) {
    // Server and client must hold the same key and IV, and the client must also be switched to
    // encryption, or neither could read the other.
    TestServer server([](server::ServerConfig& config) {
        config.insecureHttp = true;
        config.aesKey = kKey;
        config.aesIv = kIv;
    });
    Encoder::SetKey(kKey, kIv);
    manager->SetEncrypt(true);
    manager->SetConnectURL(Url(server));
    // Authorize goes first because its answer brings the cookie that Test needs; without it Test
    // would get code 4, as in the plain exchange.
    EXPECT_EQ(Exchange(std::make_shared<WebProtocol::ToServer::Authorize>()).code, 0);
    EXPECT_TRUE(Cookie::GetSharedInstance().IsSetCookie());
    EXPECT_EQ(Exchange(std::make_shared<WebProtocol::ToServer::Test>()).code, 0);
    // The manager is shared and TearDown does not reset this switch, so it has to be turned off
    // here for the tests that follow.
    manager->SetEncrypt(false);
}

TEST_F(ProtocolClientTest, PlainRequestIsJsonEndingWithItsApi) {
    LocalHttpServer local;
    local.SetResponse(200, R"({"code":0,"data":{}})");
    manager->SetConnectURL(local.Url("/app.php"));
    auto request = std::make_shared<WebProtocol::ToServer::Authorize>();
    // The blank, '&' and '=' have a meaning in a form body, so the id comes back whole only if the
    // client escapes them.
    request->unique_id = "id 7&=";
    EXPECT_EQ(Exchange(request).code, 0);
    std::string field = FormField(local.LastRequest().body);
    // The order is checked on the raw text, since a parsed nlohmann::json object sorts its keys
    // and would no longer show that api came last.
    EXPECT_TRUE(field.ends_with(R"(,"api":"authorize"})")) << field;
    auto json = nlohmann::json::parse(field);
    EXPECT_EQ(json["unique_id"], "id 7&=");
    EXPECT_TRUE(json.contains("os") && json.contains("device_model") &&
                json.contains("device_name"));
}

TEST_F(ProtocolClientTest, AuthorizeAnswerSetsTheStoreAndLaterRequestsCarryIt) {
    struct Case {
        std::string setCookie;
        std::optional<std::string> stored;
    };
    // The second value is cut to 100 characters in all: 5 for "auth=" and 95 of the 150 k's.
    const Case cases[] = {
        {"sid=1;auth=abc;Path=/", "auth=abc"},
        {"auth=" + std::string(150, 'k'), "auth=" + std::string(95, 'k')},
        // A well-formed answer without an auth part empties the store.
        {"sid=1; auth=late", std::nullopt},
    };
    LocalHttpServer local;
    manager->SetConnectURL(local.Url("/app.php"));
    for (const Case& c : cases) {
        // Starting from a known old cookie makes both outcomes visible: replaced by the new value,
        // or removed when the answer has no matching part.
        Cookie::GetSharedInstance().SetCookie("auth=old");
        local.SetResponse(200, R"({"code":0,"data":{}})", {{"Set-Cookie", c.setCookie}});
        EXPECT_EQ(Exchange(std::make_shared<WebProtocol::ToServer::Authorize>()).code, 0);
        const auto& headers = Cookie::GetSharedInstance().GetCookie();
        if (!c.stored) {
            EXPECT_TRUE(headers.empty()) << c.setCookie;
            continue;
        }
        ASSERT_EQ(headers.size(), 1u) << c.setCookie;
        EXPECT_EQ(headers.at("Cookie"), *c.stored);
        // The answer does not matter here; the request is sent so that the local server records
        // the Cookie header it carried.
        Exchange(std::make_shared<WebProtocol::ToServer::Test>());
        EXPECT_EQ(local.LastRequest().headers["cookie"], *c.stored);
    }
}

TEST_F(ProtocolClientTest, AuthorizeAnswerWithoutCookieEmptiesTheStoreAndSaysSo) {
    LocalHttpServer local;
    local.SetResponse(200, R"({"code":0,"data":{}})");
    manager->SetConnectURL(local.Url("/app.php"));
    Cookie::GetSharedInstance().SetCookie("auth=old");
    EXPECT_EQ(Exchange(std::make_shared<WebProtocol::ToServer::Authorize>()).code, 0);
    EXPECT_FALSE(Cookie::GetSharedInstance().IsSetCookie());
    EXPECT_TRUE(Debug::RecentContains("don't recevied cookie"));
}

TEST_F(ProtocolClientTest, FailedAuthorizeLeavesTheCookieAsItWas) {
    struct Case {
        const char* what;
        std::function<void(LocalHttpServer&)> serve;
        bool encrypt;
        std::string message;
    };
    // The two cases that do answer offer the cookie "auth=x" with status 200, so finding
    // "auth=old" afterwards shows that the body is judged before the cookie is taken. The first
    // case gets no answer at all and ends in the client's own time-out.
    const Case cases[] = {
        {"silence", [](LocalHttpServer& s) { s.SetStall(true); }, false, "request time out"},
        {"not an envelope",
         [](LocalHttpServer& s) {
             s.SetResponse(200, R"({"code":0})", {{"Set-Cookie", "auth=x"}});
         },
         false, "invalid response data"},
        {"does not decrypt",
         [](LocalHttpServer& s) {
             s.SetResponse(200, "bm90IGNpcGhlcg==", {{"Set-Cookie", "auth=x"}});
         },
         true, "invalid response data"},
    };
    for (const Case& c : cases) {
        LocalHttpServer local;
        c.serve(local);
        Encoder::SetKey(kKey, kIv);
        // Set on every pass, because the last case needs decryption while the first two must have
        // their bodies read as plain text.
        manager->SetEncrypt(c.encrypt);
        manager->SetConnectURL(local.Url("/app.php"));
        Cookie::GetSharedInstance().SetCookie("auth=old");
        Answer answer = Exchange(std::make_shared<WebProtocol::ToServer::Authorize>());
        EXPECT_EQ(answer.code, -1) << c.what;
        EXPECT_EQ(answer.message, c.message) << c.what;
        EXPECT_EQ(Cookie::GetSharedInstance().GetCookie().at("Cookie"), "auth=old") << c.what;
        local.SetStall(false);
    }
    manager->SetEncrypt(false);
}

TEST_F(ProtocolClientTest, TransportFailureCarriesItsErrorAndTheQueueMovesOn) {
    manager->SetConnectURL("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) +
                           "/app.php");
    Answer first;
    Answer second;
    manager->Send(std::make_shared<WebProtocol::ToServer::Test>(), [&](WebProtocol::Response& res) {
        first = {res.code, res.message, false, true};
    });
    manager->Send(std::make_shared<WebProtocol::ToServer::Test>(), [&](WebProtocol::Response& res) {
        second = {res.code, res.message, false, true};
    });
    // Waiting for the second answer is enough: the queue works in order, and if the first had been
    // skipped its code would still be 99 below.
    ASSERT_TRUE(RunUntil([&] { return second.done; }));
    EXPECT_EQ(first.code, -1);
    EXPECT_NE(first.message, "");
    EXPECT_EQ(second.code, -1);
    EXPECT_FALSE(manager->GetIsProtocol());
}

TEST_F(ProtocolClientTest, ManagerWithoutHostnameSendsNothing) {
    WebProtocolManager* direct = WebProtocolManager::Instance();
    // The return value is the only sign of the refusal, as an empty callback is passed; the
    // manager is used directly, without the queue of ServerManager.
    EXPECT_FALSE(direct->SendRequest(std::make_shared<WebProtocol::ToServer::Test>(), {}));
    direct->Close();
}

TEST_F(ProtocolClientTest, CheckerReportsConnectivityChanges) {
    TestServer server(PlainHttp);
    InternetChecker* checker = InternetChecker::GetSharedInstance(
        "http://127.0.0.1:" + std::to_string(server.Port()) + "/health");
    // The checker finds the connection by itself in the background of the running frames, so the
    // test polls until the state turns true and then looks for the logged change.
    ASSERT_TRUE(RunUntil([&] { return checker->GetIsConnected(); }));
    EXPECT_TRUE(Debug::RecentContains("[[CheckConnection]] Connection change > True"));
}

}  // namespace
}  // namespace tg
