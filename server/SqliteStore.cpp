#include "server/SqliteStore.h"

namespace tg::server {

namespace {

// The tables both stores share; the text is plain SQL that SQLite and PostgreSQL both read.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS records (username TEXT PRIMARY KEY, data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, created BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS transfer_codes (code TEXT PRIMARY KEY, account TEXT NOT NULL UNIQUE,
                                           expires BIGINT NOT NULL);
)";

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

SqliteStore::SqliteStore(const std::string& path) {
    try {
        _db = Open(path);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec(kSchema);
        _readDb = Open(path);
        _putRecord = Prepare(_db,
                             "INSERT INTO records (username, data) VALUES (?1, ?2) "
                             "ON CONFLICT (username) DO UPDATE SET data = excluded.data");
        _getRecord = Prepare(_readDb, "SELECT data FROM records WHERE username = ?1");
        _lockedRecord = Prepare(_db, "SELECT data FROM records WHERE username = ?1");
        _createAccount = Prepare(
            _db, "INSERT INTO accounts (id, created) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
        _hasAccount = Prepare(_readDb, "SELECT 1 FROM accounts WHERE id = ?1");
        _putCode = Prepare(
            _db,
            "INSERT INTO transfer_codes (code, account, expires) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (account) DO UPDATE SET code = excluded.code, expires = excluded.expires");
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

sqlite3* SqliteStore::Open(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open the SQLite store " + path + ": " + why);
    }
    // Waits for another process's write instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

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

void SqliteStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("SQLite: " + why);
    }
}

sqlite3_stmt* SqliteStore::Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        Fail(db, "preparing a statement");
    }
    return statement;
}

void SqliteStore::Fail(sqlite3* db, const std::string& what) {
    throw StoreError("SQLite, " + what + ": " + sqlite3_errmsg(db));
}

std::string SqliteStore::UpdateRecord(const std::string& username, const RecordUpdate& update) {
    std::lock_guard lock(_writeMutex);
    // IMMEDIATE takes the file's write lock before the read, so another process's update of the
    // same record waits instead of reading what this one is about to replace.
    Exec("BEGIN IMMEDIATE");
    try {
        std::optional<std::string> stored;
        {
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
    std::string account = use.ColumnText(0);
    bool live = now < use.ColumnInt(1);
    // The delete is done once the statement has run to its end.
    if (use.Step() != SQLITE_DONE) Fail(_db, "redeeming a transfer code");
    if (!live) return std::nullopt;
    return account;
}

}  // namespace tg::server
