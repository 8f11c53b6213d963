#pragma once
// DesktopAlarmReceiver: the desktop's receiver of local notification requests. A request goes
// to the desktop's scheduler; where there is none it is kept in the preference store and shown
// through the notification service when it falls due while the game runs.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AlarmScheduler.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/NotificationService.h"

namespace tg {

class DesktopAlarmReceiver : public NativeObject {
public:
    // The class name the game asks the bridge for.
    static constexpr const char* kClassName = "com.brimvale.androidLocalPush.AlarmReceive";
    // The preference key of the requests kept for the game to show.
    static constexpr const char* kPendingKey = "LocalPushPending";

    // One request kept for the game to show.
    struct Pending {
        std::string id;
        DateTime when;
        std::string title;
        std::string text;
    };

    DesktopAlarmReceiver(AlarmScheduler& scheduler, NotificationService& notifications);

    // "RegistLocalNotification", "RemoveLocalNotification" and "CancelAll".
    void Call(const std::string& method, const std::vector<NativeArg>& args) override;
    // Shows the kept requests that have fallen due and forgets them.
    void Update() override;

    // Parses the date text "year/month/day/hour/minute" (no leading zeros needed).
    static std::optional<DateTime> ParseDate(const std::string& text);
    // The requests kept in the preference store; a damaged entry reads as none (logged).
    static std::vector<Pending> LoadPending();

private:
    void Regist(const std::vector<NativeArg>& args);
    void Remove(const std::string& id);
    void CancelAll();
    static std::vector<Pending> ParsePending(const std::string& stored);
    static void SavePending(const std::vector<Pending>& pending);

    AlarmScheduler& _scheduler;
    NotificationService& _notifications;
    // The stored text last read by Update, and what it held.
    std::string _seenText;
    std::vector<Pending> _seen;
};

}  // namespace tg
