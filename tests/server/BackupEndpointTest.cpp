// The backup endpoint end to end over HTTPS, as the game speaks to it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "server/Store.h"
#include "server/TestPostgres.h"
#include "server/TestRecords.h"
#include "server/TestServer.h"

namespace tg::server::test {
namespace {

// Order 0 asks for a save. The data is put in as given, so tests can pass text that is no valid
// record.
std::string SaveBody(const std::string& user, const std::string& data) {
    return nlohmann::json{{"appkey", "terraglob"}, {"username", user}, {"order", 0}, {"data", data}}
        .dump();
}

// Order 1 asks for a load and needs no data field.
std::string LoadBody(const std::string& user) {
    return nlohmann::json{{"appkey", "terraglob"}, {"username", user}, {"order", 1}}.dump();
}

// What the game makes of a load answer: the text with every double quote removed.
std::string AsTheGameReads(const std::string& answer) {
    // Base64 text has no quotes of its own, so only the pair around the JSON literal is lost:
    // "error" with its quotes becomes the bare word error.
    std::string text;
    for (char c : answer) {
        if (c != '"') text += c;
    }
    return text;
}

// The round trip on each store: "sqlite" is the test server's own file, "postgresql" a
// throwaway cluster.
class BackupRoundTrip : public testing::TestWithParam<std::string> {
protected:
    // Skipping in SetUp also keeps the test body from running. For "sqlite" the pointer stays
    // null, and UseStore goes by that.
    void SetUp() override {
        if (GetParam() != "postgresql") return;
        _postgres = std::make_unique<TestPostgres>();
        if (_postgres->Address().empty()) {
            GTEST_SKIP() << "PostgreSQL could not start: " << _postgres->Problem();
        }
    }
    // Points a test server at the store under test.
    void UseStore(ServerConfig& config) const {
        // Without a cluster the store setting is left alone, so the test server keeps its own
        // file.
        if (_postgres) config.store = _postgres->Address();
    }

    // Belongs to the fixture, so it outlives the servers, which are locals of the test bodies and
    // close their connections first.
    std::unique_ptr<TestPostgres> _postgres;
};

TEST_P(BackupRoundTrip, SavesLoadsAndReplacesOverHttps) {
    TestServer server([this](ServerConfig& config) { UseStore(config); });
    const std::string player = server.NewAccount();
    // An issued account with no record yet is not an HTTP failure: the status is 200 and the text
    // reads "error". The number in dnl changes from request to request, and the answer follows the
    // body alone.
    auto empty = server.Post("/live?dnl=7", LoadBody(player));
    ASSERT_TRUE(empty) << httplib::to_string(empty.error());
    EXPECT_EQ(empty->status, 200);
    EXPECT_EQ(AsTheGameReads(empty->body), "error");

    auto first = server.Post("/live?dnl=8", SaveBody(player, RecordText(1)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    // A save is joined with the kept record, yet with these two the outcome must be the second
    // record exactly, as the load below checks.
    auto second = server.Post("/live?dnl=9", SaveBody(player, RecordText(2)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 200);

    auto loaded = server.Post("/live?dnl=10", LoadBody(player));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->status, 200);
    // A JSON string literal of exactly the second record.
    EXPECT_EQ(nlohmann::json::parse(loaded->body), RecordText(2));
    // A further account still has nothing, so the saves above went to one player only.
    EXPECT_EQ(AsTheGameReads(server.Post("/live", LoadBody(server.NewAccount()))->body), "error");
}

TEST_P(BackupRoundTrip, TwoServersShareOneStore) {
    TestServer first([this](ServerConfig& config) { UseStore(config); });
    // The account is issued by the first server but used on the second as well, so issued ids must
    // be in the shared store along with the records.
    const std::string player = first.NewAccount();
    // The second server opens the very store of the first, as servers behind a load balancer do.
    TestServer second([&](ServerConfig& config) { config.store = first.StoreLocation(); });
    ASSERT_EQ(first.Post("/live", SaveBody(player, RecordText(1)))->status, 200);
    // Each server must see the other's save on its next request; a record held only in one
    // server's memory would fail here.
    EXPECT_EQ(nlohmann::json::parse(second.Post("/live", LoadBody(player))->body), RecordText(1));
    ASSERT_EQ(second.Post("/live", SaveBody(player, RecordText(2)))->status, 200);
    EXPECT_EQ(nlohmann::json::parse(first.Post("/live", LoadBody(player))->body), RecordText(2));
}

TEST_P(BackupRoundTrip, ASaveJoinsTheKeptRecordAndAnswersWithTheResult) {
    using D = PlayerStatistics::DifficultyState;
    TestServer server([this](ServerConfig& config) { UseStore(config); });
    const std::string player = server.NewAccount();
    // Machine X cleared Egypt twice; machine Y, behind, cleared the USA and changed later.
    PlayerStatistics x = FoundRecord({9, 1, 0}, 7);
    x._countryDifficulty = {D::Master, D::Normal, D::None};
    x._lastChangedTime = 100;
    PlayerStatistics y = FoundRecord({8, 10, 0}, 2);
    y._countryDifficulty = {D::Normal, D::Expert, D::None};
    y._lastChangedTime = 200;
    auto first = server.Post("/live", SaveBody(player, TextOf(x)));
    ASSERT_TRUE(first);
    EXPECT_EQ(nlohmann::json::parse(first->body), TextOf(x)) << "nothing kept yet: as sent";
    // This copy is behind on the first country and ahead on the second, so neither copy alone is
    // the right result.
    auto second = server.Post("/live", SaveBody(player, TextOf(y)));
    ASSERT_TRUE(second);
    ASSERT_EQ(second->status, 200);
    const PlayerStatistics answered = RecordOf(nlohmann::json::parse(second->body));
    // Progress is joined country by country, taking the higher value: Master over Normal, then
    // Expert over Normal; tiers 9 over 8, then 10 over 1. The undo stock is not joined this way:
    // it comes whole from y, changed at 200 against 100, so it is 2 and neither 7 nor 9.
    EXPECT_EQ(answered._countryDifficulty, (std::vector{D::Master, D::Expert, D::None}));
    EXPECT_EQ(answered._countryFoundTier, (std::vector<std::int32_t>{9, 10, 0}));
    EXPECT_EQ(answered._undoItemCount, 2) << "the stocks of the copy changed last";
    // The save's answer must be the very text that was kept, so that the game can go on with it
    // without loading again.
    EXPECT_EQ(nlohmann::json::parse(server.Post("/live", LoadBody(player))->body),
              TextOf(answered));
}

// Two machines saving at once, each raising the found tier of a country of its own: every save
// sees the one before it, so the record ends with the last tier of each.
TEST_P(BackupRoundTrip, SavesRacingFromTwoMachinesKeepTheProgressOfBoth) {
    TestServer server([this](ServerConfig& config) { UseStore(config); });
    const std::string player = server.NewAccount();
    // Both machines together make 60 saves on one account from one address. The save limits in
    // force must allow that, as a 429 would count as refused.
    constexpr int kSaves = 30;
    std::vector<std::thread> machines;
    // Both threads add to it, hence atomic. The checks are counted here and asserted once after
    // the join.
    std::atomic<int> refused = 0;
    for (std::size_t country : {0u, 1u})
        machines.emplace_back([&, country] {
            for (int tier = 1; tier <= kSaves; ++tier) {
                // The other machine's country is sent as 0. If {4, 7, 0} is kept and {5, 0, 0}
                // arrives, the result must be {5, 7, 0}; a save that overwrote the record, or
                // joined it with a stale read, would lose the 7.
                std::vector<std::int32_t> found(3, 0);
                found[country] = tier;
                auto answer = server.Post("/live", SaveBody(player, TextOf(FoundRecord(found))));
                // The order matters: the body is parsed as a record only once an answer with
                // status 200 is there.
                if (!answer || answer->status != 200 ||
                    RecordOf(nlohmann::json::parse(answer->body))._countryFoundTier[country] !=
                        tier)
                    ++refused;
            }
        });
    // The threads use the server and the locals by reference, so they must end before the counter
    // is read and before the test returns.
    for (auto& machine : machines) machine.join();
    EXPECT_EQ(refused, 0);
    const auto kept = RecordOf(nlohmann::json::parse(server.Post("/live", LoadBody(player))->body));
    EXPECT_EQ(kept._countryFoundTier, (std::vector<std::int32_t>{kSaves, kSaves, 0}));
}

TEST(BackupEndpoint, AnswersUnavailableWhileTheDatabaseIsDownAndRecovers) {
    TestPostgres postgres;
    if (postgres.Address().empty()) {
        GTEST_SKIP() << "PostgreSQL could not start: " << postgres.Problem();
    }
    TestServer server([&](ServerConfig& config) { config.store = postgres.Address(); });
    const std::string player = server.NewAccount();
    ASSERT_EQ(server.Post("/live", SaveBody(player, RecordText(1)))->status, 200);
    // The server keeps running while its database goes away, so it holds a connection that breaks
    // under it.
    postgres.Stop();
    auto refused = server.Post("/live", SaveBody(player, RecordText(2)));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_TRUE(nlohmann::json::parse(refused->body, nullptr, false).contains("error"));
    // Health depends on the database as well, so it reports 503 while the server process itself is
    // up.
    EXPECT_EQ(server.Client().Get("/health")->status, 503);
    // The broken connection is dropped, and the next request connects afresh.
    ASSERT_TRUE(postgres.Start());
    EXPECT_EQ(server.Client().Get("/health")->status, 200);
    // Record 1 shows two things: the data outlived the stop, and the save answered with 503 was
    // not applied later.
    EXPECT_EQ(nlohmann::json::parse(server.Post("/live", LoadBody(player))->body), RecordText(1));
}

// The last argument names each instance after its store, which gives readable test names ending in
// /sqlite and /postgresql. GoogleTest needs such names to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Stores, BackupRoundTrip, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(BackupEndpoint, RefusesAnOversizedBodyWith413) {
    TestServer server;
    const std::string player = server.NewAccount();
    // 65,536 letters A are well-formed Base64, as the length is a multiple of four. The refusal is
    // therefore about size, and it comes as 413 and not as the 400 for bad data.
    std::string huge = SaveBody(player, std::string(64 * 1024, 'A'));
    auto answer = server.Post("/live", huge);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413);
    EXPECT_EQ(AsTheGameReads(server.Post("/live", LoadBody(player))->body), "error");
}

TEST(BackupEndpoint, RefusesEveryMalformedBodyAndStoresNothing) {
    TestServer server;
    const std::string good = RecordText(5);
    // A record the decoder refuses though it is valid Base64: one byte cut off the end.
    auto bytes = Base64::Decode(good).value();
    bytes.pop_back();
    // Encoding again after the cut gives correct padding, so the refusal must come from the record
    // decoder and not from the Base64 step.
    const std::string truncated = Base64::Encode(bytes);
    struct Case {
        const char* why;
        std::string body;
        int status;
    };
    // The account player-1 was never issued, and a well-formed request for it gets 403. The 400s
    // here thus also show that the shape of the body is judged before the account. The one 403 in
    // the table is for a wrong appkey.
    const Case cases[] = {
        {"not JSON", "{\"appkey\":", 400},
        {"a JSON array", "[1,2]", 400},
        {"a JSON string", "\"player-1\"", 400},
        {"no appkey", R"({"username":"player-1","order":0,"data":"x"})", 400},
        {"appkey a number", R"({"appkey":1,"username":"player-1","order":0})", 400},
        {"wrong appkey", R"({"appkey":"other","username":"player-1","order":1})", 403},
        {"username a number", R"({"appkey":"terraglob","username":7,"order":1})", 400},
        {"empty username", R"({"appkey":"terraglob","username":"","order":1})", 400},
        {"username too long", SaveBody(std::string(129, 'a'), good), 400},
        {"username with a slash", SaveBody("../player-1", good), 400},
        {"username with a blank", SaveBody("player 1", good), 400},
        {"order a string", R"({"appkey":"terraglob","username":"player-1","order":"0"})", 400},
        {"order a fraction", R"({"appkey":"terraglob","username":"player-1","order":0.5})", 400},
        {"order unknown", R"({"appkey":"terraglob","username":"player-1","order":2})", 400},
        {"save without data", R"({"appkey":"terraglob","username":"player-1","order":0})", 400},
        {"data a number", R"({"appkey":"terraglob","username":"player-1","order":0,"data":12})",
         400},
        {"data not Base64", SaveBody("player-1", "not base64!"), 400},
        {"data with a line break", SaveBody("player-1", good.substr(0, 4) + "\n" + good.substr(4)),
         400},
        {"data Base64 of garbage", SaveBody("player-1", "AAAAAAAA"), 400},
        {"data a cut record", SaveBody("player-1", truncated), 400},
        {"data empty", SaveBody("player-1", ""), 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto answer = server.Post("/live", c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_TRUE(nlohmann::json::parse(answer->body, nullptr, false).contains("error"));
    }
    // The store is opened directly, because a load over HTTPS would be refused for these names
    // whether or not a record existed.
    auto store = Store::Open(server.StoreLocation());
    EXPECT_FALSE(store->GetRecord("player-1").has_value());
    EXPECT_FALSE(store->GetRecord("../player-1").has_value());
}

TEST(BackupEndpoint, ServesOnlyAccountsItIssued) {
    TestServer server;
    const std::string issued = server.NewAccount();
    // Well-formed ids the server never handed out, one of them the shape of a real one.
    for (const std::string& made : {std::string("player-1"), std::string(32, 'a')}) {
        SCOPED_TRACE(made);
        auto saved = server.Post("/live", SaveBody(made, RecordText(1)));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->status, 403);
        EXPECT_EQ(server.Post("/live", LoadBody(made))->status, 403);
    }
    // The same record passes for an issued id, so the refusals above were about the id and not the
    // data.
    EXPECT_EQ(server.Post("/live", SaveBody(issued, RecordText(1)))->status, 200);
    auto store = Store::Open(server.StoreLocation());
    EXPECT_FALSE(store->GetRecord("player-1").has_value());
    EXPECT_FALSE(store->GetRecord(std::string(32, 'a')).has_value());
}

TEST(BackupEndpoint, SavesAreRateLimitedPerAccountAndPerAddressAndRecover) {
    struct Case {
        const char* why;
        int perAccount;
        int perAddress;
        bool sameAccount;
    };
    // Each case sets one limit to 3 and the other to 100, out of reach, so the 429 on the fourth
    // save can only come from the low one.
    const Case cases[] = {
        {"one account saving too often", 3, 100, true},
        {"one address saving for many accounts", 100, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestServer server([&](ServerConfig& config) {
            config.savesPerMinute = c.perAccount;
            config.savesPerMinutePerAddress = c.perAddress;
        });
        std::vector<std::string> accounts;
        for (int i = 0; i < 4; ++i) {
            // In the first case all four entries are the first account. In the second each is new,
            // so the refused save is the first its account ever makes.
            accounts.push_back(c.sameAccount && i > 0 ? accounts[0] : server.NewAccount());
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(server.Post("/live", SaveBody(accounts[i], RecordText(i + 1)))->status, 200);
        }
        auto limited = server.Post("/live", SaveBody(accounts[3], RecordText(9)));
        ASSERT_TRUE(limited);
        EXPECT_EQ(limited->status, 429);
        EXPECT_EQ(limited->get_header_value("Retry-After"), "60");
        // Refused, so not kept; loads are not limited.
        auto loaded = server.Post("/live", LoadBody(accounts[3]));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->status, 200);
        // The kept text is what the first three saves left, or "error" for the account that never
        // saved; neither may be record 9.
        EXPECT_NE(AsTheGameReads(loaded->body), RecordText(9));
        server.Advance(60);
        EXPECT_EQ(server.Post("/live", SaveBody(accounts[3], RecordText(9)))->status, 200);
    }
}

TEST(BackupEndpoint, RefusesAPlainHttpClientOfTheHttpsServer) {
    TestServer server;
    httplib::Client plain("http://127.0.0.1:" + std::to_string(server.Port()));
    // A TLS server may wait for more of a handshake that never comes; the time-out keeps the test
    // from hanging on it.
    plain.set_read_timeout(2);
    auto answer = plain.Post("/live", LoadBody("player-1"), "");
    // Either outcome will do, no HTTP answer or an error status, as long as the request is not
    // served.
    EXPECT_TRUE(!answer || answer->status >= 400);
}

}  // namespace
}  // namespace tg::server::test
