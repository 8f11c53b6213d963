#pragma once
// Accounts: the desktop sign-in. An account id is the only key to a player's backup, so it is
// handed out once at creation and moved to another machine only through a one-time code.
#include <cstdint>
#include <functional>
#include <string>

#include "server/RateLimiter.h"
#include "server/Reply.h"
#include "server/Store.h"

namespace tg::server {

class Accounts {
public:
    // Seconds a transfer code stays live.
    static constexpr std::int64_t kCodeLifetime = 10 * 60;

    // `now` gives the time in seconds; each client address may create `createsPerMinute`
    // accounts and try `redeemsPerMinute` codes a minute.
    Accounts(Store& store, std::function<std::int64_t()> now, int createsPerMinute,
             int redeemsPerMinute)
        : _store(store),
          _now(std::move(now)),
          _createLimiter(createsPerMinute, 60, &store, "create"),
          _redeemLimiter(redeemsPerMinute, 60, &store, "redeem") {}

    // POST /account: a new account, answered as {"account": id}.
    Reply Create(const std::string& clientAddress, std::string& logLine);
    // POST /account/transfer {"account": id}: a fresh code, answered as {"code", "expires_in"};
    // an older code of the account stops working.
    Reply Transfer(const std::string& body, std::string& logLine);
    // DELETE /account {"account": id}: the account, its backup and its transfer code gone,
    // answered as {"deleted": true}. Knowing the id is what owning the account means here.
    Reply Delete(const std::string& body, std::string& logLine);
    // POST /account/redeem {"code": code}: the account id, once.
    Reply Redeem(const std::string& body, const std::string& clientAddress, std::string& logLine);

private:
    Store& _store;
    std::function<std::int64_t()> _now;
    // Keeps one address from filling the store with accounts.
    RateLimiter _createLimiter;
    RateLimiter _redeemLimiter;
};

}  // namespace tg::server
