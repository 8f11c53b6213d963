/*
 * Keeps one component that fetches an address over and over and remembers whether the last fetch
 * worked. Awake claims the shared pointer and takes the address from the protocol settings, Start
 * launches the endless probing, and OnDestroy gives the pointer up.
 */
#include "net/InternetChecker.h"

#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "net/ProtocolSettings.h"

namespace tg {

InternetChecker* InternetChecker::GetSharedInstance(const std::string& checkURL) {
    if (!_instance) {
        auto* go = GameObject::Create("InternetChecker");
        DontDestroyOnLoad(go);
        go->AddComponent<InternetChecker>();
    }
    // Set after Awake has stored the default, so the caller's address wins. The loop reads it at
    // the start of each round, so a change applies from the next probe.
    if (_instance && !checkURL.empty()) _instance->_checkURL = checkURL;
    return _instance;
}

void InternetChecker::Awake() {
    if (_instance && _instance != this) {
        Destroy(this);
        return;
    }
    _instance = this;
    _checkURL = ProtocolSettings::Current().probeUrl;
}

void InternetChecker::Start() {
    StartSequence("CheckConnection", CheckConnection());
}

void InternetChecker::OnDestroy() {
    // A duplicate that Awake turned away must not clear the pointer to the real checker.
    if (_instance == this) _instance = nullptr;
}

Sequence InternetChecker::CheckConnection() {
    while (true) {
        auto probe = WebRequest::Get(_checkURL);
        probe->Send();
        while (!probe->isDone()) co_await NextFrame();
        const bool connected = probe->error().empty();
        // The flag starts as false, so a failed first probe logs nothing.
        if (connected != _isConnected) {
            _isConnected = connected;
            Debug::Log(std::string("[[CheckConnection]] Connection change > ") +
                       (connected ? "True" : "False"));
        }
        co_await WaitRealtime(connected ? 5.0f : 3.0f);
    }
}

}  // namespace tg
