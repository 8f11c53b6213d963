#pragma once
// RateLimiter: at most so many attempts per client address within a sliding minute, so transfer
// codes cannot be guessed by trying them all.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tg::server {

class RateLimiter {
public:
    // `limit` attempts per `window` seconds.
    RateLimiter(int limit, std::int64_t window) : _limit(limit), _window(window) {}

    // Counts an attempt from `address` at `now`; false when it is over the limit (a refused
    // attempt counts too, so hammering keeps the door shut).
    bool Allow(const std::string& address, std::int64_t now);

private:
    int _limit;
    std::int64_t _window;
    std::mutex _mutex;
    // Times of the recent attempts per address.
    std::unordered_map<std::string, std::deque<std::int64_t>> _attempts;
    std::int64_t _lastSweep = 0;
};

}  // namespace tg::server
