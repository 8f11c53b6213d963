#include "server/RateLimiter.h"

#include "server/Tokens.h"

namespace tg::server {

void RateLimiter::Sweep(std::int64_t now) {
    std::erase_if(_attempts, [&](const auto& entry) {
        return entry.second.empty() || now - entry.second.back() >= _window;
    });
    _lastSweep = now;
}

bool RateLimiter::Allow(const std::string& key, std::int64_t now) {
    if (_shared) {
        // The store sees a hash, never an account id or an address.
        auto count = _shared->CountAttempt(_scope + ":" + Tokens::ShortHash(key), _window, now);
        if (count) return *count <= _limit;
    }
    std::lock_guard lock(_mutex);
    // Now and then forget keys that went quiet, so the table stays small.
    if (now - _lastSweep >= _window) Sweep(now);
    auto found = _attempts.find(key);
    if (found == _attempts.end() && _attempts.size() >= _maxKeys) {
        Sweep(now);
        if (_attempts.size() >= _maxKeys) found = _attempts.end();
    }
    std::deque<std::int64_t>& times = found != _attempts.end()      ? found->second
                                      : _attempts.size() < _maxKeys ? _attempts[key]
                                                                    : _overflow;
    while (!times.empty() && now - times.front() >= _window) times.pop_front();
    bool allowed = static_cast<int>(times.size()) < _limit;
    // The list is capped at the limit, so one key cannot grow it without end.
    if (static_cast<int>(times.size()) >= _limit) times.pop_front();
    times.push_back(now);
    return allowed;
}

}  // namespace tg::server
