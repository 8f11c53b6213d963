#include "app/AppAutomation.h"

#include "app/PanelController.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Scene.h"

namespace tg {

void RegisterAppAutomation() {
    StateDump::AddSection("panels", [] {
        // A panel is open while its object is active (closing ones count until they go).
        nlohmann::json open = nlohmann::json::array();
        for (Component* c : SceneManager::AllComponents())
            if (auto* panel = dynamic_cast<PanelController*>(c);
                panel && !panel->IsDestroyPending() && panel->gameObject()->activeInHierarchy())
                open.push_back(panel->gameObject()->name());
        return open;
    });
}

}  // namespace tg
