/*
 * Builds a block with one child anchor per tier and shows a tier by switching anchors on and off,
 * so nothing is created or destroyed when the tier changes. An anchor's index in `_tierAnchor` is
 * its tier number. Tier 0 is bare: CreateBlock gives it no renderer and no night light, which is
 * why the colour and light loops start at 1.
 */
#include "board/BlockController.h"

#include "engine/core/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "model/Constants.h"

namespace tg {

int BlockController::TierAnchorCount(Country country) {
    // Tiers count from 0, hence the extra one: a Master tier of 5 needs six anchors, 0 to 5.
    return Constants::GetCountryLandmarkTier(country, Enums::DifficultyState::Master) + 1;
}

BlockController* BlockController::CreateBlock(const std::string& name, Transform* parent,
                                              Country country, Color materialColor) {
    GameObject* object = GameObject::Create(name, parent);
    const int count = TierAnchorCount(country);
    std::vector<GameObject*> anchors;
    anchors.reserve(static_cast<std::size_t>(count));
    for (int tier = 0; tier < count; ++tier) {
        GameObject* anchor =
            GameObject::Create("Tier_" + std::to_string(tier), object->transform());
        if (tier > 0) {
            // Lit windows belong to the night; the day-and-night cycle switches them on.
            GameObject::Create(kNightLightName, anchor->transform())->SetActive(false);
            // The hook may be unset. If the anchor has no renderer afterwards, the fallback below
            // adds one tinted with `materialColor`; a renderer that is already there keeps its own
            // colour.
            if (s_buildTierModel) s_buildTierModel(country, tier, anchor->transform());
            // Each block tints its own buildings, so each anchor has a material of its own
            // (material() swaps a shared one for a copy).
            if (auto* renderer = anchor->GetComponent<MeshRenderer>())
                renderer->material();
            else
                anchor->AddComponent<MeshRenderer>()->material()->SetColor(materialColor);
        }
        // Every anchor starts hidden, so GetShownTier gives -1 until a tier is set.
        anchor->SetActive(false);
        anchors.push_back(anchor);
    }
    auto* block = object->AddComponent<BlockController>();
    block->_tierAnchor = std::move(anchors);
    // Needs `_tierAnchor` filled first. A block with only tier 0 has no renderer here and leaves
    // `_originColor` alone.
    if (const MeshRenderer* first = block->TierRenderer(1))
        block->_originColor = first->sharedMaterial()->color();
    return block;
}

// Undoes any move or turn of the anchors and hides them all. `_tier` is not changed, so it can
// differ from GetShownTier until the next SetTierImmediate.
void BlockController::InitTierAnchor() {
    for (GameObject* anchor : _tierAnchor) {
        anchor->transform()->SetLocalPosition(Vec3(0.0f));
        anchor->transform()->SetLocalRotation(Quat(1, 0, 0, 0));
        anchor->SetActive(false);
    }
}

void BlockController::InitTierAnchorForUI() {
    for (GameObject* anchor : _tierAnchor) {
        anchor->transform()->SetLocalPosition(Vec3(0.0f));
        anchor->transform()->SetLocalRotation(Quat(1, 0, 0, 0));
        // Hides the direct children too, night light included. SetTierImmediate switches only the
        // anchors, so a tier shown afterwards appears without them; SetOnOffLightObject can still
        // bring the light back.
        for (Transform* child : anchor->transform()->children())
            child->gameObject()->SetActive(false);
        anchor->SetActive(false);
    }
}

void BlockController::SetTierImmediate(int tier) {
    // The number is kept even when out of range. Tier 7 on a block with six anchors leaves `_tier`
    // at 7, matches no anchor below and hides them all, so GetShownTier gives -1.
    _tier = tier;
    if (tier < 0 || tier >= static_cast<int>(_tierAnchor.size())) {
        // Only a damaged snapshot or a testing shortcut asks for this; show no building
        // rather than a wrong one.
        Debug::LogWarning("BlockController: no building for tier " + std::to_string(tier) +
                          " (the block has " + std::to_string(_tierAnchor.size()) +
                          " tier anchors)");
    }
    for (std::size_t t = 0; t < _tierAnchor.size(); ++t)
        _tierAnchor[t]->SetActive(static_cast<int>(t) == tier);
}

int BlockController::GetShownTier() const {
    // Reads the anchors' own flags instead of `_tier`, so the answer holds even when the block's
    // parent is inactive.
    for (std::size_t t = 0; t < _tierAnchor.size(); ++t)
        if (_tierAnchor[t]->activeSelf()) return static_cast<int>(t);
    return -1;
}

GameObject* BlockController::GetTierAnchor(int tier) const {
    if (tier < 0 || tier >= static_cast<int>(_tierAnchor.size())) return nullptr;
    return _tierAnchor[static_cast<std::size_t>(tier)];
}

MeshRenderer* BlockController::TierRenderer(std::size_t tier) const {
    if (tier == 0 || tier >= _tierAnchor.size()) return nullptr;
    return _tierAnchor[tier]->GetComponent<MeshRenderer>();
}

void BlockController::SetBlockColor(const Color& blockColor) {
    for (std::size_t tier = 1; tier < _tierAnchor.size(); ++tier)
        if (MeshRenderer* renderer = TierRenderer(tier)) renderer->material()->SetColor(blockColor);
}

Color BlockController::GetBlockColor() const {
    const MeshRenderer* first = TierRenderer(1);
    // Tier 1 speaks for the whole block, as SetBlockColor paints all building tiers alike. Reading
    // through sharedMaterial() avoids making a copy just to look at a colour.
    return first && first->sharedMaterial() ? first->sharedMaterial()->color() : _originColor;
}

void BlockController::SetOnOffLightObject(bool isOn) {
    _isLightOn = isOn;
    // Hidden tiers are switched as well, so a later tier change shows the right light state
    // without another call.
    for (std::size_t tier = 1; tier < _tierAnchor.size(); ++tier)
        if (Transform* light = _tierAnchor[tier]->transform()->Find(kNightLightName))
            light->gameObject()->SetActive(isOn);
}

}  // namespace tg
