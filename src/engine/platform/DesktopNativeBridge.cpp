/*
 * Maps the class names the game asks for to desktop receivers. The alarm class is wired to a timer
 * scheduler and a notification service, the share class to a toast and a file opener; another name
 * is logged and answered with null.
 */
#include "engine/platform/DesktopNativeBridge.h"

#include "engine/core/Debug.h"
#include "engine/platform/DesktopAlarmReceiver.h"
#include "engine/platform/DesktopShareReceiver.h"
#include "engine/platform/FreedesktopNotifications.h"
#include "engine/platform/SystemdUserTimers.h"
#include "engine/platform/Toast.h"
#include "engine/platform/UrlOpener.h"

namespace tg {

std::unique_ptr<NativeObject> DesktopNativeBridge::Create(const std::string& className) {
    if (className == DesktopAlarmReceiver::kClassName) {
        // Static because the receiver holds both by reference, so they must outlive each receiver
        // made here.
        static SystemdUserTimers timers;
        static FreedesktopNotifications notifications;
        return std::make_unique<DesktopAlarmReceiver>(timers, notifications);
    }
    if (className == DesktopShareReceiver::kClassName) {
        return std::make_unique<DesktopShareReceiver>(
            [](std::string_view key, const std::string& value) { Toast::Show(key, value); },
            [](const std::string& path) { UrlOpener::Open("file://" + path); });
    }
    Debug::LogWarning("NativeBridge: no desktop class " + className);
    return nullptr;
}

}  // namespace tg
