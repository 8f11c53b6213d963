/*
 * Keeps records, accounts and transfer codes in PostgreSQL tables, running each store call as a
 * single parameterized statement. Query borrows a connection, returns it to the pool before
 * judging the outcome, and throws StoreError on failure, except for a unique-key clash, which goes
 * back to the caller as a result. The mutex guards the idle list alone; a borrowed connection
 * belongs to the one call using it. Races between server processes are settled by the statements
 * themselves, not by locks in this class.
 */
#include "server/PostgresStore.h"

#include <cstring>

namespace tg::server {

namespace {

// Several processes may start at once: the advisory lock makes their schema creation take turns.
constexpr const char* kSchema = R"(
SET client_min_messages TO WARNING;
BEGIN;
SELECT pg_advisory_xact_lock(7151991);
CREATE TABLE IF NOT EXISTS records (username TEXT PRIMARY KEY, data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, created BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS transfer_codes (code TEXT PRIMARY KEY, account TEXT NOT NULL UNIQUE,
                                           expires BIGINT NOT NULL);
COMMIT;
)";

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
    // PQexec runs the whole script and stops at the first error, so this one result tells whether
    // the tables are ready.
    ResultPtr result(PQexec(connection, kSchema), &PQclear);
    if (!Succeeded(result.get())) {
        // The message lives inside the connection and must be copied before PQfinish. The
        // connection is closed here because the destructor does not run when a constructor throws.
        std::string why = PQerrorMessage(connection);
        PQfinish(connection);
        throw StoreError("PostgreSQL, creating the tables: " + why);
    }
    _idle.push_back(connection);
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

PostgresStore::ResultPtr PostgresStore::Query(const char* sql,
                                              const std::vector<std::string>& params) {
    std::vector<const char*> values;
    // These pointers lead into `params`, which must stay unchanged until the statement has run.
    for (const std::string& param : params) values.push_back(param.c_str());
    PGconn* connection = Acquire();
    // No parameter types are given, so the server infers them, and a number sent as text fits a
    // BIGINT column. The final 0 asks for results as text, which the readers below count on.
    ResultPtr result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr,
                                  values.data(), nullptr, nullptr, 0),
                     &PQclear);
    // Copied before Release, after which the connection may be closed or in use by another thread.
    // The result does not depend on the connection and stays readable.
    std::string why = Succeeded(result.get()) ? "" : PQerrorMessage(connection);
    Release(connection);
    if (!why.empty()) {
        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        // A unique-key clash is an answer, not a failure: the callers look at it.
        if (state && std::strcmp(state, kUniqueViolation) == 0) return result;
        throw StoreError("PostgreSQL: " + why);
    }
    return result;
}

void PostgresStore::PutRecord(const std::string& username, const std::string& data) {
    Query(
        "INSERT INTO records (username, data) VALUES ($1, $2) "
        "ON CONFLICT (username) DO UPDATE SET data = excluded.data",
        {username, data});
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

}  // namespace tg::server
