#pragma once
// BlockController: one building block. It holds a model tier and shows the building of a tier
// by switching on one of its tier anchors (a child object per tier). The model tier and the
// picture are apart: SetTier changes only the number, ApplyTier/SetTierImmediate the picture,
// so a slide can change tiers at once and show them when the block lands.
//
// The same component serves the board and the preview buildings of the screens.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "model/Country.h"

namespace tg {

class MeshRenderer;
class TileController;

class BlockController : public Component {
public:
    using Country = tg::Country;
    // Puts the building of (country, tier) under `anchor`; the anchor already holds the
    // "NIGHT_LIGHT" child for the building's lit windows.
    using BuildTierModel = std::function<void(Country country, int tier, Transform* anchor)>;

    // Set by the content layer to give each tier anchor its building; unset, anchors stay
    // without a building (the board works the same).
    static inline BuildTierModel s_buildTierModel;
    // Name of the child of each building anchor that holds its night lighting.
    static inline const std::string kNightLightName = "NIGHT_LIGHT";

    // A block as a country's block template makes it: an object `name` under `parent` with
    // one anchor per tier up to the country's highest landmark tier (anchor 0 is the empty
    // look), every anchor from 1 on with a "NIGHT_LIGHT" child and a renderer with a material
    // of its own; an anchor the content hook leaves without one gets one of `materialColor`.
    static BlockController* CreateBlock(const std::string& name, Transform* parent, Country country,
                                        Color materialColor = Color::White());
    // Anchors of a block of `country`: its highest landmark tier plus one. Needs the landmark
    // table (Constants::InitConstant).
    static int TierAnchorCount(Country country);

    // Entry t holds the building of tier t; entry 0 is the look of tier 0 (pooled, consumed).
    std::vector<GameObject*> _tierAnchor;
    // The model tier; 0 means no building.
    int _tier = 0;
    // The tile the block was last put on, and the tile it moves to in the current swipe.
    TileController* _tile = nullptr;
    TileController* _targetTile = nullptr;

    // Every anchor: local position zero, identity rotation, switched off.
    void InitTierAnchor();
    // The same, and every child of each anchor switched off too, so a preview shows the
    // building without its lights and attachments.
    void InitTierAnchorForUI();

    // Sets the tier and shows its anchor alone. A tier with no anchor shows nothing.
    void SetTierImmediate(int tier);
    void SetTier(int tier) { _tier = tier; }
    void ApplyTier() { SetTierImmediate(_tier); }
    int GetTier() const { return _tier; }
    // The tier whose anchor is switched on, -1 when none is (what the player sees).
    int GetShownTier() const;

    void SetIsMerged(bool isMerge) { _isMerged = isMerge; }
    bool GetIsMerged() const { return _isMerged; }

    // Anchor `tier`, or null outside the anchors.
    GameObject* GetTierAnchor(int tier) const;

    // Sets "_Color" of the material of every anchor from 1 on (the buildings). Materials are
    // per block, so tinting one block never changes another.
    void SetBlockColor(const Color& blockColor);
    // Gives the buildings back the colour anchor 1's material had when the block was made.
    void SetBlockOriginColor() { SetBlockColor(_originColor); }
    // The colour the buildings are drawn with: anchor 1's "_Color".
    Color GetBlockColor() const;
    const Color& GetOriginColor() const { return _originColor; }

    // Kept for the item highlight, which calls it when targeting starts and ends; blocks show
    // no tier text.
    void SetOnOffTierText(bool /*isOn*/) {}
    // Switches the "NIGHT_LIGHT" child of every building anchor on or off.
    void SetOnOffLightObject(bool isOn);
    bool GetIsLightOn() const { return _isLightOn; }

private:
    bool _isMerged = false;
    // The building material of a tier anchor, or null (anchor 0, a tier without anchor).
    MeshRenderer* TierRenderer(std::size_t tier) const;

    // Untinted colour, read from anchor 1's material when the block is made.
    Color _originColor = Color::White();
    bool _isLightOn = false;
};

}  // namespace tg
