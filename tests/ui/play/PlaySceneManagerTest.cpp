// The play-scene driver in a headless scene: drags on the input surface become swipes, the end
// of a game is settled, and a new game is prepared.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "model/Constants.h"
#include "model/GameData.h"

namespace tg {
namespace {

using test::Tiers;
using DifficultyState = Enums::DifficultyState;

// Full-board layouts written as rows from the top (j = 3) down, columns i = 0..3.
Tiers FromRows(const std::vector<std::vector<int>>& topDown) {
    Tiers t(16, 0);
    // Snapshots run column by column, i * 4 + j, and row r from the top is j = 3 - r. So
    // topDown[0][2] lands at 2 * 4 + 3 = 11.
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 4; ++i) t[static_cast<std::size_t>(i * 4 + (3 - r))] = topDown[r][i];
    return t;
}

// One block on an empty board.
Tiers Single(int i, int j, int tier) {
    Tiers t(16, 0);
    t[static_cast<std::size_t>(i * 4 + j)] = tier;
    return t;
}

using test::Index;

int CountLines(const std::string& fragment) {
    // Looks at the last 1000 lines at most and counts lines, so a fragment found twice in one line
    // adds 1.
    const auto lines = Debug::RecentLines(1000);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

class PlaySceneManagerTest : public test::PlaySceneFixture {
protected:
    // Where the tier-5 block of Single(1, 1, 5) ended, as a snapshot index.
    int WhereIsFive() const {
        // Gives 16 when no 5 is on the board, an index that equals no tile, so a lost block fails
        // the comparison instead of passing.
        const Tiers t = Read();
        return static_cast<int>(std::find(t.begin(), t.end(), 5) - t.begin());
    }
};

// --- Scene start ---------------------------------------------------------------------------------

TEST_F(PlaySceneManagerTest, TheSceneBuildsAFourByFourBoardAndDealsOrResumes) {
    StartScene();
    EXPECT_EQ(PlaySceneManager::_instance, driver);
    ASSERT_EQ(board->_mapSize, 4);
    const Tiers dealt = Read();
    EXPECT_EQ(std::count(dealt.begin(), dealt.end(), 1), 2);
    EXPECT_EQ(board->GetPrevStateCount(), 1);
    EXPECT_TRUE(driver->_isInputEnable);
    EXPECT_FALSE(driver->_isZoomIn);

    // The next start of the scene finds the game where it was.
    SceneManager::LoadScene("Test");
    EXPECT_EQ(PlaySceneManager::_instance, nullptr);
    StartScene();
    // Equal boards and a count still at 1 mean the snapshot was read back and no new deal was
    // saved on top.
    EXPECT_EQ(Read(), dealt);
    EXPECT_EQ(board->GetPrevStateCount(), 1);
}

// --- Swipes from drags ---------------------------------------------------------------------------

TEST_F(PlaySceneManagerTest, DragsBecomeSwipesByTheDiagonalOfTheFirstMoveBeyondFiftyPixels) {
    // Each drag is made with a lone tier-5 block at (1, 1), so where it ends names the direction:
    // Upper leads to j = 3, Lower to j = 0, Left to i = 0 and Right to i = 3. Ending at (1, 1)
    // means no swipe.
    struct Case {
        const char* name;
        // Distance from the press opens the way and the latest movement picks the direction. (-30,
        // 40) is exactly 50 away and does not count. In the next row (40, 30) is 50 too, then (38,
        // 40) is about 55 away and moved by (-2, 10), up-left, hence Upper. In the last row (60,
        // 0) is far enough but has no vertical part, and (80, -10) moved by (20, -10), hence
        // Lower.
        std::vector<Vec2> offsets;  // pointer positions relative to the press
        int endsAt;                 // where the tier-5 block from (1, 1) ends
    } cases[] = {
        {"up-left is Upper", {{-20, 20}, {-40, 40}, {-60, 60}}, Index(1, 3)},
        {"down-left is Left", {{-20, -20}, {-40, -40}, {-60, -60}}, Index(0, 1)},
        {"up-right is Right", {{20, 20}, {40, 40}, {60, 60}}, Index(3, 1)},
        {"down-right is Lower", {{20, -20}, {40, -40}, {60, -60}}, Index(1, 0)},
        {"50 pixels exactly never swipes", {{-30, 40}, {-40, 30}, {-30, 40}}, Index(1, 1)},
        {"the first event beyond 50 pixels decides by its own movement",
         {{40, 0}, {40, 30}, {38, 40}},
         Index(1, 3)},
        {"a horizontal drag makes no swipe", {{20, 0}, {60, 0}, {100, 0}, {140, 0}}, Index(1, 1)},
        {"a vertical drag makes no swipe", {{0, -20}, {0, -60}, {0, -100}}, Index(1, 1)},
        {"an axis-aligned event passes and the next diagonal one swipes",
         {{60, 0}, {80, -10}},
         Index(1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadScene("Test");
        // The snapshots of the case before have to go before StoreGame and StartScene, because
        // StartScene resumes from the list as it stands.
        Prev() = PrevData{};
        StoreGame(Single(1, 1, 5));
        StartScene();
        std::vector<Vec2> moves;
        for (const Vec2& o : c.offsets) moves.push_back(Centre() + o);
        Drag(Centre(), moves);
        Settle();
        EXPECT_EQ(WhereIsFive(), c.endsAt);
        const bool swiped = c.endsAt != Index(1, 1);
        EXPECT_EQ(board->GetPrevStateCount(), swiped ? 2 : 1) << "one snapshot per swipe";
        EXPECT_TRUE(driver->_isInputEnable);
        EXPECT_FALSE(driver->_isSwipeStart);
    }
}

TEST_F(PlaySceneManagerTest, OnePressMakesOneSwipeEvenWhenItGoesOnAfterTheBoardSettled) {
    StoreGame(Single(1, 1, 5));
    StartScene();
    Input::FeedPointerDown(Centre());
    Frames(1);
    for (int k = 1; k <= 4; ++k) {
        Input::FeedPointerMove(Centre() + Vec2(20.0f * k, 20.0f * k));
        Frames(1);
    }
    Settle();  // still held: input is back on, the press has had its swipe
    ASSERT_TRUE(driver->_isInputEnable);
    EXPECT_EQ(WhereIsFive(), Index(3, 1));
    // Back past the start to (-160, -160), well over 50 pixels on the far side, so it is the
    // one-swipe rule that holds a Left swipe back.
    for (int k = 1; k <= 8; ++k) {
        Input::FeedPointerMove(Centre() + Vec2(80.0f - 30.0f * k, 80.0f - 30.0f * k));
        Frames(1);
    }
    Input::FeedPointerUp(Centre());
    Settle();
    EXPECT_EQ(WhereIsFive(), Index(3, 1)) << "the way back made no Left swipe";
    EXPECT_EQ(board->GetPrevStateCount(), 2);
}

TEST_F(PlaySceneManagerTest, APressWhileInputIsOffIsIgnoredEvenAfterInputReturns) {
    StoreGame(Single(1, 1, 5));
    StartScene();
    // Off for the press, on again before the moves: the press was not taken as a swipe start, and
    // the moves up to (100, 100) must not make it one afterwards.
    driver->SetOnOffInput(false);
    Input::FeedPointerDown(Centre());
    Frames(1);
    EXPECT_FALSE(driver->_isSwipeStart);
    driver->SetOnOffInput(true);
    for (int k = 1; k <= 5; ++k) {
        Input::FeedPointerMove(Centre() + Vec2(20.0f * k, 20.0f * k));
        Frames(1);
    }
    Input::FeedPointerUp(Centre());
    Settle();
    EXPECT_EQ(WhereIsFive(), Index(1, 1));

    // The next press swipes as usual.
    DragBy({20, 20});
    Settle();
    EXPECT_EQ(WhereIsFive(), Index(3, 1));
}

TEST_F(PlaySceneManagerTest, NoSwipeWhileAnItemWaitsForItsTargetOrUnderAnOpenPanel) {
    StoreGame(Single(1, 1, 5));
    StartScene();
    // Each targeting mode is tried with a drag that would otherwise swipe Right; one Settle for
    // both is enough, as neither may move the block.
    driver->SetOnOffEvolveMode(true);
    DragBy({20, 20});
    driver->SetOnOffEvolveMode(false);
    driver->SetOnOffDestroyMode(true);
    DragBy({20, 20});
    driver->SetOnOffDestroyMode(false);
    Settle();
    EXPECT_EQ(WhereIsFive(), Index(1, 1));

    // Any screen above the input surface takes the pointer.
    GameObject* panelCanvas = GameObject::CreateUI("PanelCanvas");
    // Sorting order 10 puts the panel above the input surface, and a fully transparent image still
    // catches the pointer. The same drag works once the panel is inactive, which shows the panel
    // was the cause.
    panelCanvas->AddComponent<Canvas>()->SetSortingOrder(10);
    GameObject* panel = GameObject::CreateUI("Panel", panelCanvas->transform());
    panel->rectTransform()->FillParent();
    panel->AddComponent<Image>()->SetColor(Color::Clear());
    DragBy({20, 20});
    Settle();
    EXPECT_EQ(WhereIsFive(), Index(1, 1));
    panel->SetActive(false);
    DragBy({20, 20});
    Settle();
    EXPECT_EQ(WhereIsFive(), Index(3, 1));
}

TEST_F(PlaySceneManagerTest, InputStaysOffUntilTheSpawnOfTheSwipe) {
    StoreGame(Single(1, 1, 5));
    StartScene();
    // Called directly, without a pointer, so that the times below count from the swipe itself: off
    // at 0.1 s, on again with the new block by 0.2 s.
    driver->ProcessSwipe(Direction::Right);
    EXPECT_FALSE(driver->_isInputEnable);
    RunFor(0.1);
    EXPECT_FALSE(driver->_isInputEnable);
    EXPECT_EQ(board->GetLendBlockList().size(), 1u) << "nothing spawned yet";
    RunFor(0.1);
    EXPECT_TRUE(driver->_isInputEnable);
    EXPECT_EQ(board->GetLendBlockList().size(), 2u);
    EXPECT_EQ(board->GetPrevStateCount(), 2);
    EXPECT_EQ(board->GetMoveCount(), 0);
    ExpectSettled(board);
}

// --- Dead ends
// -------------------------------------------------------------------------------------

TEST_F(PlaySceneManagerTest, OnlyAFullBoardWithoutAnyMoveIsADeadEnd) {
    // All three boards are full, and the swipe tried cannot move any of them. In the second, the
    // 3s lie one above the other in column 2, so Left finds nothing though Upper or Lower would
    // merge them. In the third, tier 8 is Egypt's landmark at Normal and a pair of them does not
    // merge, so the board is stuck.
    struct Case {
        const char* name;
        Tiers tiers;
        Direction swipe;
        bool stuck;
    } cases[] = {
        {"no two neighbours alike",
         FromRows({{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}}), Direction::Left, true},
        {"a pair in a column keeps it alive",
         FromRows({{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 3, 2}, {2, 1, 3, 1}}), Direction::Left,
         false},
        {"landmark neighbours are no move",
         FromRows({{8, 2, 1, 2}, {8, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}}), Direction::Right,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadScene("Test");
        // The log outlives the scene, so an earlier case's line would otherwise count for this
        // one.
        Debug::ClearRecent();
        Prev() = PrevData{};
        StoreGame(c.tiers);
        StartScene();
        // A landmark on the board means the win was seen already; the dead end is what counts.
        DragBy(c.swipe == Direction::Left ? Vec2(-20, -20) : Vec2(20, 20));
        Settle();
        EXPECT_EQ(Read(), c.tiers) << "nothing moved";
        EXPECT_EQ(board->GetPrevStateCount(), 1) << "and nothing was saved";
        EXPECT_TRUE(driver->_isInputEnable);
        EXPECT_EQ(Debug::RecentContains("PlaySceneManager: no more move"), c.stuck);
    }
}

// --- Winning
// ---------------------------------------------------------------------------------------

TEST_F(PlaySceneManagerTest, BuildingTheLandmarkRecordsProgressAndPlaysTheWinOnce) {
    using D = DifficultyState;
    // before and after hold one difficulty for each country, in the order Egypt, USA, China. A win
    // at the open difficulty moves its country one step along Normal, Expert, Master, AllClear,
    // and turns a next country from None to Normal. clearAction is expected just where the record
    // changed, snapshotsKept just at Master.
    struct Case {
        const char* name;
        Country country;
        D difficulty;
        std::vector<D> before, after;
        bool clearAction;
        bool snapshotsKept;
    } cases[] = {
        {"Normal in Egypt opens the USA",
         Country::Egypt,
         D::Normal,
         {D::Normal, D::None, D::None},
         {D::Expert, D::Normal, D::None},
         true,
         false},
        {"Normal in China opens no further country",
         Country::China,
         D::Normal,
         {D::AllClear, D::AllClear, D::Normal},
         {D::AllClear, D::AllClear, D::Expert},
         true,
         false},
        {"Expert in the USA opens China",
         Country::USA,
         D::Expert,
         {D::AllClear, D::Expert, D::None},
         {D::AllClear, D::Master, D::Normal},
         true,
         false},
        {"an open next country stays as it is",
         Country::Egypt,
         D::Expert,
         {D::Expert, D::Master, D::None},
         {D::Master, D::Master, D::None},
         true,
         false},
        {"Normal again where Master is open changes nothing",
         Country::Egypt,
         D::Normal,
         {D::Master, D::Normal, D::None},
         {D::Master, D::Normal, D::None},
         false,
         false},
        {"Master keeps the board to play on",
         Country::Egypt,
         D::Master,
         {D::Master, D::Normal, D::None},
         {D::AllClear, D::Normal, D::None},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadScene("Test");
        Debug::ClearRecent();
        // A flag left set by the case before would hide a win that fails to set it, and would
        // break the case that expects false.
        GameData::SetIsClearAction(false);
        Prev() = PrevData{};
        Record()._countryDifficulty = c.before;
        Record()._selectedCountry = c.country;
        Record()._selectedDifficulty = c.difficulty;
        const int landmark = Constants::GetCountryLandmarkTier(c.country, c.difficulty);
        // The record stands one tier short of the landmark, as does the pair below: in Egypt at
        // Normal the landmark is 8 and both are 7.
        Record()._countryFoundTier[static_cast<std::size_t>(c.country)] = landmark - 1;
        Tiers tiers(16, 0);
        tiers[Index(0, 0)] = tiers[Index(1, 0)] = landmark - 1;
        StoreGame(tiers);
        StartScene(c.country, c.difficulty);

        DragBy({-20, -20});  // Left: the pair merges into the landmark at (0, 0)
        Settle();
        ASSERT_EQ(Read()[Index(0, 0)], landmark);
        EXPECT_EQ(Record()._countryDifficulty, c.after);
        EXPECT_EQ(GameData::GetIsClearAction(), c.clearAction);
        EXPECT_EQ(Prev()._prevRideIndexList.empty(), !c.snapshotsKept);
        // At Master the game can go on, so the newest snapshot must equal the board as it stands;
        // elsewhere the list is emptied, so a finished game cannot be resumed.
        if (c.snapshotsKept) {
            const auto& last = Prev()._prevRideIndexList.back();
            EXPECT_EQ(Tiers(last.begin(), last.end()), Read());
        }
        EXPECT_TRUE(driver->_isZoomIn);
        EXPECT_FALSE(driver->_isInputEnable) << "the result panel decides how play goes on";
        EXPECT_EQ(CountLines("the landmark stands"), 1);

        // No swipe during the win; the result panel comes 3 seconds after the landmark.
        const Tiers won = Read();
        DragBy({20, 20});
        // Settle's 0.7 s and these 2.0 s come to about 2.7 s, short of the panel's 3 s; the
        // further 1.0 s below goes past it.
        RunFor(2.0);
        EXPECT_EQ(Read(), won);
        EXPECT_FALSE(Debug::RecentContains("the result panel opens"));
        RunFor(1.0);
        EXPECT_TRUE(Debug::RecentContains("the result panel opens"));
        EXPECT_EQ(CountLines("the landmark stands"), 1);
    }
}

TEST_F(PlaySceneManagerTest, AMasterWinResumesWithoutASecondWinUntilANewGame) {
    Record()._countryDifficulty = {DifficultyState::Master, DifficultyState::None,
                                   DifficultyState::None};
    Record()._countryFoundTier[0] = 12;
    Tiers tiers(16, 0);
    tiers[Index(0, 0)] = tiers[Index(1, 0)] = 12;
    StoreGame(tiers);
    StartScene(Country::Egypt, DifficultyState::Master);
    DragBy({-20, -20});
    RunFor(3.5);
    ASSERT_TRUE(driver->_isZoomIn);
    ASSERT_EQ(CountLines("the landmark stands"), 1);

    // The program starts again: the board comes back with its landmark, and no win plays.
    SceneManager::LoadScene("Test");
    StartScene(Country::Egypt, DifficultyState::Master);
    EXPECT_EQ(Read()[Index(0, 0)], 13);
    // The flag comes back set with the landmark on the board, while input is on: in a resumed game
    // it marks the win as already seen and does not stop play.
    EXPECT_TRUE(driver->_isZoomIn);
    EXPECT_TRUE(driver->_isInputEnable);
    Lay(Single(0, 0, 13));  // just the landmark, so its way is clear
    DragBy({20, 20});       // Right: the landmark slides, a block spawns
    Settle();
    EXPECT_EQ(board->FindBlockByTier(13)->_tile, board->GetTile(3, 0));
    EXPECT_TRUE(driver->_isInputEnable) << "play goes on";
    EXPECT_EQ(CountLines("the landmark stands"), 1);

    // The pause panel's restart deals a new game whose landmark wins again.
    GameData::ClearPrevData();
    // With the snapshots cleared, the board is dealt anew and the driver is told last; its win
    // flag drops, which lets the same pair win a second time.
    board->RegenerateBoard();
    driver->RegenerateGame();
    EXPECT_FALSE(driver->_isZoomIn);
    Lay(tiers);
    DragBy({-20, -20});
    Settle();
    EXPECT_EQ(CountLines("the landmark stands"), 2);
    EXPECT_FALSE(driver->_isInputEnable);
    EXPECT_EQ(Record()._countryDifficulty[0], DifficultyState::AllClear);
}

// --- A new game
// ------------------------------------------------------------------------------------

TEST_F(PlaySceneManagerTest, ANewGameForgetsTheSortAndAResumedOneKeepsIt) {
    Record()._isShowSortAd = true;
    // A fresh deal leaves one snapshot, so two mark a game under way. Each snapshot has its entry
    // in the score list, hence the two zeros.
    Prev()._prevRideIndexList = {Single(0, 0, 1), Single(1, 0, 1)};
    Prev()._prevScoreList = {0, 0};
    StartScene();
    EXPECT_TRUE(Record()._isShowSortAd) << "two snapshots: a game under way";

    GameData::ClearPrevData();
    board->RegenerateBoard();
    driver->RegenerateGame();
    EXPECT_FALSE(Record()._isShowSortAd);
}

TEST_F(PlaySceneManagerTest, TheTutorialComesFirstAndTheStartGiftNeverWithIt) {
    // Tier 9 alone would earn a start gift, as the next test shows, so its absence here is due to
    // the tutorial.
    Record()._countryFoundTier[0] = 9;
    StartScene();
    EXPECT_FALSE(GameData::GetIsTutorialClear());
    // 0.45 and 0.55 s lie on either side of the half second after which the tutorial opens.
    RunFor(0.45);
    EXPECT_FALSE(GameData::GetIsTutorialClear());
    RunFor(0.1);
    EXPECT_TRUE(GameData::GetIsTutorialClear()) << "stored as the tutorial opens";
    RunFor(1.0);
    EXPECT_FALSE(Debug::RecentContains("start gift"));
}

TEST_F(PlaySceneManagerTest, TheStartGiftOffersTheFoundTierBelowTheLandmarkToANewGame) {
    // The offer starts at a found tier of 6 and stops one below the landmark: a found 9 with
    // landmark 8 gives min(9, 8 - 1) = 7, and 5 gives none. The last row has the same 9 but a
    // resumed game, so nothing is offered.
    struct Case {
        int foundTier;
        bool resumed;
        const char* offer;  // null: none
    } cases[] = {
        {5, false, nullptr},
        {6, false, "the start gift offers tier 6"},
        {7, false, "the start gift offers tier 7"},
        {9, false, "the start gift offers tier 7"},  // Egypt at Normal: the landmark is 8
        {9, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foundTier);
        SCOPED_TRACE(c.resumed);
        SceneManager::LoadScene("Test");
        Debug::ClearRecent();
        // The tutorial would otherwise come first and keep the gift away in every case.
        GameData::SetIsTutorialClear(true);
        Record()._countryFoundTier[0] = c.foundTier;
        Prev() = PrevData{};
        if (c.resumed) {
            Prev()._prevRideIndexList = {Single(0, 0, 1), Single(1, 0, 1)};
            Prev()._prevScoreList = {0, 0};
        }
        StartScene();
        EXPECT_FALSE(driver->IsSequenceRunning("TutorialDelay")) << "the tutorial was seen";
        RunFor(0.45);
        EXPECT_FALSE(Debug::RecentContains("start gift"));
        RunFor(0.1);
        if (c.offer)
            EXPECT_EQ(CountLines(c.offer), 1);
        else
            EXPECT_FALSE(Debug::RecentContains("start gift"));
    }
}

// --- Testing keys
// ----------------------------------------------------------------------------------

TEST_F(PlaySceneManagerTest, ArrowKeysSwipeAsTheSwitchAllowsUnlessTestingKeysAreOn) {
    struct Case {
        KeyCode key;
        int endsAt;
    } arrows[] = {{KeyCode::UpArrow, Index(1, 3)},
                  {KeyCode::DownArrow, Index(1, 0)},
                  {KeyCode::LeftArrow, Index(0, 1)},
                  {KeyCode::RightArrow, Index(3, 1)}};
    // 2 key sets, 2 switch states and 4 arrows make 16 scenes. The one pairing that leaves the
    // block in place is player keys with input off.
    for (const bool testingKeys : {false, true})
        for (const bool inputOn : {false, true})
            for (const Case& c : arrows) {
                SCOPED_TRACE(std::string(Input::KeyName(c.key)) +
                             (testingKeys ? ", testing keys" : ", player keys") +
                             (inputOn ? ", input on" : ", input off"));
                PlaySceneManager::_testingKeys = testingKeys;
                SceneManager::LoadScene("Test");
                Prev() = PrevData{};
                StoreGame(Single(1, 1, 5));
                StartScene();
                driver->SetOnOffInput(inputOn);
                Input::FeedKey(c.key, true);
                Frames(1);
                Input::FeedKey(c.key, false);
                Settle();
                // The player's arrows wait for the switch as a drag does; the testing ones
                // swipe through it.
                const bool swipes = testingKeys || inputOn;
                EXPECT_EQ(WhereIsFive(), swipes ? c.endsAt : Index(1, 1));
                // A swipe switches input on when it ends, so the testing keys with input off leave
                // it on; a refused arrow leaves it off.
                EXPECT_EQ(driver->_isInputEnable, swipes || inputOn);
            }
}

TEST_F(PlaySceneManagerTest, ThePlayersArrowsLeaveTheBoardAloneWhileAnItemIsAimed) {
    StoreGame(Single(1, 1, 5));
    StartScene();
    Record()._magicStickItemCount = 3;
    driver->SetOnOffEvolveMode(true);
    Input::FeedKey(KeyCode::RightArrow, true);
    Frames(1);
    Input::FeedKey(KeyCode::RightArrow, false);
    Settle();
    EXPECT_EQ(WhereIsFive(), Index(1, 1));
}

TEST_F(PlaySceneManagerTest, ReleasingEEntersTheMagicStickModeOnlyWithAStickInStock) {
    PlaySceneManager::_testingKeys = true;
    StartScene();
    // A press held under the key shows that entering the mode drops the swipe already started, so
    // the pointer's later moves cannot swipe.
    Input::FeedPointerDown(Centre());
    Frames(1);
    ASSERT_TRUE(driver->_isSwipeStart);
    Input::FeedKey(KeyCode::E, true);
    Frames(1);
    EXPECT_FALSE(driver->_isEvolveMode) << "the release counts, not the press";
    Input::FeedKey(KeyCode::E, false);
    Frames(1);
    EXPECT_TRUE(driver->_isEvolveMode);
    EXPECT_FALSE(driver->_isSwipeStart);
    Input::FeedPointerUp(Centre());
    Frames(1);

    // The mode is switched off first so that a flag still false below means the empty stock
    // refused the key.
    driver->SetOnOffEvolveMode(false);
    Record()._magicStickItemCount = 0;
    Input::FeedKey(KeyCode::E, true);
    Frames(1);
    Input::FeedKey(KeyCode::E, false);
    Frames(1);
    EXPECT_FALSE(driver->_isEvolveMode);
}

// The board's input pause after the broom reaches the driver through its callback.
TEST_F(PlaySceneManagerTest, TheBroomRestsTheInputForHalfASecond) {
    Tiers tiers(16, 0);
    // Tier 1 at (0, 0) is what the broom takes and tier 3 at (0, 1) has to stay; the expected
    // board at the end differs in the first cell alone.
    tiers[0] = 1;
    tiers[1] = 3;
    Prev()._prevRideIndexList = {std::vector<std::int32_t>(tiers.begin(), tiers.end())};
    Prev()._prevScoreList = {0};
    StartScene();
    ASSERT_TRUE(board->ClearTier1_Tier2());
    EXPECT_FALSE(driver->_isInputEnable);
    RunFor(0.45);
    EXPECT_FALSE(driver->_isInputEnable);
    RunFor(0.1);
    EXPECT_TRUE(driver->_isInputEnable);
    tiers[0] = 0;
    EXPECT_EQ(Read(), tiers);
}

TEST_F(PlaySceneManagerTest, EIsNoKeyOfThePlayer) {
    StartScene();
    // Stock must be there, or the unchanged mode would prove no more than that no stick was left.
    ASSERT_GT(Record()._magicStickItemCount, 0);
    Input::FeedKey(KeyCode::E, true);
    Frames(1);
    Input::FeedKey(KeyCode::E, false);
    Frames(1);
    EXPECT_FALSE(driver->_isEvolveMode);
}

}  // namespace
}  // namespace tg
