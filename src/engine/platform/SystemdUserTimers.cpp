/*
 * Keeps no state of its own: systemd holds the timers, and the unit name computed from the id
 * finds them again, even in a later run. Schedule replaces the timer of the same id, and CancelAll
 * relies on the prefix the names share.
 */
#include "engine/platform/SystemdUserTimers.h"

#include <cstdio>

#include "engine/platform/FreedesktopNotifications.h"
#include "engine/platform/ProcessRunner.h"

namespace tg {

namespace {
constexpr const char* kUnitPrefix = "terraglob-notify-";
}

std::string SystemdUserTimers::UnitName(const std::string& id) {
    std::string name = kUnitPrefix;
    char hex[3];
    // The unsigned type keeps bytes above 0x7f from being sign-extended, so each gives exactly two
    // digits: "ab" becomes "6162".
    for (unsigned char c : id) {
        std::snprintf(hex, sizeof hex, "%02x", c);
        name += hex;
    }
    return name;
}

std::vector<std::string> SystemdUserTimers::ScheduleCommand(const std::string& id, DateTime when,
                                                            const std::string& title,
                                                            const std::string& text) {
    char calendar[32];
    // Timers start on the whole minute; 7:09 on 5 March 2024 gives "2024-03-05 07:09:00".
    std::snprintf(calendar, sizeof calendar, "%04d-%02d-%02d %02d:%02d:00", when.Year(),
                  when.Month(), when.Day(), when.Hour(), when.Minute());
    std::vector<std::string> argv = {"systemd-run", "--user", "--quiet", "--collect",
                                     "--unit=" + UnitName(id),
                                     std::string("--on-calendar=") + calendar,
                                     // The default accuracy of a minute would show it late.
                                     "--timer-property=AccuracySec=1s", "--"};
    // Following the "--", the notification command's own options are not read by systemd-run.
    for (auto& a : FreedesktopNotifications::NotifyCommand(title, text)) argv.push_back(a);
    return argv;
}

bool SystemdUserTimers::Schedule(const std::string& id, DateTime when, const std::string& title,
                                 const std::string& text) {
    // A timer still loaded under this unit name would make systemd-run refuse the new one.
    Cancel(id);
    return RunProcess(ScheduleCommand(id, when, title, text)) == 0;
}

void SystemdUserTimers::Cancel(const std::string& id) {
    RunProcess({"systemctl", "--user", "stop", UnitName(id) + ".timer"});
}

void SystemdUserTimers::CancelAll() {
    RunProcess({"systemctl", "--user", "stop", std::string(kUnitPrefix) + "*.timer"});
}

}  // namespace tg
