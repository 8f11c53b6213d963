#pragma once
// InternetChecker: probes an address every 5 s while connected and every 3 s while not, and
// logs each change of connectivity. Runs for the rest of the run once made.
#include <string>

#include "engine/core/Component.h"

namespace tg {

class InternetChecker : public Component {
public:
    // The checker, made on first use on an object kept across scene changes; a non-empty
    // `checkURL` replaces the probed address.
    static InternetChecker* GetSharedInstance(const std::string& checkURL = "");
    // The connectivity the last probe found; false until one succeeded.
    bool GetIsConnected() const { return _isConnected; }
    const std::string& GetCheckURL() const { return _checkURL; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Probes, records the outcome, waits, and again.
    Sequence CheckConnection();

    static inline InternetChecker* _instance = nullptr;
    bool _isConnected = false;
    std::string _checkURL;
};

}  // namespace tg
