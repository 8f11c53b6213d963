// The desktop sign-in's accounts and one-time transfer codes, over HTTPS.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "server/Accounts.h"
#include "server/TestServer.h"
#include "server/Tokens.h"

namespace tg::server::test {
namespace {

// The JSON answer of a POST, with its status.
struct Answer {
    // Stays 0 when no answer came at all, so it matches none of the HTTP codes the tests expect.
    int status = 0;
    // A discarded value when the body is not JSON. contains() is then false, while value() throws,
    // which ends the test that relied on it.
    nlohmann::json json;
};

// Passing nullptr as the body makes a JSON null, which is sent as an empty body; dump() would send
// the four letters "null" instead.
Answer PostJson(const TestServer& server, const std::string& path, const nlohmann::json& body) {
    auto result = server.Post(path, body.is_null() ? "" : body.dump());
    if (!result) return {};
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

// Each call counts against accountsPerMinute, so a test that creates many accounts has to raise
// that limit first.
std::string NewAccount(const TestServer& server) {
    Answer created = PostJson(server, "/account", nullptr);
    EXPECT_EQ(created.status, 200);
    return created.json.value("account", "");
}

// Issuing a code has a side effect: it voids the account's earlier code. A missing expires_in
// reads as 0 and fails the comparison with the lifetime.
std::string NewCode(const TestServer& server, const std::string& account) {
    Answer issued = PostJson(server, "/account/transfer", {{"account", account}});
    EXPECT_EQ(issued.status, 200);
    EXPECT_EQ(issued.json.value("expires_in", 0), Accounts::kCodeLifetime);
    return issued.json.value("code", "");
}

// A successful call spends the code, and every call, right or wrong, uses up part of
// redeemsPerMinute.
Answer Redeem(const TestServer& server, const std::string& code) {
    return PostJson(server, "/account/redeem", {{"code", code}});
}

TEST(Accounts, CreatesDistinctUnguessableIds) {
    // The loop below creates 20 accounts from one client in a row, so the limit must allow at
    // least 20.
    TestServer server([](ServerConfig& config) { config.accountsPerMinute = 20; });
    std::set<std::string> ids;
    for (int i = 0; i < 20; ++i) {
        std::string id = NewAccount(server);
        // 128 bits as hexadecimal digits.
        ASSERT_EQ(id.size(), 32u);
        // npos means that no character lies outside the set; a capital A to F would fail too.
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        ids.insert(id);
    }
    // The set drops duplicates, so 20 entries remain only if no two ids were equal.
    EXPECT_EQ(ids.size(), 20u);
}

TEST(Accounts, TransferCodeRedeemsOnceForItsAccount) {
    TestServer server;
    std::string account = NewAccount(server);
    std::string code = NewCode(server, account);
    ASSERT_EQ(code.size(), Tokens::kCodeLength);
    EXPECT_EQ(code.find_first_not_of(Tokens::kCodeAlphabet), std::string::npos);

    Answer first = Redeem(server, code);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.json.value("account", ""), account);
    // The first redemption used the code up. The repeat gets 404, the same status as a code that
    // was never issued, and must not name the account.
    Answer second = Redeem(server, code);
    EXPECT_EQ(second.status, 404);
    EXPECT_FALSE(second.json.contains("account"));
}

TEST(Accounts, ARedeemedCodeMayBeTypedInLowerCase) {
    TestServer server;
    std::string account = NewAccount(server);
    std::string code = NewCode(server, account);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(Redeem(server, code).json.value("account", ""), account);
}

TEST(Accounts, CodeExpiresAfterTenMinutes) {
    TestServer server;
    std::string account = NewAccount(server);
    std::string live = NewCode(server, account);
    // The lifetime is an exclusive bound: a code aged one second less still redeems, one aged
    // exactly kCodeLifetime does not.
    server.Advance(Accounts::kCodeLifetime - 1);
    EXPECT_EQ(Redeem(server, live).status, 200);

    // The first code is spent, so the far side of the bound needs a fresh one, whose age counts
    // from this moment and not from the start of the test.
    std::string late = NewCode(server, account);
    server.Advance(Accounts::kCodeLifetime);
    EXPECT_EQ(Redeem(server, late).status, 404);
}

TEST(Accounts, ANewCodeReplacesTheAccountsOlderOne) {
    TestServer server;
    std::string account = NewAccount(server);
    std::string older = NewCode(server, account);
    std::string newer = NewCode(server, account);
    // Codes are drawn at random. If both draws match, redeeming the older one would spend the live
    // code and the checks below would mean nothing.
    if (older == newer) GTEST_SKIP() << "two draws gave the same code";
    // The refused attempt with the old code must leave the newer one usable, hence this order.
    EXPECT_EQ(Redeem(server, older).status, 404);
    EXPECT_EQ(Redeem(server, newer).json.value("account", ""), account);
}

TEST(Accounts, RefusesMalformedOrUnknownRequests) {
    TestServer server;
    struct Case {
        const char* why;
        const char* path;
        std::string body;
        int status;
    };
    // A body that is not JSON, or whose field is missing or of the wrong type, gives 400. A string
    // that names nothing gives 404, and a code of the wrong length counts as that: "ABC" is simply
    // unknown.
    const Case cases[] = {
        {"transfer of an unknown account", "/account/transfer",
         R"({"account":"00000000000000000000000000000000"})", 404},
        {"transfer without an account", "/account/transfer", "{}", 400},
        {"transfer with a numeric account", "/account/transfer", R"({"account":5})", 400},
        {"transfer of no JSON", "/account/transfer", "account=5", 400},
        {"redeem of an unknown code", "/account/redeem", R"({"code":"ABCDEFGH"})", 404},
        {"redeem of a short code", "/account/redeem", R"({"code":"ABC"})", 404},
        {"redeem without a code", "/account/redeem", R"({"account":"x"})", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto answer = server.Post(c.path, c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        // Parsing without exceptions turns an answer that is not JSON into a failed check instead
        // of an abort.
        EXPECT_TRUE(nlohmann::json::parse(answer->body, nullptr, false).contains("error"));
    }
}

TEST(Accounts, DeletingAnAccountEndsItsBackupAndCode) {
    TestServer server;
    const std::string account = NewAccount(server);
    const std::string other = NewAccount(server);
    const std::string code = NewCode(server, account);
    // Sends the raw body, so that malformed ones can be tried as well; 0 stands for no answer.
    auto remove = [&](const std::string& body) {
        auto answer = server.Client().Delete("/account", body, "application/json");
        return answer ? answer->status : 0;
    };
    EXPECT_EQ(remove("{\"account\":7}"), 400);
    EXPECT_EQ(remove(R"({"account":"00000000000000000000000000000000"})"), 404);
    EXPECT_EQ(remove(nlohmann::json{{"account", account}}.dump()), 200);
    // The second deletion finds nothing left, so it answers like the made-up id above.
    EXPECT_EQ(remove(nlohmann::json{{"account", account}}.dump()), 404);
    EXPECT_EQ(Redeem(server, code).status, 404);
    EXPECT_EQ(PostJson(server, "/account/transfer", {{"account", account}}).status, 404);
    const std::string load =
        nlohmann::json{{"appkey", "terraglob"}, {"username", account}, {"order", 1}}.dump();
    // Order 1 asks for a load. A deleted id is refused with 403, as one the server does not know.
    EXPECT_EQ(server.Post("/live", load)->status, 403);
    // The other account must still get a code: deletion touches only the account named.
    EXPECT_EQ(PostJson(server, "/account/transfer", {{"account", other}}).status, 200);
}

TEST(Accounts, RedeemingIsRateLimitedPerClientAndRecovers) {
    TestServer server([](ServerConfig& config) { config.redeemsPerMinute = 3; });
    std::string account = NewAccount(server);
    std::string code = NewCode(server, account);
    // Failed attempts count too: these three use up the whole allowance, so the fourth attempt
    // meets the limit before its code is looked at.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Redeem(server, "WRONG234").status, 404);
    // Over the limit even the right code is refused, and it stays live.
    Answer limited = Redeem(server, code);
    EXPECT_EQ(limited.status, 429);
    EXPECT_TRUE(limited.json.contains("error"));
    server.Advance(60);
    // The code has to outlive the 60 seconds just passed, otherwise this would be a 404.
    EXPECT_EQ(Redeem(server, code).json.value("account", ""), account);
}

TEST(Accounts, CreatingIsRateLimitedPerClientAndRecovers) {
    TestServer server([](ServerConfig& config) { config.accountsPerMinute = 2; });
    NewAccount(server);
    NewAccount(server);
    Answer limited = PostJson(server, "/account", nullptr);
    EXPECT_EQ(limited.status, 429);
    EXPECT_FALSE(limited.json.contains("account"));
    server.Advance(60);
    EXPECT_EQ(NewAccount(server).size(), 32u);
}

TEST(Accounts, RateLimitTrustsForwardedForOnlyFromATrustedProxy) {
    struct Case {
        const char* why;
        std::vector<std::string> trusted;
        // Whether the last address of the header is taken as the client.
        bool believed;
    };
    const Case cases[] = {
        {"no proxy trusted", {}, false},
        {"another network trusted", {"10.0.0.0/8", "::1"}, false},
        {"the test's network trusted", {"192.0.2.0/24", "127.0.0.0/8"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new server for each case, so that no case inherits a used-up allowance.
        TestServer server([&](ServerConfig& config) {
            config.redeemsPerMinute = 1;
            config.trustedProxies = c.trusted;
        });
        auto redeemFrom = [&](const std::string& forwardedFor) {
            auto answer =
                server.Client().Post("/account/redeem", {{"X-Forwarded-For", forwardedFor}},
                                     R"({"code":"WRONG234"})", "application/json");
            return answer ? answer->status : 0;
        };
        // Both this header and the next begin with 198.51.100.7. If the first address were taken
        // as the client, the second request would be limited even behind a trusted proxy.
        EXPECT_EQ(redeemFrom("198.51.100.7, 203.0.113.1"), 404);
        // From a trusted proxy the last address is the client; from anyone else the header is
        // theirs to forge, so it changes nothing.
        EXPECT_EQ(redeemFrom("198.51.100.7, 203.0.113.2"), c.believed ? 404 : 429);
        EXPECT_EQ(redeemFrom("203.0.113.1"), 429);
    }
}

}  // namespace
}  // namespace tg::server::test
