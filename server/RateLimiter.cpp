#include "server/RateLimiter.h"

namespace tg::server {

bool RateLimiter::Allow(const std::string& address, std::int64_t now) {
    std::lock_guard lock(_mutex);
    // Now and then forget addresses that went quiet, so the table stays small.
    if (now - _lastSweep >= _window) {
        std::erase_if(_attempts, [&](const auto& entry) {
            return entry.second.empty() || now - entry.second.back() >= _window;
        });
        _lastSweep = now;
    }
    auto& times = _attempts[address];
    while (!times.empty() && now - times.front() >= _window) times.pop_front();
    bool allowed = static_cast<int>(times.size()) < _limit;
    // The list is capped at the limit, so one address cannot grow it without end.
    if (static_cast<int>(times.size()) >= _limit) times.pop_front();
    times.push_back(now);
    return allowed;
}

}  // namespace tg::server
