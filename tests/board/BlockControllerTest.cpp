/*
 * Builds blocks and checks how the stored tier, the anchors that are switched on, the tint and the
 * night lights behave together. An anchor's index is its tier: 0 is the empty look, and the others
 * carry a building with its light. The tier number and the picture can change at different
 * moments, so the tests read both. Two tests set the static s_buildTierModel, which CreateBlock
 * calls for the building tiers; as all blocks share it, they unset it again once their blocks are
 * made.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/BlockController.h"
#include "engine/core/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "support/BoardFixture.h"

namespace tg {
namespace {

class BlockControllerTest : public test::BoardFixture {
protected:
    BlockController* Make(Country country = Country::Egypt, Color color = Color::White()) {
        return BlockController::CreateBlock("Block", nullptr, country, color);
    }
    // Collects every anchor that is on, in rising order, so a comparison with a one-element list
    // also proves that no second building is showing.
    static std::vector<int> ActiveAnchors(const BlockController* block) {
        std::vector<int> out;
        for (std::size_t t = 0; t < block->_tierAnchor.size(); ++t)
            if (block->_tierAnchor[t]->activeSelf()) out.push_back(static_cast<int>(t));
        return out;
    }
    // Gives null when the anchor has no light. The anchor itself must exist: GetTierAnchor returns
    // null outside the range and the result is used unchecked here.
    static GameObject* Light(const BlockController* block, int tier) {
        Transform* t = block->GetTierAnchor(tier)->transform()->Find("NIGHT_LIGHT");
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(BlockControllerTest, EachCountryHasAnAnchorPerTierUpToItsHighestLandmark) {
    // The counts include tier 0, so Egypt's 14 anchors stand for tiers 0 to 13.
    const std::pair<Country, int> cases[] = {
        {Country::Egypt, 14}, {Country::USA, 15}, {Country::China, 16}};
    for (auto [country, anchors] : cases) {
        BlockController* block = Make(country);
        EXPECT_EQ(block->_tierAnchor.size(), static_cast<std::size_t>(anchors));
        EXPECT_EQ(Light(block, 0), nullptr) << "the empty look has no lights";
        for (int t = 1; t < anchors; ++t) EXPECT_NE(Light(block, t), nullptr) << t;
        // The first index past the end and the one before the start both give null instead of
        // reading outside the list.
        EXPECT_EQ(block->GetTierAnchor(anchors), nullptr);
        EXPECT_EQ(block->GetTierAnchor(-1), nullptr);
    }
}

TEST_F(BlockControllerTest, SetTierChangesTheModelAndApplyTierThePicture) {
    BlockController* block = Make();
    block->SetTierImmediate(2);
    // From here until ApplyTier the block's tier is 5 while its picture is still 2;
    // SetTierImmediate above changed both at once.
    block->SetTier(5);
    EXPECT_EQ(block->GetTier(), 5);
    EXPECT_EQ(ActiveAnchors(block), std::vector<int>{2}) << "the old building stays until shown";
    block->ApplyTier();
    EXPECT_EQ(ActiveAnchors(block), std::vector<int>{5});
    EXPECT_EQ(block->GetShownTier(), 5);
}

TEST_F(BlockControllerTest, TierZeroShowsOnlyTheEmptyLook) {
    BlockController* block = Make();
    // Shows a building first, so that going to 0 has something to take away.
    block->SetTierImmediate(7);
    block->SetTierImmediate(0);
    EXPECT_EQ(ActiveAnchors(block), std::vector<int>{0});
}

TEST_F(BlockControllerTest, ATierWithoutAnchorShowsNothingAndSaysSo) {
    BlockController* block = Make();
    block->SetTierImmediate(3);
    // Far beyond Egypt's last tier, 13. The number is stored all the same, the building of tier 3
    // goes, and nothing takes its place.
    block->SetTierImmediate(40);
    EXPECT_EQ(block->GetTier(), 40);
    EXPECT_TRUE(ActiveAnchors(block).empty());
    EXPECT_TRUE(Debug::RecentContains("no building for tier 40"));
}

TEST_F(BlockControllerTest, TintIsUndoneExactlyAndStaysOnItsOwnBlock) {
    // Most of these parts have no exact binary value, so undoing a tint by arithmetic could miss
    // them slightly; the exact comparison below asks for the very colour the block began with.
    const Color origin{0.8f, 0.6f, 0.4f, 1.0f};
    BlockController* a = Make(Country::Egypt, origin);
    // Made with the same colour, so a tint that leaked through anything the two blocks share would
    // show here.
    BlockController* b = Make(Country::Egypt, origin);
    a->SetBlockColor(Constants::_tileDisabledColor);
    EXPECT_EQ(a->GetBlockColor(), Constants::_tileDisabledColor);
    EXPECT_EQ(b->GetBlockColor(), origin);
    a->SetBlockOriginColor();
    EXPECT_EQ(a->GetBlockColor(), origin);
}

TEST_F(BlockControllerTest, NightLightsSwitchOnEveryBuildingAndNeverTouchTheEmptyLook) {
    BlockController* block = Make();
    // Has the name of a light but hangs under the empty look. It starts active and must stay so
    // even in the round that switches the lights off, which rules out a search by name over the
    // whole block.
    GameObject* stray = GameObject::Create("NIGHT_LIGHT", block->GetTierAnchor(0)->transform());
    for (bool on : {true, false, true}) {
        block->SetOnOffLightObject(on);
        EXPECT_EQ(block->GetIsLightOn(), on);
        for (std::size_t t = 1; t < block->_tierAnchor.size(); ++t)
            EXPECT_EQ(Light(block, static_cast<int>(t))->activeSelf(), on) << t;
        EXPECT_TRUE(stray->activeSelf());
    }
}

TEST_F(BlockControllerTest, InitTierAnchorResetsPosesAndForUIAlsoSwitchesAttachmentsOff) {
    for (bool forUI : {false, true}) {
        BlockController* block = Make();
        block->SetOnOffLightObject(true);
        for (GameObject* anchor : block->_tierAnchor) {
            // Switches on, moves and turns every anchor first, so each part of the reset has
            // something to undo.
            anchor->SetActive(true);
            anchor->transform()->SetLocalPosition(Vec3(1, 2, 3));
            anchor->transform()->SetLocalEulerAngles(Vec3(0, 90, 0));
        }
        forUI ? block->InitTierAnchorForUI() : block->InitTierAnchor();
        for (std::size_t t = 0; t < block->_tierAnchor.size(); ++t) {
            Transform* anchor = block->_tierAnchor[t]->transform();
            EXPECT_FALSE(anchor->gameObject()->activeSelf());
            EXPECT_EQ(anchor->localPosition(), Vec3(0.0f));
            // The real part comes first, so this is the identity: no rotation.
            EXPECT_EQ(anchor->localRotation(), Quat(1, 0, 0, 0));
            if (t > 0) {
                // The lights were switched on above: the plain reset leaves them on, the one for
                // the UI switches them off. activeSelf reads the light's own flag, so it can be
                // checked although the anchor above it is off.
                EXPECT_EQ(Light(block, static_cast<int>(t))->activeSelf(), !forUI);
            }
        }
    }
}

TEST_F(BlockControllerTest, TheContentHookBuildsEveryTierUnderItsAnchor) {
    std::vector<std::pair<int, Transform*>> calls;
    // Notes each tier and anchor it is given and adds a child, so the test can check both the
    // order of the calls and where the model ends up.
    BlockController::s_buildTierModel = [&](Country country, int tier, Transform* anchor) {
        EXPECT_EQ(country, Country::USA);
        calls.emplace_back(tier, anchor);
        GameObject::Create("Building", anchor);
    };
    BlockController* block = Make(Country::USA);
    // The function refers to locals of this test and must not outlive it. Unsetting it here also
    // gives the plain block below no models.
    BlockController::s_buildTierModel = nullptr;

    // The empty look gets no model: with 15 anchors for the USA there are 14 calls, for tiers 1 to
    // 14 in that order.
    ASSERT_EQ(calls.size(), block->_tierAnchor.size() - 1);
    for (std::size_t k = 0; k < calls.size(); ++k) {
        EXPECT_EQ(calls[k].first, static_cast<int>(k) + 1);
        EXPECT_EQ(calls[k].second, block->GetTierAnchor(calls[k].first)->transform());
        EXPECT_NE(calls[k].second->Find("Building"), nullptr);
    }
    // Unset, a block's building anchors hold only their lights.
    BlockController* plain = Make();
    EXPECT_EQ(plain->GetTierAnchor(3)->transform()->childCount(), 1);
}

TEST_F(BlockControllerTest, TintingSetsTheMaterialOfEveryBuildingOfThatBlockOnly) {
    // The content hook lets every building of every block draw with one shared material.
    const Color sandstone{0.9f, 0.7f, 0.5f, 1.0f};
    const auto shared = Material::Create(ShaderKind::Lit, sandstone, "Building");
    BlockController::s_buildTierModel = [&](Country, int, Transform* anchor) {
        anchor->gameObject()->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    };
    BlockController* a = Make();
    BlockController* b = Make();
    BlockController::s_buildTierModel = nullptr;
    // Starts at tier 1 because the empty look has no renderer here, and asking it for a material
    // would go through a null pointer.
    auto colours = [](const BlockController* block) {
        std::vector<Color> out;
        for (std::size_t t = 1; t < block->_tierAnchor.size(); ++t)
            out.push_back(block->_tierAnchor[t]->GetComponent<MeshRenderer>()->material()->color());
        return out;
    };
    // One entry per building, 13 for Egypt, to compare with the lists read from the blocks.
    const std::vector<Color> untinted(a->_tierAnchor.size() - 1, sandstone);
    // Make was called with its default white, so sandstone can only have come from the material
    // that the hook set.
    EXPECT_EQ(a->GetOriginColor(), sandstone) << "read from the material";

    // All buildings of both blocks began with one material. The tint must reach each building of
    // this block, while the other block and the shared material keep their colour.
    a->SetBlockColor(Constants::_tileDisabledColor);
    EXPECT_EQ(colours(a), std::vector<Color>(untinted.size(), Constants::_tileDisabledColor));
    EXPECT_EQ(colours(b), untinted);
    EXPECT_EQ(shared->color(), sandstone) << "the shared material stays as it was";
    EXPECT_EQ(a->GetTierAnchor(0)->GetComponent<MeshRenderer>(), nullptr) << "the empty look";
    a->SetBlockOriginColor();
    EXPECT_EQ(colours(a), untinted);

    // Without a hook the anchors still get materials of the colour asked for.
    BlockController* plain = Make(Country::Egypt, sandstone);
    plain->SetBlockColor(Constants::_tileDisabledColor);
    // The length taken from the first block fits here too, since both are Egyptian and have the
    // same number of buildings.
    EXPECT_EQ(colours(plain), std::vector<Color>(untinted.size(), Constants::_tileDisabledColor));
}

}  // namespace
}  // namespace tg
