#pragma once
// AndroidBackButtonManager: turns the back key (Escape) into a call of the most recently
// registered handler. The bottom handler of a scene (its main screen's) is never removed by the
// back key; every handler above it is removed when the back key calls it.
#include <vector>

#include "engine/core/BoundAction.h"
#include "engine/core/Component.h"

namespace tg {

class AndroidBackButtonManager : public Component {
public:
    using VoidCallback = BoundAction;

    static inline AndroidBackButtonManager* _sharedInstance = nullptr;

    // The service, created on first use on a run-long object "AndroidBackButtonManager".
    static AndroidBackButtonManager* GetSharedInstance();

    void SetBackButtonEvent(const VoidCallback& backButtonEvent);
    // Removes the first handler equal to this one (same object and operation), if any.
    void RemoveBackButtonEvent(const VoidCallback& backButtonEvent);
    void ClearBackButtonEvent();
    const std::vector<VoidCallback>& handlers() const { return _backButtonEventList; }
    // Whether a screen is open over the scene's main screen: each one registers its handler
    // above the main screen's bottom one, and while it is there it has the keys.
    static bool IsScreenOverMain() {
        return _sharedInstance && _sharedInstance->_backButtonEventList.size() > 1;
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<VoidCallback> _backButtonEventList;
};

}  // namespace tg
