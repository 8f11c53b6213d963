#pragma once
// SqliteStore: the embedded store, one file in WAL mode with full syncs, so a write that
// returned survives a crash or a power cut. Writes take turns on one connection; reads have a
// connection of their own, so a load never waits for a save's sync.
#include <sqlite3.h>

#include <mutex>
#include <string>

#include "server/Store.h"

namespace tg::server {

class SqliteStore : public Store {
public:
    // Opens (creating when missing) the database at `path`; throws StoreError on failure.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::string UpdateRecord(const std::string& username, const RecordUpdate& update) override;
    std::optional<std::string> GetRecord(const std::string& username) override;
    bool CreateAccount(const std::string& account, std::int64_t now) override;
    bool HasAccount(const std::string& account) override;
    bool PutTransferCode(const std::string& account, const std::string& code,
                         std::int64_t expires) override;
    std::optional<std::string> RedeemTransferCode(const std::string& code,
                                                  std::int64_t now) override;
    bool DeleteAccount(const std::string& account) override;

    // Copies the live store at `path` to the new file `out` with SQLite's online backup: a
    // consistent copy while servers write (a plain copy of a WAL database is not one). Throws
    // StoreError, leaving no partial `out`.
    static void Backup(const std::string& path, const std::string& out);

private:
    // Opens one connection to the file; throws StoreError on failure.
    static sqlite3* Open(const std::string& path,
                         int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Brings the tables to the newest schema version (see Schema.h).
    void Migrate();
    // Finalizes the statements and closes the connections; safe to call twice.
    void Close();
    // Runs SQL on the writing connection.
    void Exec(const char* sql);
    static sqlite3_stmt* Prepare(sqlite3* db, const char* sql);
    [[noreturn]] static void Fail(sqlite3* db, const std::string& what);

    std::mutex _writeMutex;
    std::mutex _readMutex;
    sqlite3* _db = nullptr;
    sqlite3* _readDb = nullptr;
    sqlite3_stmt* _putRecord = nullptr;
    sqlite3_stmt* _lockedRecord = nullptr;  // the record, read inside a write transaction
    sqlite3_stmt* _getRecord = nullptr;
    sqlite3_stmt* _createAccount = nullptr;
    sqlite3_stmt* _hasAccount = nullptr;
    sqlite3_stmt* _putCode = nullptr;
    sqlite3_stmt* _redeemCode = nullptr;
};

}  // namespace tg::server
