#pragma once
// LocalPushManager: schedules, removes and cancels the game's local notifications through the
// native notification receiver. It keeps no list: the scheduled notifications live with the
// platform. No screen of the game schedules one yet; the service stands ready.
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/NativeBridge.h"

namespace tg {

class LocalPushManager : public Component {
public:
    static inline LocalPushManager* _sharedInstance = nullptr;

    // The service, created on first use on a run-long object "LocalPushManager".
    static LocalPushManager* GetSharedInstance();

    // Schedules `title` and `text` for the local time `date`, the small icon tinted with
    // `lollipopPushIconColor`.
    void SetLocalNotification(const std::string& notificationId, const std::string& notificationKey,
                              const std::string& title, const std::string& text,
                              const Color& lollipopPushIconColor, DateTime date);
    // Removes the notification scheduled under `pushId`.
    void RemoveLocalNotification(const std::string& pushId);
    // Removes every notification of the game.
    void ClearLocalPush();
    // Asks a platform that wants it for permission to notify; the desktop needs none.
    void iOS_LocalPushRegist() {}

    // The date text the receiver takes: year/month/day/hour/minute without leading zeros.
    static std::string DateText(DateTime date);
    // A colour component 0..1 as the receiver's 0..255, truncated.
    static int ColorByte(float component);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The native receiver instance, made when the service is.
    std::unique_ptr<NativeObject> curActivity;
};

}  // namespace tg
