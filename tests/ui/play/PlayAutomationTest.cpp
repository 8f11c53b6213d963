// The play scene's script commands (swipe, tap-tile, autoplay) and the driver's dump section,
// run in this process through the script runner on a headless play scene.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "PlaySceneFixture.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "model/GameData.h"
#include "ui/play/BoardAutomation.h"

namespace tg {
namespace {

using json = nlohmann::json;
using test::Tiers;

using test::Index;

class PlayAutomationTest : public test::PlaySceneFixture {
protected:
    // UseScripts also sets the flag that makes TearDown shut the App down.
    void SetUp() override {
        PlaySceneFixture::SetUp();
        UseScripts();
    }
    std::string Play(const std::string& script, int frameLimit = 6000) {
        return PlayScript(script, frameLimit);
    }
};

TEST_F(PlayAutomationTest, SwipeDragsTheInputSurfaceAndWaitsForTheBoard) {
    Tiers tiers(16, 0);
    // A lone block has nothing to stop it, so Right takes it from (1, 1) to the edge at (3, 1).
    tiers[Index(1, 1)] = 5;
    StoreGame(tiers);
    StartScene();
    ASSERT_EQ(Play("swipe Right\n"), "");
    EXPECT_EQ(Read()[Index(3, 1)], 5);
    // One snapshot was stored beforehand and the swipe adds the second.
    EXPECT_EQ(board->GetPrevStateCount(), 2) << "the spawn step is done when the command ends";
    const json driverSection = StateDump::Build()["driver"];
    EXPECT_EQ(driverSection["_isInputEnable"], true);
    EXPECT_EQ(driverSection["_isSwipeStart"], false);
    EXPECT_EQ(driverSection["swiping"], false);
}

TEST_F(PlayAutomationTest, TapTileGoesThroughThePlayCamera) {
    Tiers tiers(16, 0);
    tiers[Index(2, 3)] = 4;
    tiers[Index(0, 0)] = 1;
    StoreGame(tiers);
    StartScene();
    // Board first, then driver: the tap that follows is aimed as an item, so it must clear tile
    // (2, 3), leave (0, 0) alone and end the destroy mode.
    board->SetOnCleanerItemBoard();
    driver->SetOnOffDestroyMode(true);
    EXPECT_EQ(StateDump::Build()["driver"]["_isDestroyMode"], true);
    ASSERT_EQ(Play("tap-tile 2 3\n"), "");
    EXPECT_EQ(Read()[Index(2, 3)], 0);
    EXPECT_EQ(Read()[Index(0, 0)], 1);
    EXPECT_EQ(StateDump::Build()["driver"]["_isDestroyMode"], false);
}

TEST_F(PlayAutomationTest, AutoplayPlaysUntilItsLimitOrTheEndOfTheGame) {
    StartScene();
    int seen = 0;
    SetAutoplayObserver([&](const std::string& action) {
        // Without the items option the observer should hear of swipes and nothing else.
        // ExpectSettled inside it shows that the board is at rest whenever the observer is called.
        EXPECT_EQ(action, "swipe");
        ++seen;
        ExpectSettled(board);
    });
    ASSERT_EQ(Play("autoplay 12\n"), "");
    const json result = StateDump::Build()["autoplay"];
    EXPECT_EQ(result["swipes"], 12);
    EXPECT_EQ(result["items"], 0);
    EXPECT_EQ(result["ended"], "swipe limit reached");
    EXPECT_EQ(seen, 12);
    // The deal counts as the first snapshot: 1 + 12 = 13.
    EXPECT_EQ(board->GetPrevStateCount(), 13) << "every swipe changed the board";
}

TEST_F(PlayAutomationTest, AutoplayStopsAtADeadEndAfterShowingItToTheDriver) {
    // No two neighbours alike: nothing can move.
    Tiers tiers(16);
    // A checkerboard of tiers 1 and 2: k = 0 gives 1, k = 1 gives 1 + 1 = 2, and k = 4, the start
    // of the next column, gives 2 again, so equal tiers never touch along a row or column.
    for (int k = 0; k < 16; ++k) tiers[static_cast<std::size_t>(k)] = 1 + (k / 4 + k % 4) % 2;
    StoreGame(tiers);
    StartScene();
    ASSERT_EQ(Play("autoplay 5\n"), "");
    const json result = StateDump::Build()["autoplay"];
    EXPECT_EQ(result["ended"], "no more move");
    // The one swipe moves nothing; it is made so that the driver meets the dead end and writes its
    // line.
    EXPECT_EQ(result["swipes"], 1);
    EXPECT_TRUE(Debug::RecentContains("PlaySceneManager: no more move"));
}

TEST_F(PlayAutomationTest, AutoplayStopsCleanlyWhenAPanelStaysOverTheStuckBoard) {
    // Stuck, and only the hammer could help; a screen that the back key does not close lies
    // over the board, so no tap can reach a tile.
    Tiers tiers(16);
    for (int k = 0; k < 16; ++k) tiers[static_cast<std::size_t>(k)] = 1 + (k / 4 + k % 4) % 2;
    StoreGame(tiers);
    StartScene();
    GameObject* canvas = GameObject::CreateUI("PanelCanvas");
    // An order of 10 puts the canvas above the input surface; the transparent image on the
    // full-size panel still takes the pointer.
    canvas->AddComponent<Canvas>()->SetSortingOrder(10);
    GameObject* panel = GameObject::CreateUI("Panel", canvas->transform());
    panel->rectTransform()->FillParent();
    panel->AddComponent<Image>()->SetColor(Color::Clear());

    ASSERT_EQ(Play("autoplay 5 items\n"), "");
    const json result = StateDump::Build()["autoplay"];
    EXPECT_EQ(result["ended"], "a panel covers the board");
    EXPECT_EQ(result["items"], 0);
    EXPECT_FALSE(driver->_isDestroyMode) << "no targeting mode is left waiting";
    EXPECT_EQ(Read(), tiers);
}

TEST_F(PlayAutomationTest, WrongUseStopsTheScriptWithAClearMessage) {
    // The rows without a scene use correct arguments, so the absent scene is the sole cause of
    // their error. The others fail on an argument that is left out, misspelt, not a number,
    // negative, unknown or out of range, as tiles run from 0 to 3.
    struct Case {
        bool inScene;
        const char* script;
        const char* error;
    } cases[] = {
        {false, "swipe Upper\n", "script line 1: swipe: no play scene is running"},
        {false, "tap-tile 1 1\n", "script line 1: tap-tile: no play scene is running"},
        {false, "autoplay 3\n", "script line 1: autoplay: no play scene is running"},
        {true, "swipe\n", "script line 1: expected: swipe Upper|Left|Right|Lower"},
        {true, "swipe Up\n", "script line 1: expected: swipe Upper|Left|Right|Lower"},
        {true, "tap-tile 1\n", "script line 1: expected: tap-tile I J"},
        {true, "tap-tile 1 x\n", "script line 1: expected: tap-tile I J"},
        {true, "tap-tile 4 0\n", "script line 1: tap-tile: the board has no tile (4, 0)"},
        {true, "autoplay\n", "script line 1: expected: autoplay N [items]"},
        {true, "autoplay -1\n", "script line 1: expected: autoplay N [items]"},
        {true, "autoplay 3 things\n", "script line 1: expected: autoplay N [items]"},
    };
    for (const Case& c : cases) {
        // A failed script ends the run; each case starts a new one.
        App::Shutdown();
        // The empty scene is registered and loaded anew after the shutdown, so the runs without a
        // play scene still have one to run in.
        SceneManager::Register("Test", [] {});
        SceneManager::LoadScene("Test");
        if (c.inScene) StartScene();
        EXPECT_EQ(Play(c.script), c.error) << c.script;
    }
}

TEST_F(PlayAutomationTest, WithoutADriverTheSectionIsNull) {
    // StartScene is not called, so no driver exists to be described.
    EXPECT_TRUE(StateDump::Build()["driver"].is_null());
}

TEST_F(PlayAutomationTest, BeforeAnyAutoplayItsSectionIsNull) {
    // Whatever an earlier game in this process played.
    EXPECT_TRUE(StateDump::Build()["autoplay"].is_null());
}

}  // namespace
}  // namespace tg
