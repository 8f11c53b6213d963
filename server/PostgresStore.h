#pragma once
// PostgresStore: the store for a deployment of several server processes sharing one database.
// Each worker thread takes a connection of its own from a pool; every write is one statement,
// but for a record's update, one transaction under a lock of its account.
#include <libpq-fe.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

namespace tg::server {

class PostgresStore : public Store {
public:
    // Connects to `address` (a "postgresql://" address) and creates the tables when missing;
    // throws StoreError on failure.
    explicit PostgresStore(std::string address);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    std::string UpdateRecord(const std::string& username, const RecordUpdate& update) override;
    std::optional<std::string> GetRecord(const std::string& username) override;
    bool CreateAccount(const std::string& account, std::int64_t now) override;
    bool HasAccount(const std::string& account) override;
    bool PutTransferCode(const std::string& account, const std::string& code,
                         std::int64_t expires) override;
    std::optional<std::string> RedeemTransferCode(const std::string& code,
                                                  std::int64_t now) override;
    bool DeleteAccount(const std::string& account) override;
    std::optional<int> CountAttempt(const std::string& key, std::int64_t window,
                                    std::int64_t now) override;

private:
    // Frees a query's result when it goes out of scope.
    using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

    // Runs one statement with text parameters on a pooled connection. A connection that broke
    // is dropped, so the next query opens a fresh one.
    ResultPtr Query(const char* sql, const std::vector<std::string>& params);
    // Runs one statement on `connection`; throws StoreError when it fails (a unique-key clash
    // is returned, for the caller to look at).
    static ResultPtr Run(PGconn* connection, const char* sql,
                         const std::vector<std::string>& params);
    // An idle pooled connection, or a new one when all are busy.
    PGconn* Acquire();
    // Gives a connection back to the pool, or closes it when it broke.
    void Release(PGconn* connection);
    // Opens a connection to the address; throws StoreError on failure.
    PGconn* Connect() const;
    // Brings the tables to the newest schema version (see Schema.h), under a lock, so servers
    // starting at once take turns.
    static void Migrate(PGconn* connection);

    std::string _address;
    std::mutex _mutex;
    std::vector<PGconn*> _idle;
    // When this process last dropped the counts of windows gone by.
    std::atomic<std::int64_t> _lastCountSweep = 0;
};

}  // namespace tg::server
