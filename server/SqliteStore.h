#pragma once
// SqliteStore: the embedded store, one file in WAL mode with full syncs, so a write that
// returned survives a crash or a power cut. One connection behind a lock serves every thread.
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

    void PutRecord(const std::string& username, const std::string& data) override;
    std::optional<std::string> GetRecord(const std::string& username) override;
    bool CreateAccount(const std::string& account, std::int64_t now) override;
    bool HasAccount(const std::string& account) override;
    bool PutTransferCode(const std::string& account, const std::string& code,
                         std::int64_t expires) override;
    std::optional<std::string> RedeemTransferCode(const std::string& code,
                                                  std::int64_t now) override;

private:
    // Finalizes the statements and closes the database; safe to call twice.
    void Close();
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    [[noreturn]] void Fail(const std::string& what) const;

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _putRecord = nullptr;
    sqlite3_stmt* _getRecord = nullptr;
    sqlite3_stmt* _createAccount = nullptr;
    sqlite3_stmt* _hasAccount = nullptr;
    sqlite3_stmt* _putCode = nullptr;
    sqlite3_stmt* _redeemCode = nullptr;
};

}  // namespace tg::server
