/*
 * Keeps records, accounts and transfer codes in one SQLite file through two connections. Writes
 * hold _writeMutex and run on _db, while GetRecord and HasAccount hold _readMutex and run on
 * _readDb. The constructor brings the schema up to date before it prepares the statements, which
 * the methods then share, each through a Use that resets it while the mutex is still held. Exec
 * and Fail turn SQLite's errors into StoreError, and writes of several statements roll back before
 * they pass an exception on. Backup uses no member and opens two connections of its own.
 */
#include "server/SqliteStore.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "server/Schema.h"

namespace tg::server {

namespace {

// Binds the texts and integers of one use of a statement and resets it afterwards, so a
// statement is never left half-used by an early return or a throw.
class Use {
public:
    explicit Use(sqlite3_stmt* statement) : _statement(statement) {}
    ~Use() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the text, so the argument need not outlive the call.
    // Indexes start at 1, matching ?1 in the SQL.
    Use& Text(int index, const std::string& text) {
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Use& Int(int index, std::int64_t value) {
        sqlite3_bind_int64(_statement, index, value);
        return *this;
    }
    int Step() { return sqlite3_step(_statement); }
    // A NULL column gives an empty text. The text is fetched before its byte count, so the count
    // is that of the UTF-8 form, and the result is a copy that outlives the statement's reset.
    std::string ColumnText(int column) const {
        const auto* text = sqlite3_column_text(_statement, column);
        return text
                   ? std::string(reinterpret_cast<const char*>(text),
                                 static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                   : std::string();
    }
    std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(_statement, column); }

private:
    sqlite3_stmt* _statement;
};

}  // namespace

// A constructor that throws gets no destructor call, so the catch closes whatever was opened by
// then. Migrate has to come before the statements, as preparing one fails when its table does not
// exist.
SqliteStore::SqliteStore(const std::string& path) {
    try {
        _db = Open(path);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Migrate();
        _readDb = Open(path);
        _putRecord = Prepare(_db,
                             "INSERT INTO records (username, data) VALUES (?1, ?2) "
                             "ON CONFLICT (username) DO UPDATE SET data = excluded.data");
        _getRecord = Prepare(_readDb, "SELECT data FROM records WHERE username = ?1");
        // The same query as _getRecord, but on the writing connection, because a read on _readDb
        // would stand outside the transaction UpdateRecord opens.
        _lockedRecord = Prepare(_db, "SELECT data FROM records WHERE username = ?1");
        _createAccount = Prepare(
            _db, "INSERT INTO accounts (id, created) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
        _hasAccount = Prepare(_readDb, "SELECT 1 FROM accounts WHERE id = ?1");
        // The upsert covers a conflict on the account alone. A code held by another account still
        // fails as a constraint error, which PutTransferCode reports as false.
        _putCode = Prepare(
            _db,
            "INSERT INTO transfer_codes (code, account, expires) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (account) DO UPDATE SET code = excluded.code, expires = excluded.expires");
        // Finding and removing the code in one statement lets just one of two simultaneous redeems
        // get the row.
        _redeemCode =
            Prepare(_db, "DELETE FROM transfer_codes WHERE code = ?1 RETURNING account, expires");
    } catch (...) {
        Close();
        throw;
    }
}

SqliteStore::~SqliteStore() {
    Close();
}

sqlite3* SqliteStore::Open(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; it holds the message, which is
        // copied before the handle is closed.
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open the SQLite store " + path + ": " + why);
    }
    // Waits for another process's write instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// Statements go before their connections, since sqlite3_close refuses a connection that still has
// some. Finalizing or closing null does nothing, so this also works on a half-built store.
void SqliteStore::Close() {
    for (sqlite3_stmt** statement : {&_putRecord, &_lockedRecord, &_getRecord, &_createAccount,
                                     &_hasAccount, &_putCode, &_redeemCode}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(_readDb);
    _readDb = nullptr;
    sqlite3_close(_db);
    _db = nullptr;
}

void SqliteStore::Migrate() {
    Exec(kVersionTable);
    // IMMEDIATE: two processes opening an old store at once take turns, the second finding
    // the version the first reached.
    Exec("BEGIN IMMEDIATE");
    try {
        // Stays 0 for a new store, whose version table has no row, so every migration numbered 1
        // or more runs.
        int version = 0;
        {
            sqlite3_stmt* read = Prepare(_db, "SELECT version FROM schema_version");
            if (sqlite3_step(read) == SQLITE_ROW) version = sqlite3_column_int(read, 0);
            sqlite3_finalize(read);
        }
        if (version > kSchemaVersion) {
            throw StoreError("the store's schema version " + std::to_string(version) +
                             " is newer than this server's " + std::to_string(kSchemaVersion));
        }
        for (const Migration& migration : kMigrations) {
            // Runs the missing steps in the order kMigrations lists them: a store at version 1
            // skips step 1 and takes those above it. They share one transaction, so a failing step
            // leaves the store at its old version.
            if (migration.version > version) Exec(migration.sql);
        }
        Exec(("DELETE FROM schema_version; INSERT INTO schema_version (version) VALUES (" +
              std::to_string(kSchemaVersion) + ")")
                 .c_str());
        Exec("COMMIT");
    } catch (...) {
        // Calls SQLite directly because Exec could throw here and replace the error being passed
        // on. The other rollbacks do the same.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteStore::Backup(const std::string& path, const std::string& out) {
    // Checked before the try block, whose catch removes `out`: a file that was already there is
    // refused without being deleted.
    if (std::filesystem::exists(out)) throw StoreError(out + " exists already; give a new file");
    sqlite3* source = Open(path, SQLITE_OPEN_READONLY);
    sqlite3* target = nullptr;
    try {
        target = Open(out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (!backup) Fail(target, "starting the backup");
        // A page at a time in large steps; a writer holding the file makes a step wait and
        // try again, and a write between steps makes the copy start over, so it is consistent.
        int status = SQLITE_OK;
        // SQLITE_OK means pages remain, and SQLITE_DONE ends the loop. A store of 2500 pages takes
        // three steps: 1024, 1024 and 452. Busy and locked are retried without a limit, while
        // another error ends the loop.
        while ((status = sqlite3_backup_step(backup, 1024)) == SQLITE_OK || status == SQLITE_BUSY ||
               status == SQLITE_LOCKED) {
            if (status != SQLITE_OK) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Finishing comes before the check because it releases the backup on both outcomes and
        // leaves a failed copy's error on `target`, where Fail reads it.
        sqlite3_backup_finish(backup);
        if (status != SQLITE_DONE) Fail(target, "copying the store");
    } catch (...) {
        sqlite3_close(source);
        sqlite3_close(target);
        std::error_code ignored;
        // The error_code form does not throw, so the first failure is the one the caller sees. The
        // connections are closed before the file is removed.
        std::filesystem::remove(out, ignored);
        throw;
    }
    sqlite3_close(source);
    sqlite3_close(target);
}

// Deleting an unknown account still runs all three statements and commits, then returns false. The
// accounts row must stay last in the list, because each pass overwrites `existed`.
bool SqliteStore::DeleteAccount(const std::string& account) {
    std::lock_guard lock(_writeMutex);
    Exec("BEGIN IMMEDIATE");
    try {
        bool existed = false;
        for (const char* sql : {"DELETE FROM records WHERE username = ?1",
                                "DELETE FROM transfer_codes WHERE account = ?1",
                                "DELETE FROM accounts WHERE id = ?1"}) {
            sqlite3_stmt* statement = Prepare(_db, sql);
            int status = SQLITE_DONE;
            {
                // The block ends `use` before the finalize below; its destructor would otherwise
                // reset a statement that is gone.
                Use use(statement);
                status = use.Text(1, account).Step();
            }
            sqlite3_finalize(statement);
            if (status != SQLITE_DONE) Fail(_db, "deleting an account");
            // The last statement is the account's own row.
            existed = sqlite3_changes(_db) > 0;
        }
        Exec("COMMIT");
        return existed;
    } catch (...) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("SQLite: " + why);
    }
}

// The caller owns the statement and must finalize it. The persistent flag tells SQLite to expect a
// long-lived statement.
sqlite3_stmt* SqliteStore::Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        Fail(db, "preparing a statement");
    }
    return statement;
}

// The message is that of the connection's latest failed call, so call this before using `db`
// again.
void SqliteStore::Fail(sqlite3* db, const std::string& what) {
    throw StoreError("SQLite, " + what + ": " + sqlite3_errmsg(db));
}

// `update` runs with _writeMutex held and the transaction open. It must not call a writing method
// of this store, which would lock the same mutex again, and a slow one holds up other writers. If
// it throws, the record stays as it was and the exception reaches the caller.
std::string SqliteStore::UpdateRecord(const std::string& username, const RecordUpdate& update) {
    std::lock_guard lock(_writeMutex);
    // IMMEDIATE takes the file's write lock before the read, so another process's update of the
    // same record waits instead of reading what this one is about to replace.
    Exec("BEGIN IMMEDIATE");
    try {
        std::optional<std::string> stored;
        {
            // No row leaves `stored` without a value, which `update` can tell from a record with
            // empty text. The block resets the read before the callback and the commit.
            Use read(_lockedRecord);
            const int status = read.Text(1, username).Step();
            if (status == SQLITE_ROW)
                stored = read.ColumnText(0);
            else if (status != SQLITE_DONE)
                Fail(_db, "reading a record to update");
        }
        std::string kept = update(stored);
        {
            Use write(_putRecord);
            if (write.Text(1, username).Text(2, kept).Step() != SQLITE_DONE)
                Fail(_db, "saving a record");
        }
        Exec("COMMIT");
        return kept;
    } catch (...) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<std::string> SqliteStore::GetRecord(const std::string& username) {
    std::lock_guard lock(_readMutex);
    // Declared after the lock, so it is destroyed first: the shared statement is reset before
    // another thread can take it.
    Use use(_getRecord);
    int status = use.Text(1, username).Step();
    if (status == SQLITE_ROW) return use.ColumnText(0);
    if (status != SQLITE_DONE) Fail(_readDb, "loading a record");
    return std::nullopt;
}

bool SqliteStore::CreateAccount(const std::string& account, std::int64_t now) {
    std::lock_guard lock(_writeMutex);
    Use use(_createAccount);
    if (use.Text(1, account).Int(2, now).Step() != SQLITE_DONE) Fail(_db, "creating an account");
    // A taken id inserts nothing and is no error, so the change count tells the cases apart: 1 for
    // a new account, 0 for a taken id. The mutex keeps another thread's write from altering the
    // count first.
    return sqlite3_changes(_db) == 1;
}

bool SqliteStore::HasAccount(const std::string& account) {
    std::lock_guard lock(_readMutex);
    Use use(_hasAccount);
    int status = use.Text(1, account).Step();
    if (status != SQLITE_ROW && status != SQLITE_DONE) Fail(_readDb, "looking up an account");
    return status == SQLITE_ROW;
}

bool SqliteStore::PutTransferCode(const std::string& account, const std::string& code,
                                  std::int64_t expires) {
    std::lock_guard lock(_writeMutex);
    Use use(_putCode);
    int status = use.Text(1, code).Text(2, account).Int(3, expires).Step();
    if (status == SQLITE_CONSTRAINT) return false;
    if (status != SQLITE_DONE) Fail(_db, "issuing a transfer code");
    return true;
}

std::optional<std::string> SqliteStore::RedeemTransferCode(const std::string& code,
                                                           std::int64_t now) {
    std::lock_guard lock(_writeMutex);
    Use use(_redeemCode);
    int status = use.Text(1, code).Step();
    if (status == SQLITE_DONE) return std::nullopt;
    if (status != SQLITE_ROW) Fail(_db, "redeeming a transfer code");
    // Both columns are read before the next step, which ends the row. The expiry second itself is
    // too late: with expires 100, a redeem at 99 is live and one at 100 is not, though the code is
    // deleted in both cases.
    std::string account = use.ColumnText(0);
    bool live = now < use.ColumnInt(1);
    // The delete is done once the statement has run to its end.
    if (use.Step() != SQLITE_DONE) Fail(_db, "redeeming a transfer code");
    if (!live) return std::nullopt;
    return account;
}

}  // namespace tg::server
