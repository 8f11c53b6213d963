/*
 * Turns the live HUD, the items-received panel and the flash into three JSON sections of the state
 * dump, found through their _instance pointers. A section is null while its instance is missing; a
 * missing widget inside it gives a plain default such as empty text, false or -1. The functions
 * only read, so taking a dump leaves the widgets as they were.
 */
#include "ui/play/HudAutomation.h"

#include <nlohmann/json.hpp>

#include "app/SpriteChangeController.h"
#include "engine/automation/StateDump.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/play/FlashUIController.h"
#include "ui/play/ItemCountUIController.h"
#include "ui/play/PlaySceneUIController.h"

namespace tg {
namespace {

using nlohmann::json;

// Indexed by item number in both HudSection and ItemCountSection, so the order must follow
// _itemButtons and _itemObj, with a name for every index below either kItemCount. Scripts see
// these strings in the dump.
constexpr const char* kItemNames[] = {"Undo", "Cleaner", "ClearLowTier", "TierUp"};

json Position(const RectTransform* r) {
    if (!r) return nullptr;
    return json::array({r->anchoredPosition().x, r->anchoredPosition().y});
}

std::string TextOf(const Text* t) {
    return t ? t->text() : std::string();
}

json HudSection() {
    const PlaySceneUIController* hud = PlaySceneUIController::_instance;
    if (!hud) return nullptr;
    json items = json::object();
    for (int i = 0; i < PlaySceneUIController::kItemCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Button* b = hud->_itemButtons[k];
        items[kItemNames[i]] = {{"count", TextOf(hud->_itemCountText[k])},
                                {"interactable", b && b->interactable()}};
    }
    // Without a mission button or its "Notice" child only "active" is present; "sprite" and
    // "count" are then absent, not empty.
    json notice = {{"active", false}};
    if (hud->_missionButton)
        if (const Transform* n = hud->_missionButton->transform()->Find("Notice"))
            notice = {{"active", n->gameObject()->activeSelf()},
                      {"sprite", hud->_notiImage ? hud->_notiImage->_spriteIndex : -1},
                      {"count", TextOf(hud->_notiCountText)}};
    const GameObject* banner = hud->_skillInfoUIAnchor;
    return {{"items", items},
            {"banner", banner && banner->activeSelf()},
            {"groups",
             {{"top", Position(hud->_topUIAnchor)},
              {"center", Position(hud->_centerUIAnchor)},
              {"bottom", Position(hud->_bottomUIAnchor)}}},
            {"nextTier", TextOf(hud->_nextTierText)},
            {"maxTier", TextOf(hud->_maxTierText)},
            {"previewTier", hud->_buildingInfoBlock ? hud->_buildingInfoBlock->GetShownTier() : -1},
            {"notice", notice},
            {"manualTime", hud->IsManualTime()},
            {"timeValue", hud->_timeSlider ? hud->_timeSlider->value() : 0.0f}};
}

json ItemCountSection() {
    const ItemCountUIController* panel = ItemCountUIController::_instance;
    if (!panel) return nullptr;
    json shown = json::array();
    for (int i = 0; i < ItemCountUIController::kItemCount; ++i) {
        const GameObject* d = panel->_itemObj[static_cast<std::size_t>(i)];
        // Hidden displays are left out, so a place in "shown" is not an item number: with only
        // items 1 and 3 active, entry 0 is "Cleaner" and entry 1 is "TierUp".
        if (!d || !d->activeSelf()) continue;
        // Found by object names, so renaming either child would turn the text empty without an
        // error.
        const Transform* label = d->transform()->Find("CountBgImage/Text");
        shown.push_back(
            {{"item", kItemNames[i]},
             {"position", Position(d->rectTransform())},
             {"text", label ? TextOf(label->gameObject()->GetComponent<Text>()) : std::string()}});
    }
    return {{"open", panel->gameObject()->activeSelf()}, {"shown", shown}};
}

json FlashSection() {
    const FlashUIController* flash = FlashUIController::_instance;
    if (!flash) return nullptr;
    // A hidden flash keeps its _instance until it is destroyed, so it reads as false here, not as
    // null.
    return {{"shown", flash->gameObject()->activeSelf()}};
}

}  // namespace

void RegisterHudAutomation() {
    StateDump::AddSection("hud", HudSection);
    StateDump::AddSection("itemCount", ItemCountSection);
    StateDump::AddSection("flash", FlashSection);
}

}  // namespace tg
