#pragma once
// Store: where the server keeps backed-up records, accounts and transfer codes. Every write is
// one atomic statement, so a crash leaves either the old state or the new one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace tg::server {

// The store could not do what was asked (the database is unreachable, full or damaged).
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Store {
public:
    virtual ~Store() = default;

    // Opens the store a `--store` text names: "sqlite:PATH" or a "postgresql://" address.
    // Throws StoreError with the reason when it cannot be opened or is not understood.
    static std::unique_ptr<Store> Open(const std::string& location);

    // The record to keep, given the one kept now (none for a new account).
    using RecordUpdate = std::function<std::string(const std::optional<std::string>& stored)>;
    // Reads the record kept for `username`, keeps what `update` makes of it (Base64 text the
    // caller checked) and returns that, in one transaction: of two updates of one account at
    // once, the second sees what the first kept, across every process on the store.
    virtual std::string UpdateRecord(const std::string& username, const RecordUpdate& update) = 0;
    // The record kept for `username`, if any.
    virtual std::optional<std::string> GetRecord(const std::string& username) = 0;

    // Adds an account; false when the id is taken already.
    virtual bool CreateAccount(const std::string& account, std::int64_t now) = 0;
    // Whether the account exists.
    virtual bool HasAccount(const std::string& account) = 0;

    // Makes `code` the account's one live transfer code until `expires`, replacing any older
    // one; false when another account holds the same code.
    virtual bool PutTransferCode(const std::string& account, const std::string& code,
                                 std::int64_t expires) = 0;
    // Consumes `code`: the account it was issued for when it was live at `now`. A code is gone
    // after its first redeem, expired or not.
    virtual std::optional<std::string> RedeemTransferCode(const std::string& code,
                                                          std::int64_t now) = 0;

    // Deletes the account with its record and transfer code, in one transaction; false when
    // there was no such account.
    virtual bool DeleteAccount(const std::string& account) = 0;

    // Counts one attempt under `key` in the fixed window of `window` seconds that holds `now`
    // and returns the attempts counted there so far, for rate limits that hold across every
    // server on the store. Nothing when the store keeps no shared counts (one process alone
    // counts in memory).
    virtual std::optional<int> CountAttempt(const std::string& key, std::int64_t window,
                                            std::int64_t now) {
        (void)key, (void)window, (void)now;
        return std::nullopt;
    }
};

}  // namespace tg::server
