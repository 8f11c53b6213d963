#pragma once
// BackupEndpoint: "/live", where the game saves (order 0) and loads (order 1) the player record
// as Base64 text under its account id. Only accounts this server issued are served, and saves
// are rate limited per account and per client address. A save joins the record into the one
// kept (progress only goes up) and answers with the result. Nothing malformed is ever stored.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "server/RateLimiter.h"
#include "server/Reply.h"
#include "server/Store.h"

namespace tg::server {

class BackupEndpoint {
public:
    // Account ids are 1 to this many letters, digits, '-', '_' or '.'.
    static constexpr std::size_t kMaxUsernameLength = 128;

    // `now` gives the time in seconds; an account may save `savesPerAccount` times a minute
    // and a client address `savesPerAddress` times.
    BackupEndpoint(Store& store, std::string appKey, std::function<std::int64_t()> now,
                   int savesPerAccount, int savesPerAddress)
        : _store(store),
          _appKey(std::move(appKey)),
          _now(std::move(now)),
          _accountLimiter(savesPerAccount, 60, &store, "save-account"),
          _addressLimiter(savesPerAddress, 60, &store, "save-address") {}

    // Answers one request body from `clientAddress`. `logLine` is told what happened, with the
    // account shown only as a short hash.
    Reply Handle(const std::string& body, const std::string& clientAddress, std::string& logLine);

    // Saves that joined a kept record different from what was sent, since the start.
    std::uint64_t SavesMerged() const { return _merged.load(); }

    // Why `username` is not an account id we keep records under, or empty when it is one.
    static std::string UsernameProblem(const std::string& username);
    // Why `data` is not the Base64 text of a player record, or empty when it is one.
    static std::string RecordProblem(const std::string& data);

private:
    Store& _store;
    std::string _appKey;
    std::function<std::int64_t()> _now;
    RateLimiter _accountLimiter;
    RateLimiter _addressLimiter;
    std::atomic<std::uint64_t> _merged = 0;
};

}  // namespace tg::server
