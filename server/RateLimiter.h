#pragma once
// RateLimiter: at most so many attempts per key (a client address, an account) within a
// sliding window, so transfer codes cannot be guessed by trying them all and one client cannot
// fill the store. The table is bounded: once it holds its most keys, new keys share one count.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Store.h"

namespace tg::server {

class RateLimiter {
public:
    // Keys the table holds at most, by default: a few megabytes.
    static constexpr std::size_t kDefaultMaxKeys = 10000;

    // `limit` attempts per `window` seconds, for up to `maxKeys` keys at once. With a `shared`
    // store that keeps counts (PostgreSQL), attempts are counted there, under `scope`, so the
    // limit holds across every server on it (in fixed windows); otherwise in this process.
    RateLimiter(int limit, std::int64_t window, Store* shared = nullptr, std::string scope = "",
                std::size_t maxKeys = kDefaultMaxKeys)
        : _limit(limit),
          _window(window),
          _maxKeys(maxKeys),
          _shared(shared),
          _scope(std::move(scope)) {}

    // Counts an attempt from `key` at `now`; false when it is over the limit (a refused
    // attempt counts too, so hammering keeps the door shut). Throws StoreError when the shared
    // store fails.
    bool Allow(const std::string& key, std::int64_t now);

private:
    // Drops keys whose attempts all left the window.
    void Sweep(std::int64_t now);

    int _limit;
    std::int64_t _window;
    std::size_t _maxKeys;
    Store* _shared;
    std::string _scope;
    std::mutex _mutex;
    // Times of the recent attempts per key.
    std::unordered_map<std::string, std::deque<std::int64_t>> _attempts;
    // The count new keys share while the table is full: a flood of made-up keys is limited as
    // one client, and cannot push out the counts of known ones.
    std::deque<std::int64_t> _overflow;
    std::int64_t _lastSweep = 0;
};

}  // namespace tg::server
