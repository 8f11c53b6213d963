#pragma once
// SystemdUserTimers: schedules notifications as transient systemd user timers, one per id,
// each running the notification service's command when it elapses.
#include <string>
#include <vector>

#include "engine/platform/AlarmScheduler.h"

namespace tg {

class SystemdUserTimers : public AlarmScheduler {
public:
    bool Schedule(const std::string& id, DateTime when, const std::string& title,
                  const std::string& text) override;
    void Cancel(const std::string& id) override;
    void CancelAll() override;

    // The unit name for `id`: the id in hex, so any text makes a valid and distinct name.
    static std::string UnitName(const std::string& id);
    // The command line that schedules the timer.
    static std::vector<std::string> ScheduleCommand(const std::string& id, DateTime when,
                                                    const std::string& title,
                                                    const std::string& text);
};

}  // namespace tg
