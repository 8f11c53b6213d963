/*
 * Passes notification requests to a native receiver object and holds no schedule itself.
 * GetSharedInstance builds the component on demand, Awake creates the receiver, and Update
 * forwards each frame to it. Every request is skipped without a message while there is no
 * receiver.
 */
#include "app/LocalPushManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace tg {

LocalPushManager* LocalPushManager::GetSharedInstance() {
    if (!_sharedInstance) {
        auto* go = GameObject::Create("LocalPushManager");
        DontDestroyOnLoad(go);
        // Adding the component must run Awake at once, because only Awake sets the pointer
        // returned below.
        go->AddComponent<LocalPushManager>();
    }
    return _sharedInstance;
}

void LocalPushManager::Awake() {
    if (_sharedInstance && _sharedInstance != this) {
        Destroy(gameObject());
        // A duplicate leaves before it can create a second receiver.
        return;
    }
    _sharedInstance = this;
    curActivity = NativeBridge::Current().Create("com.brimvale.androidLocalPush.AlarmReceive");
}

void LocalPushManager::OnDestroy() {
    // A destroyed duplicate must not clear the survivor's pointer.
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void LocalPushManager::Update() {
    if (curActivity) curActivity->Update();
}

// 5 March 2024, 09:07 gives "2024/3/5/9/7"; seconds are dropped.
std::string LocalPushManager::DateText(DateTime date) {
    return std::to_string(date.Year()) + "/" + std::to_string(date.Month()) + "/" +
           std::to_string(date.Day()) + "/" + std::to_string(date.Hour()) + "/" +
           std::to_string(date.Minute());
}

int LocalPushManager::ColorByte(float component) {
    // The cast cuts the fraction: 0.5 becomes 127.5, then 127.
    return static_cast<int>(component * 255.0f);
}

void LocalPushManager::SetLocalNotification(const std::string& notificationId,
                                            const std::string& notificationKey,
                                            const std::string& title, const std::string& text,
                                            const Color& lollipopPushIconColor, DateTime date) {
    if (!curActivity) return;
    // The receiver takes its arguments by position, so their order must stay.
    curActivity->Call("RegistLocalNotification",
                      {notificationId, notificationKey, title, text, DateText(date), 255,
                       ColorByte(lollipopPushIconColor.r), ColorByte(lollipopPushIconColor.g),
                       ColorByte(lollipopPushIconColor.b)});
}

void LocalPushManager::RemoveLocalNotification(const std::string& pushId) {
    if (curActivity) curActivity->Call("RemoveLocalNotification", {pushId});
}

void LocalPushManager::ClearLocalPush() {
    if (curActivity) curActivity->Call("CancelAll", {});
}

}  // namespace tg
