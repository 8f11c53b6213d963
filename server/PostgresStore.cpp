#include "server/PostgresStore.h"

#include <cstring>

#include "server/Schema.h"

namespace tg::server {

namespace {

// The advisory lock that makes the migrations of processes starting at once take turns.
constexpr int kSchemaLock = 7151991;

// The first key of the advisory locks that make a record's updates take turns (the second is the
// account's hash); apart from the schema's lock.
constexpr int kRecordLockSpace = 7151992;

// The SQLSTATE of a unique-key clash.
constexpr const char* kUniqueViolation = "23505";

// A query that returns rows reports PGRES_TUPLES_OK even when there are none. libpq reports a null
// result as a fatal error, so that counts as failed.
bool Succeeded(const PGresult* result) {
    auto status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

PostgresStore::PostgresStore(std::string address) : _address(std::move(address)) {
    PGconn* connection = Connect();
    try {
        Migrate(connection);
    } catch (...) {
        PQfinish(connection);
        throw;
    }
    _idle.push_back(connection);
}

void PostgresStore::Migrate(PGconn* connection) {
    Run(connection, "SET client_min_messages TO WARNING", {});
    Run(connection, "BEGIN", {});
    try {
        Run(connection, "SELECT pg_advisory_xact_lock($1::integer)", {std::to_string(kSchemaLock)});
        Run(connection, kVersionTable, {});
        ResultPtr read = Run(connection, "SELECT version FROM schema_version", {});
        const int version = PQntuples(read.get()) > 0 ? std::stoi(PQgetvalue(read.get(), 0, 0)) : 0;
        if (version > kSchemaVersion) {
            throw StoreError("the store's schema version " + std::to_string(version) +
                             " is newer than this server's " + std::to_string(kSchemaVersion));
        }
        for (const Migration& migration : kMigrations) {
            if (migration.version <= version) continue;
            ResultPtr applied(PQexec(connection, migration.sql), &PQclear);
            if (!Succeeded(applied.get())) {
                throw StoreError("PostgreSQL, schema version " + std::to_string(migration.version) +
                                 ": " + PQerrorMessage(connection));
            }
        }
        Run(connection, "DELETE FROM schema_version", {});
        Run(connection, "INSERT INTO schema_version (version) VALUES ($1::integer)",
            {std::to_string(kSchemaVersion)});
        Run(connection, "COMMIT", {});
    } catch (...) {
        PQclear(PQexec(connection, "ROLLBACK"));
        throw;
    }
}

// Closes the idle connections only, so no query may still be running at this point.
PostgresStore::~PostgresStore() {
    for (PGconn* connection : _idle) PQfinish(connection);
}

PGconn* PostgresStore::Connect() const {
    PGconn* connection = PQconnectdb(_address.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // PQconnectdb gives null when memory runs out. PQstatus reports that as a bad connection,
        // and PQfinish accepts null.
        std::string why = connection ? PQerrorMessage(connection) : "out of memory";
        PQfinish(connection);
        throw StoreError("cannot connect to PostgreSQL: " + why);
    }
    return connection;
}

PGconn* PostgresStore::Acquire() {
    {
        // The lock ends with this block, before Connect, so a slow connection attempt does not
        // hold up threads that are returning theirs.
        std::lock_guard lock(_mutex);
        if (!_idle.empty()) {
            PGconn* connection = _idle.back();
            _idle.pop_back();
            return connection;
        }
    }
    // The pool grows to the number of threads that query at once, one connection each.
    return Connect();
}

void PostgresStore::Release(PGconn* connection) {
    if (PQstatus(connection) != CONNECTION_OK) {
        PQfinish(connection);
        return;
    }
    std::lock_guard lock(_mutex);
    _idle.push_back(connection);
}

PostgresStore::ResultPtr PostgresStore::Run(PGconn* connection, const char* sql,
                                            const std::vector<std::string>& params) {
    std::vector<const char*> values;
    for (const std::string& param : params) values.push_back(param.c_str());
    ResultPtr result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr,
                                  values.data(), nullptr, nullptr, 0),
                     &PQclear);
    if (Succeeded(result.get())) return result;
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    // A unique-key clash is an answer, not a failure: the callers look at it.
    if (state && std::strcmp(state, kUniqueViolation) == 0) return result;
    throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(connection));
}

PostgresStore::ResultPtr PostgresStore::Query(const char* sql,
                                              const std::vector<std::string>& params) {
    PGconn* connection = Acquire();
    try {
        ResultPtr result = Run(connection, sql, params);
        Release(connection);
        return result;
    } catch (...) {
        Release(connection);
        throw;
    }
}

std::string PostgresStore::UpdateRecord(const std::string& username, const RecordUpdate& update) {
    PGconn* connection = Acquire();
    try {
        Run(connection, "BEGIN", {});
        // The account's own lock, held to the end of the transaction: updates of one record take
        // turns across every server on the database, even while it has no row yet.
        Run(connection, "SELECT pg_advisory_xact_lock($1::integer, hashtext($2))",
            {std::to_string(kRecordLockSpace), username});
        ResultPtr stored =
            Run(connection, "SELECT data FROM records WHERE username = $1", {username});
        std::string kept = update(PQntuples(stored.get()) == 0
                                      ? std::nullopt
                                      : std::optional<std::string>(PQgetvalue(stored.get(), 0, 0)));
        Run(connection,
            "INSERT INTO records (username, data) VALUES ($1, $2) "
            "ON CONFLICT (username) DO UPDATE SET data = excluded.data",
            {username, kept});
        Run(connection, "COMMIT", {});
        Release(connection);
        return kept;
    } catch (...) {
        PQclear(PQexec(connection, "ROLLBACK"));
        Release(connection);
        throw;
    }
}

std::optional<std::string> PostgresStore::GetRecord(const std::string& username) {
    auto result = Query("SELECT data FROM records WHERE username = $1", {username});
    if (PQntuples(result.get()) == 0) return std::nullopt;
    return std::string(PQgetvalue(result.get(), 0, 0));
}

bool PostgresStore::CreateAccount(const std::string& account, std::int64_t now) {
    auto result = Query("INSERT INTO accounts (id, created) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                        {account, std::to_string(now)});
    // The command reports how many rows it inserted: "1" for a new id, "0" when the id already
    // exists and the insert was skipped.
    return std::strcmp(PQcmdTuples(result.get()), "1") == 0;
}

bool PostgresStore::HasAccount(const std::string& account) {
    auto result = Query("SELECT 1 FROM accounts WHERE id = $1", {account});
    return PQntuples(result.get()) > 0;
}

// An account's newer code overwrites its older one. If the code itself already belongs to another
// account, the conflict clause does not apply, Query returns the clash, and the answer is false
// with nothing changed.
bool PostgresStore::PutTransferCode(const std::string& account, const std::string& code,
                                    std::int64_t expires) {
    auto result = Query(
        "INSERT INTO transfer_codes (code, account, expires) VALUES ($1, $2, $3) "
        "ON CONFLICT (account) DO UPDATE SET code = excluded.code, expires = excluded.expires",
        {code, account, std::to_string(expires)});
    return Succeeded(result.get());
}

// Deleting and reading in one statement lets just one of two simultaneous redeems get the row. An
// expired code is deleted too, but yields nothing: with expires 1600, a redeem at 1599 succeeds
// and one at 1600 does not.
std::optional<std::string> PostgresStore::RedeemTransferCode(const std::string& code,
                                                             std::int64_t now) {
    auto result =
        Query("DELETE FROM transfer_codes WHERE code = $1 RETURNING account, expires", {code});
    if (PQntuples(result.get()) == 0) return std::nullopt;
    if (now >= std::stoll(PQgetvalue(result.get(), 0, 1))) return std::nullopt;
    return std::string(PQgetvalue(result.get(), 0, 0));
}

bool PostgresStore::DeleteAccount(const std::string& account) {
    // One statement, so the account, its record and its code go together or not at all.
    auto result = Query(
        "WITH gone AS (DELETE FROM accounts WHERE id = $1 RETURNING id), "
        "r AS (DELETE FROM records WHERE username = $1), "
        "c AS (DELETE FROM transfer_codes WHERE account = $1) "
        "SELECT count(*) FROM gone",
        {account});
    return PQntuples(result.get()) == 1 && std::strcmp(PQgetvalue(result.get(), 0, 0), "1") == 0;
}

std::optional<int> PostgresStore::CountAttempt(const std::string& key, std::int64_t window,
                                               std::int64_t now) {
    const std::int64_t start = now - now % window;
    // Now and then (once a window per process) forget the windows gone by, so the table holds
    // no more than the keys of the last two windows.
    std::int64_t last = _lastCountSweep.load();
    if (start > last && _lastCountSweep.compare_exchange_strong(last, start)) {
        Query("DELETE FROM rate_counts WHERE window_start < $1", {std::to_string(start)});
    }
    // One upsert, so attempts at once on several servers each count. Its commit does not wait
    // for the disk: a count lost in a crash costs nothing, while waiting would hold the row of
    // a busy key (one address behind a NAT) locked through every flush.
    PGconn* connection = Acquire();
    ResultPtr result(nullptr, &PQclear);
    try {
        Run(connection, "BEGIN", {});
        Run(connection, "SET LOCAL synchronous_commit TO OFF", {});
        result = Run(connection,
                     "INSERT INTO rate_counts (key, window_start, count) VALUES ($1, $2, 1) "
                     "ON CONFLICT (key) DO UPDATE SET count = CASE WHEN rate_counts.window_start = "
                     "excluded.window_start THEN rate_counts.count + 1 ELSE 1 END, "
                     "window_start = excluded.window_start RETURNING count",
                     {key, std::to_string(start)});
        Run(connection, "COMMIT", {});
    } catch (...) {
        PQclear(PQexec(connection, "ROLLBACK"));
        Release(connection);
        throw;
    }
    Release(connection);
    if (PQntuples(result.get()) != 1) throw StoreError("PostgreSQL: counting an attempt failed");
    return std::stoi(PQgetvalue(result.get(), 0, 0));
}

}  // namespace tg::server
