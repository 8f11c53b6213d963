/*
 * Keeps the back-key handlers as a stack and calls the top one when Escape goes down. Awake claims
 * the shared pointer for one instance and OnDestroy releases it.
 */
#include "app/AndroidBackButtonManager.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace tg {

AndroidBackButtonManager* AndroidBackButtonManager::GetSharedInstance() {
    if (!_sharedInstance) {
        auto* go = GameObject::Create("AndroidBackButtonManager");
        DontDestroyOnLoad(go);
        go->AddComponent<AndroidBackButtonManager>();
    }
    // Awake fills in this pointer, so AddComponent must have run it by now.
    return _sharedInstance;
}

void AndroidBackButtonManager::Awake() {
    if (_sharedInstance && _sharedInstance != this) {
        Destroy(gameObject());
        return;
    }
    _sharedInstance = this;
}

void AndroidBackButtonManager::OnDestroy() {
    // A duplicate that Awake turned away must not clear the pointer of the instance in use.
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void AndroidBackButtonManager::SetBackButtonEvent(const VoidCallback& backButtonEvent) {
    _backButtonEventList.push_back(backButtonEvent);
}

void AndroidBackButtonManager::RemoveBackButtonEvent(const VoidCallback& backButtonEvent) {
    auto it = std::find(_backButtonEventList.begin(), _backButtonEventList.end(), backButtonEvent);
    if (it != _backButtonEventList.end()) _backButtonEventList.erase(it);
}

void AndroidBackButtonManager::ClearBackButtonEvent() {
    _backButtonEventList.clear();
}

void AndroidBackButtonManager::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape) || _backButtonEventList.empty()) return;
    // The handler is copied and popped before it runs, so it may register or remove handlers
    // itself. With A below B, the first press calls B and later ones call A.
    VoidCallback handler = _backButtonEventList.back();
    // The bottom handler stays: the main screen answers the back key every time.
    if (_backButtonEventList.size() >= 2) _backButtonEventList.pop_back();
    handler();
}

}  // namespace tg
