// One table of store operations, run against the SQLite store and against PostgreSQL.
#include "server/Store.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <thread>
#include <vector>

#include "server/Schema.h"
#include "server/TempDir.h"
#include "server/TestPostgres.h"

namespace tg::server::test {
namespace {

// One operation and what it must give, as text: "true"/"false", a record, an account, or
// "-" for nothing. A Put gives the record its update was handed.
struct Step {
    // What the fields hold depends on `op`. `a` is the user, the account or, for Redeem, the code;
    // `b` is the record for Put and the code for Code. `time` is the creation time for Create, the
    // expiry for Code and the current time for Redeem; the others ignore it.
    enum Op { Put, Get, Create, Has, Code, Redeem } op;
    std::string a;
    std::string b;
    std::int64_t time = 0;
    std::string expected;
};

std::string Apply(Store& store, const Step& step) {
    auto shown = [](const std::optional<std::string>& text) { return text ? *text : "-"; };
    auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    switch (step.op) {
        case Step::Put: {
            std::string seen;
            const std::string kept = store.UpdateRecord(step.a, [&](const auto& stored) {
                seen = shown(stored);
                return step.b;
            });
            return kept == step.b ? seen : "kept " + kept;
        }
        case Step::Get:
            return shown(store.GetRecord(step.a));
        case Step::Create:
            return flag(store.CreateAccount(step.a, step.time));
        case Step::Has:
            return flag(store.HasAccount(step.a));
        case Step::Code:
            return flag(store.PutTransferCode(step.a, step.b, step.time));
        case Step::Redeem:
            return shown(store.RedeemTransferCode(step.a, step.time));
    }
    return "?";
}

const std::string kLong(22000, 'Q');
// Pasted into an SQL statement, this would close the string and drop the table. It is stored as
// both user and record, and u1 is read again afterwards to show that the other rows survived.
const std::string kHostile = "x'); DROP TABLE records; --";

const Step kSteps[] = {
    {Step::Get, "u1", "", 0, "-"},
    {Step::Put, "u1", "AAAA", 0, "-"},
    {Step::Get, "u1", "", 0, "AAAA"},
    {Step::Put, "u1", "BBBB", 0, "AAAA"},
    {Step::Get, "u1", "", 0, "BBBB"},
    {Step::Put, "u2", kLong, 0, "-"},
    {Step::Get, "u2", "", 0, kLong},
    {Step::Get, "u1", "", 0, "BBBB"},
    {Step::Put, kHostile, kHostile, 0, "-"},
    {Step::Get, kHostile, "", 0, kHostile},
    {Step::Get, "u1", "", 0, "BBBB"},
    {Step::Create, "acc1", "", 5, "true"},
    {Step::Create, "acc1", "", 6, "false"},
    {Step::Has, "acc1", "", 0, "true"},
    {Step::Has, "acc2", "", 0, "false"},
    {Step::Create, "acc2", "", 7, "true"},
    // A code per account; a code held by another account is refused.
    {Step::Code, "acc1", "CODE0001", 100, "true"},
    {Step::Code, "acc2", "CODE0001", 100, "false"},
    {Step::Code, "acc2", "CODE0002", 100, "true"},
    // A new code replaces the account's old one.
    {Step::Code, "acc1", "CODE0003", 100, "true"},
    {Step::Redeem, "CODE0001", "", 50, "-"},
    {Step::Redeem, "CODE0003", "", 50, "acc1"},
    {Step::Redeem, "CODE0003", "", 50, "-"},
    // Expired at its expiry time, and gone after that redeem.
    {Step::Redeem, "CODE0002", "", 100, "-"},
    {Step::Code, "acc2", "CODE0004", 100, "true"},
    {Step::Redeem, "CODE0004", "", 99, "acc2"},
};

class StoreTest : public testing::TestWithParam<std::string> {
protected:
    // Runs before each test, so every test gets an empty store of its own.
    void SetUp() override {
        if (GetParam() == "sqlite") {
            _location = "sqlite:" + _dir.File("store.db");
        } else {
            _postgres = std::make_unique<TestPostgres>();
            if (_postgres->Address().empty()) {
                // Skips instead of failing, so the SQLite half still counts on a machine without
                // PostgreSQL.
                GTEST_SKIP() << "PostgreSQL could not start: " << _postgres->Problem();
            }
            _location = _postgres->Address();
        }
    }

    // Runs `sql` on the store's database directly, as another program would; the first
    // value it gives, or empty.
    std::string RunSql(const std::string& sql) const {
        std::string value;
        if (GetParam() == "sqlite") {
            sqlite3* db = nullptr;
            sqlite3_open(_location.substr(7).c_str(), &db);
            char* error = nullptr;
            sqlite3_exec(
                db, sql.c_str(),
                [](void* out, int columns, char** values, char**) {
                    if (columns > 0 && values[0]) *static_cast<std::string*>(out) = values[0];
                    return 0;
                },
                &value, &error);
            EXPECT_EQ(error, nullptr) << error;
            sqlite3_free(error);
            sqlite3_close(db);
            return value;
        }
        PGconn* connection = PQconnectdb(_location.c_str());
        PGresult* result = PQexec(connection, sql.c_str());
        EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK ||
                    PQresultStatus(result) == PGRES_TUPLES_OK)
            << PQerrorMessage(connection);
        if (PQntuples(result) > 0 && PQnfields(result) > 0) value = PQgetvalue(result, 0, 0);
        PQclear(result);
        PQfinish(connection);
        return value;
    }

    TempDir _dir;
    std::unique_ptr<TestPostgres> _postgres;
    std::string _location;
};

// A store made before schema versions (its three tables, a player's data, no version table)
// is brought to the newest version on open and keeps everything; a store newer than this
// server is refused, untouched.
TEST_P(StoreTest, MigratesAStoreFromBeforeVersionsAndRefusesANewerOne) {
    RunSql(
        "CREATE TABLE records (username TEXT PRIMARY KEY, data TEXT NOT NULL);"
        "CREATE TABLE accounts (id TEXT PRIMARY KEY, created BIGINT NOT NULL);"
        "CREATE TABLE transfer_codes (code TEXT PRIMARY KEY, account TEXT NOT NULL UNIQUE,"
        " expires BIGINT NOT NULL);"
        "INSERT INTO accounts VALUES ('a1', 5);"
        "INSERT INTO records VALUES ('a1', 'QUJD');"
        "INSERT INTO transfer_codes VALUES ('ABCDEFGH', 'a1', 100);");
    {
        auto store = Store::Open(_location);
        EXPECT_TRUE(store->HasAccount("a1"));
        EXPECT_EQ(store->GetRecord("a1"), "QUJD");
        EXPECT_EQ(store->RedeemTransferCode("ABCDEFGH", 50), "a1");
        if (GetParam() == "postgresql") {
            EXPECT_EQ(store->CountAttempt("k", 60, 0), 1);
        }
    }
    EXPECT_EQ(RunSql("SELECT version FROM schema_version"), std::to_string(kSchemaVersion));
    EXPECT_EQ(RunSql("SELECT count(*) FROM schema_version"), "1");
    // Opening again applies nothing twice.
    Store::Open(_location);
    EXPECT_EQ(RunSql("SELECT count(*) FROM schema_version"), "1");

    RunSql("UPDATE schema_version SET version = " + std::to_string(kSchemaVersion + 1));
    try {
        Store::Open(_location);
        ADD_FAILURE() << "a newer store was opened";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
    EXPECT_EQ(RunSql("SELECT data FROM records WHERE username = 'a1'"), "QUJD");
}

// Deleting an account takes its record and code with it, and no one else's.
TEST_P(StoreTest, DeletesAnAccountWithItsRecordAndCode) {
    auto store = Store::Open(_location);
    for (const char* account : {"a1", "a2"}) {
        ASSERT_TRUE(store->CreateAccount(account, 1));
        store->UpdateRecord(account, [&](const auto&) { return std::string("R") + account; });
        ASSERT_TRUE(store->PutTransferCode(account, std::string("CODE") + account, 100));
    }
    EXPECT_TRUE(store->DeleteAccount("a1"));
    EXPECT_FALSE(store->DeleteAccount("a1"));
    EXPECT_FALSE(store->DeleteAccount("nobody"));
    EXPECT_FALSE(store->HasAccount("a1"));
    EXPECT_FALSE(store->GetRecord("a1").has_value());
    EXPECT_FALSE(store->RedeemTransferCode("CODEa1", 50).has_value());
    EXPECT_TRUE(store->HasAccount("a2"));
    EXPECT_EQ(store->GetRecord("a2"), "Ra2");
    EXPECT_EQ(store->RedeemTransferCode("CODEa2", 50), "a2");
}

TEST_P(StoreTest, RunsTheTableOfOperations) {
    auto store = Store::Open(_location);
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        // EXPECT lets the table run on after a mismatch; the first failing step, counted from 0,
        // is the one to look at, as later ones may only follow from it.
        EXPECT_EQ(Apply(*store, kSteps[i]), kSteps[i].expected);
    }
}

TEST_P(StoreTest, KeepsWhatWasWrittenWhenOpenedAgain) {
    {
        auto store = Store::Open(_location);
        store->UpdateRecord("u1", [](const auto&) { return std::string("AAAA"); });
        store->CreateAccount("acc1", 1);
        store->PutTransferCode("acc1", "CODE0001", 100);
    }
    auto store = Store::Open(_location);
    EXPECT_EQ(store->GetRecord("u1"), "AAAA");
    EXPECT_TRUE(store->HasAccount("acc1"));
    EXPECT_EQ(store->RedeemTransferCode("CODE0001", 2), "acc1");
}

// Updates of one record from many threads, each on a store of its own as separate server
// processes would be: every update sees the one before it, so none is lost.
TEST_P(StoreTest, UpdatesOfOneRecordAtOnceTakeTurns) {
    Store::Open(_location);  // the tables, before the racers open the store
    constexpr int kThreads = 6, kEach = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            auto store = Store::Open(_location);
            for (int i = 0; i < kEach; ++i)
                store->UpdateRecord("u1", [](const std::optional<std::string>& stored) {
                    return std::to_string(stored ? std::stoi(*stored) + 1 : 1);
                });
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(Store::Open(_location)->GetRecord("u1"), std::to_string(kThreads * kEach));
}

// Attempts counted by two processes' stores add up within a window and start again in the
// next; SQLite, one process's store, keeps no shared counts.
TEST_P(StoreTest, CountsAttemptsAcrossProcessesInFixedWindows) {
    auto one = Store::Open(_location);
    auto other = Store::Open(_location);
    if (GetParam() == "sqlite") {
        EXPECT_FALSE(one->CountAttempt("k", 60, 1000).has_value());
        return;
    }
    EXPECT_EQ(one->CountAttempt("k", 60, 960), 1);
    EXPECT_EQ(other->CountAttempt("k", 60, 1000), 2);
    EXPECT_EQ(one->CountAttempt("k", 60, 1019), 3);
    EXPECT_EQ(other->CountAttempt("j", 60, 1019), 1) << "each key its own count";
    EXPECT_EQ(one->CountAttempt("k", 60, 1020), 1) << "a new window";
    EXPECT_EQ(other->CountAttempt("k", 60, 1079), 2);
}

// The parameter becomes part of the test name, where gtest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(Store, RefusesAnUnknownOrUnreachableStoreWithItsReason) {
    TempDir dir;
    // In order: an unknown scheme, an empty path, no scheme, a missing folder, and a port where no
    // server is expected.
    const std::string cases[] = {
        "mysql://localhost/db",
        "sqlite:",
        "backup.db",
        "sqlite:" + dir.File("no-such-folder/store.db"),
        "postgresql://tg@127.0.0.1:1/postgres",
    };
    for (const std::string& location : cases) {
        SCOPED_TRACE(location);
        try {
            Store::Open(location);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            EXPECT_NE(std::string(error.what()), "");
        }
    }
}

}  // namespace
}  // namespace tg::server::test
