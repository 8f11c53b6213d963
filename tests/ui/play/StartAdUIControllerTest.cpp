// The start gift in a headless play scene: offered to a fresh game when the country's found
// tier is above 5, at that tier capped below the landmark, and yes puts one building of that
// tier on the board as an undo state.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlaySceneFixture.h"
#include "app/LocalizationManager.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "ui/play/StartAdUIController.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;
using test::Tiers;

// Sets up the saved record and the stored game, starts Egypt's scene with the gift panel in it,
// and compares the board before and after an answer. Start has to run before Open, since it
// creates the panel that Open reads; the found tier, the difficulty and a resumed game are its
// inputs. One test walks a table of those inputs and checks whether and what the panel offers. The
// other presses each button and counts tiers and undo states on the board.
class StartAdUIControllerTest : public test::PlaySceneFixture {
protected:
    // The play scene with the panel and the texts, started on the selection.
    void Start(int foundTier, DifficultyState difficulty, bool resumed) {
        GameData::SetIsTutorialClear(true);
        Record()._countryFoundTier[0] = foundTier;
        // The record stays at Master even when a case plays Normal or Expert, so the expected cap
        // follows the difficulty being played.
        Record()._countryDifficulty[0] = DifficultyState::Master;
        Prev() = PrevData{};
        if (resumed) {
            // Two stored boards with one score each make this a game in progress: one tier 1
            // block, then two.
            Tiers a(16, 0), b(16, 0);
            a[0] = b[0] = b[1] = 1;
            Prev()._prevRideIndexList = {a, b};
            Prev()._prevScoreList = {0, 0};
        }
        // The manager comes first because the next line already goes through _instance.
        GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        LocalizationManager::_instance->LoadStartLanguage();
        panel = StartAdUIController::Create(UiKit::MakeCanvas("PanelUI", 10)->transform());
        StartScene(Country::Egypt, difficulty);
    }
    bool Open() const { return panel->gameObject()->activeInHierarchy(); }
    int Count(int tier) const {
        const Tiers t = Read();
        return static_cast<int>(std::count(t.begin(), t.end(), tier));
    }
    StartAdUIController* panel = nullptr;
};

TEST_F(StartAdUIControllerTest, AFreshGameIsOfferedItsFoundTierBelowTheLandmarkHalfASecondIn) {
    struct Case {
        int foundTier;
        DifficultyState difficulty;  // Egypt's landmarks: Normal 8, Expert 11, Master 13
        bool resumed;
        // The smaller of the found tier and the landmark less one: 9 on Normal gives min(9, 8 - 1)
        // = 7, while 5 is not above the threshold and gives 0.
        int offered;  // 0: none
    } cases[] = {
        {5, DifficultyState::Normal, false, 0},   {6, DifficultyState::Normal, false, 6},
        {9, DifficultyState::Normal, false, 7},   {12, DifficultyState::Expert, false, 10},
        {12, DifficultyState::Master, false, 12}, {9, DifficultyState::Normal, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foundTier);
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        SCOPED_TRACE(c.resumed);
        SceneManager::LoadScene("Test");
        Start(c.foundTier, c.difficulty, c.resumed);
        // Checks at 0.4 s and 0.6 s bracket the half second delay.
        RunFor(0.4);
        EXPECT_FALSE(Open());
        RunFor(0.2);
        EXPECT_EQ(Open(), c.offered > 0);
        // With no offer there is no preview or text to check.
        if (!c.offered) continue;
        EXPECT_EQ(panel->_selectedTier, c.offered);
        ASSERT_NE(panel->_buildingInfoBlock, nullptr);
        EXPECT_EQ(panel->_buildingInfoBlock->GetTier(), c.offered) << "the preview shows it";
        const std::string name =
            LocalizationManager::_instance->GetBuildingName(Country::Egypt, c.offered);
        EXPECT_NE(panel->_contentsText->text().find(name), std::string::npos);
        EXPECT_NE(panel->_contentsText->text().find(std::to_string(c.offered)), std::string::npos);
        EXPECT_EQ(panel->_contentsText->text().find_first_of("*@"), std::string::npos);
    }
}

TEST_F(StartAdUIControllerTest, YesPlacesTheOfferedTierAtOnceAsAnUndoStateAndNoPlacesNothing) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        SceneManager::LoadScene("Test");
        Start(12, DifficultyState::Expert, false);
        RunFor(0.6);
        ASSERT_TRUE(Open());
        const Tiers before = Read();
        const int states = board->GetPrevStateCount();
        (yes ? panel->_yesButton : panel->_noButton)->onClick().Invoke();
        RunFor(0.5);
        EXPECT_FALSE(Open());
        // Found tier 12 on Expert is capped at 11 - 1 = 10, a tier the deal does not produce.
        EXPECT_EQ(Count(10), yes ? 1 : 0);
        // Dealt blocks are tier 1 or 2, so their count must equal the 16 cells less those empty
        // before the press.
        EXPECT_EQ(Count(1) + Count(2),
                  static_cast<int>(16 - std::count(before.begin(), before.end(), 0)))
            << "the dealt blocks stay";
        EXPECT_EQ(board->GetPrevStateCount(), states + (yes ? 1 : 0));
    }
}

}  // namespace
}  // namespace tg
