#pragma once
// AlarmScheduler: the desktop's own scheduler of notifications, which shows them even when
// the game is not running.
#include <string>

#include "engine/core/Clock.h"

namespace tg {

class AlarmScheduler {
public:
    virtual ~AlarmScheduler() = default;
    // Schedules `title` and `text` for the local time `when` under `id`, replacing one with the
    // same id. False when the desktop has no scheduler to take it.
    virtual bool Schedule(const std::string& id, DateTime when, const std::string& title,
                          const std::string& text) = 0;
    // Removes the one scheduled under `id`, if any.
    virtual void Cancel(const std::string& id) = 0;
    // Removes every one this game scheduled.
    virtual void CancelAll() = 0;
};

}  // namespace tg
