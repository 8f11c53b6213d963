// The HUD as a game starts: the progress readout with its preview building, the stock on the
// item buttons and the scene's bottom back-key handler.
#include <gtest/gtest.h>

#include <algorithm>

#include "HudFixture.h"
#include "app/AndroidBackButtonManager.h"
#include "board/BlockController.h"
#include "engine/render/LayerMask.h"
#include "engine/ui/Text.h"

namespace tg {
namespace {

using test::HudFixture;
using DifficultyState = Enums::DifficultyState;

// foundTier goes into the record before the scene starts, and shownTier is what the readout must
// make of it: 0 is raised to 1, and 12 against a landmark of 8 is cut to 8. maxText is the
// landmark with its slash, so it varies with country and difficulty.
struct ProgressCase {
    const char* name;
    Country country;
    DifficultyState difficulty;
    int foundTier;
    int shownTier;
    const char* maxText;
};

class HudProgressTest : public HudFixture, public ::testing::WithParamInterface<ProgressCase> {};
class HudStartTest : public HudFixture {};

TEST_P(HudProgressTest, ReadoutShowsTheFoundTierWithinOneAndTheLandmark) {
    const ProgressCase& c = GetParam();
    const auto country = static_cast<std::size_t>(c.country);
    // The country's enumerator doubles as the index into the record. The write comes before
    // StartScene because nothing below refreshes the HUD before the first expectations.
    Record()._countryFoundTier[country] = c.foundTier;
    StartScene(c.country, c.difficulty);
    EXPECT_EQ(hud->_nextTierText->text(), std::to_string(c.shownTier));
    EXPECT_EQ(hud->_maxTierText->text(), c.maxText);
    ASSERT_NE(hud->_buildingInfoBlock, nullptr);
    EXPECT_EQ(hud->_buildingInfoBlock->GetShownTier(), c.shownTier);
    // A later building found on the board moves the readout on, still within the landmark.
    hud->SetBuildingInfoButtonState(c.shownTier + 1);
    // Read after StartScene, so the value belongs to the country and difficulty of this case.
    const int landmark = PlaySceneUIController::LandmarkTier();
    // USA at Expert goes from 7 to 8, below its landmark of 12. Egypt at Normal already shows 8,
    // so asking for 9 must leave it at 8, and China at Master likewise stays at 15.
    EXPECT_EQ(hud->_buildingInfoBlock->GetShownTier(), std::min(c.shownTier + 1, landmark));
    EXPECT_EQ(hud->_nextTierText->text(), std::to_string(std::min(c.shownTier + 1, landmark)));
}

INSTANTIATE_TEST_SUITE_P(Countries, HudProgressTest,
                         ::testing::Values(ProgressCase{"NewCountryShowsTierOne", Country::Egypt,
                                                        DifficultyState::Normal, 0, 1, "/ 8"},
                                           ProgressCase{"FoundTierShown", Country::USA,
                                                        DifficultyState::Expert, 7, 7, "/ 12"},
                                           ProgressCase{"FoundAboveTheGoalIsKeptAtTheGoal",
                                                        Country::Egypt, DifficultyState::Normal, 12,
                                                        8, "/ 8"},
                                           ProgressCase{"ChinaAtMaster", Country::China,
                                                        DifficultyState::Master, 15, 15, "/ 15"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudStartTest, PreviewBuildingIsTheSelectedCountrysBlockOnTheUiLayerWithoutLights) {
    // The buildings the preview block was given, by country.
    std::vector<Country> made;
    // The hook is handed the anchor of each tier model it is called for, so the name of the
    // anchor's parent is what tells the preview's buildings from those of other blocks.
    BlockController::s_buildTierModel = [&](Country country, int, Transform* anchor) {
        if (anchor->parent()->gameObject()->name() == "BuildingInfoBlock") made.push_back(country);
    };
    // Slot 2 is China's. The 4 stored here is the tier whose anchor is looked up further down, so
    // the two numbers must change together.
    Record()._countryFoundTier[2] = 4;
    StartScene(Country::China, DifficultyState::Normal);
    // The hook is static and holds a reference to the local vector, so it is cleared before the
    // first ASSERT, which could leave the test early.
    BlockController::s_buildTierModel = nullptr;
    // Without this check an empty list would pass the next line, since a count of 0 equals a size
    // of 0.
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(std::count(made.begin(), made.end(), Country::China), std::ssize(made));

    BlockController* block = hud->_buildingInfoBlock;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->transform()->parent(), hud->_blockAnchor);
    EXPECT_EQ(block->transform()->localPosition(), Vec3(0.0f));
    EXPECT_EQ(block->transform()->localScale(), Vec3(1.0f));
    const int ui = LayerMask::NameToLayer("UI");
    // An explicit stack walks the whole tree under the block. The order of the visits doesn't
    // matter, as each object is tested by itself: a layer is set per object, so a single child
    // left behind would show up here.
    std::vector<const GameObject*> pending = {block->gameObject()};
    int visited = 0;
    while (!pending.empty()) {
        const GameObject* go = pending.back();
        pending.pop_back();
        ++visited;
        EXPECT_EQ(go->layer(), ui) << go->name() << " is drawn by the play camera";
        for (const Transform* child : go->transform()->children())
            pending.push_back(child->gameObject());
    }
    // The block itself plus its tier anchors already exceed the anchor count, so this fails if the
    // walk met a bare root and proved nothing about the buildings.
    EXPECT_GT(visited, BlockController::TierAnchorCount(Country::China));
    EXPECT_FALSE(block->GetIsLightOn());
    // The shown anchor carries no lit windows.
    const Transform* light =
        block->GetTierAnchor(4)->transform()->Find(BlockController::kNightLightName);
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->gameObject()->activeSelf());
    // The board's own blocks are never on the preview's layer.
    for (const BlockController* b : board->GetLendBlockList())
        EXPECT_NE(b->gameObject()->layer(), ui);
}

TEST_F(HudStartTest, ItemButtonsShowTheStockOfTheRecord) {
    // Four different counts, so a label wired to the wrong item can't pass by chance. They also
    // cover zero and numbers of one, two and three digits.
    Record()._undoItemCount = 0;
    Record()._cleanerItemCount = 12;
    Record()._clearLowTierItemCount = 1;
    Record()._magicStickItemCount = 305;
    StartScene();
    // The labels run in the order undo, cleaner, clear low tier, magic stick.
    EXPECT_EQ(hud->_itemCountText[0]->text(), "0");
    EXPECT_EQ(hud->_itemCountText[1]->text(), "12");
    EXPECT_EQ(hud->_itemCountText[2]->text(), "1");
    EXPECT_EQ(hud->_itemCountText[3]->text(), "305");
}

TEST_F(HudStartTest, TheHudHoldsTheOnlyBackKeyHandlerAtStart) {
    auto* back = AndroidBackButtonManager::GetSharedInstance();
    back->SetBackButtonEvent(BoundAction::FromFunction([] {}));  // left from another scene
    StartScene();
    // The handler planted above must be gone. A HUD that merely added its own would leave two
    // here, and the old one would come back into play once the HUD's was removed.
    ASSERT_EQ(back->handlers().size(), 1u);
    EXPECT_EQ(back->handlers()[0], BoundAction::Bind<&PlaySceneUIController::BackButtonEvent>(hud));
    EXPECT_EQ(PlaySceneUIController::_instance, hud);
}

}  // namespace
}  // namespace tg
