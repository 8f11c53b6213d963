// SceneFlow: each way between the scenes loads the right one behind the loading indicator, with
// what must come first; a scene the program lacks changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/LoadingUIController.h"
#include "app/SceneFlow.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "model/GameData.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// Registers small scenes under the real names that only note their load and create the loading
// indicator. Each test starts on the world map with an interrupted game in the store.
class SceneFlowTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* scene : {SceneFlow::kWorldScene, SceneFlow::kPlayScene})
            SceneManager::Register(scene, [this, scene] {
                loads.push_back(scene);
                LoadingUIController::Create();
            });
        // Looks at the render phase of every frame but records only while a load is pending, so an
        // entry tells what was on screen just before the scene changed.
        coverHook = App::AddHook(FramePhase::Render, [this] {
            if (!SceneManager::HasPendingLoad()) return;
            const LoadingUIController* loading = LoadingUIController::_instance;
            covered.push_back(loading && loading->gameObject()->activeInHierarchy());
        });
        GameData::LoadData();
        StoreSnapshot();
        SceneManager::LoadScene(SceneFlow::kWorldScene);
        Frames(1);
        // Forgets the load made by the setup itself. The covered list is not emptied here; the
        // test that reads it clears it first.
        loads.clear();
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        App::RemoveHook(coverHook);
        EngineFixture::TearDown();
        // These records are static and would otherwise carry over into the next test.
        GameData::_playerStat.reset();
        GameData::_prevData.reset();
    }
    // Stores an interrupted game.
    static void StoreSnapshot() {
        PrevData prev;
        // What counts for these tests is that the list is not empty, as that is how SnapshotStored
        // recognises a stored game.
        prev._prevRideIndexList = {{1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        prev._prevScoreList = {0};
        GameData::_prevData = prev;
        GameData::SavePrevData();
    }
    // The interrupted game is still stored.
    static bool SnapshotStored() {
        // Loads again before looking, so the answer comes from the store and not from the copy
        // StoreSnapshot left in memory.
        GameData::LoadPrevData();
        return !GameData::_prevData->_prevRideIndexList.empty();
    }

    std::vector<std::string> loads;
    // For each scene change, whether its last frame showed the indicator.
    std::vector<bool> covered;

private:
    int coverHook = 0;
};

TEST_F(SceneFlowTest, EachWayLoadsItsSceneBehindTheIndicator) {
    // One row per way: the scene it starts from, the call, the scene it must load, and whether the
    // interrupted game must still be stored afterwards.
    struct Case {
        const char* way;
        const char* from;
        std::function<void()> go;
        const char* loads;
        bool keepsSnapshot;
    };
    const Bytes restored = [] {
        PlayerStatistics record;
        record._magicStickItemCount = 9;
        return GameData::ObjectToByteArray(record).value();
    }();
    // Only going back to the world and restoring from the server drop the interrupted game; the
    // other ways keep it, even those that load the play scene again.
    const Case cases[] = {
        {"start a game", SceneFlow::kWorldScene,
         [] { SceneFlow::StartGame(Country::USA, Enums::DifficultyState::Expert); },
         SceneFlow::kPlayScene, true},
        {"continue", SceneFlow::kWorldScene, SceneFlow::ContinueGame, SceneFlow::kPlayScene, true},
        {"play again", SceneFlow::kPlayScene, SceneFlow::PlayAgain, SceneFlow::kPlayScene, true},
        {"back to the world", SceneFlow::kPlayScene, SceneFlow::BackToWorld, SceneFlow::kWorldScene,
         false},
        {"new language on the world map", SceneFlow::kWorldScene, SceneFlow::ReloadForLanguage,
         SceneFlow::kWorldScene, true},
        {"new language in a game", SceneFlow::kPlayScene, SceneFlow::ReloadForLanguage,
         SceneFlow::kPlayScene, true},
        {"restored from the server", SceneFlow::kWorldScene,
         [&] { EXPECT_TRUE(SceneFlow::RestoreToWorld(restored)); }, SceneFlow::kWorldScene, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        SceneManager::LoadScene(c.from);
        Frames(1);
        // The step to the starting scene was a load too, so both lists are emptied before the call
        // under test.
        loads.clear();
        covered.clear();
        c.go();
        Frames(1);
        EXPECT_EQ(loads, std::vector<std::string>{c.loads});
        // Exactly one entry, and true: a single scene change, with the indicator active in the
        // frame before it.
        EXPECT_EQ(covered, std::vector<bool>{true});
        EXPECT_EQ(SnapshotStored(), c.keepsSnapshot);
        // Rebuilds the fixture by hand because some ways remove the stored game and the next row
        // needs it back. The framework's own TearDown then matches the last SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(SceneFlowTest, AStartedGameTakesTheChoiceIntoTheRecordWithoutSavingIt) {
    SceneFlow::StartGame(Country::China, Enums::DifficultyState::Master);
    EXPECT_EQ(GameData::_playerStat->_selectedCountry, Country::China);
    EXPECT_EQ(GameData::_playerStat->_selectedDifficulty, Enums::DifficultyState::Master);
    EXPECT_EQ(GameData::GetSelectedDifficulty(Country::China), Enums::DifficultyState::Master);
    // Reading the store replaces the record in memory. The country falls back from China to Egypt,
    // which shows that the choice was never written.
    GameData::LoadData();
    EXPECT_EQ(GameData::_playerStat->_selectedCountry, Country::Egypt);
}

TEST_F(SceneFlowTest, ARestoredRecordIsSavedAndBadBytesChangeNothing) {
    PlayerStatistics record;
    record._magicStickItemCount = 9;
    ASSERT_TRUE(SceneFlow::RestoreToWorld(GameData::ObjectToByteArray(record).value()));
    // Loaded from the store again, so the 9 checked next must have been saved and not just kept in
    // memory.
    GameData::LoadData();
    EXPECT_EQ(GameData::_playerStat->_magicStickItemCount, 9);
    // Lets the restore's own scene load finish, so it cannot be mistaken for one caused by the bad
    // bytes.
    Frames(1);

    // The successful restore removed the interrupted game; a new one is stored to see that the
    // failed restore leaves it alone.
    StoreSnapshot();
    loads.clear();
    const Bytes junk = {1, 2, 3};
    EXPECT_FALSE(SceneFlow::RestoreToWorld(junk));
    Frames(1);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(LoadingUIController::_instance->gameObject()->activeInHierarchy());
    EXPECT_EQ(GameData::_playerStat->_magicStickItemCount, 9);
    EXPECT_TRUE(SnapshotStored());
}

TEST_F(SceneFlowTest, ASceneThatIsNotThereIsLoggedAndTheCurrentOneStays) {
    Scene* before = SceneManager::GetActiveScene();
    // Starts the count at zero, so the one error found below comes from this load.
    Debug::ResetErrorCount();
    SceneFlow::Load("NoSuchScene");
    Frames(2);
    EXPECT_EQ(Debug::ErrorCount(), 1);
    EXPECT_TRUE(Debug::RecentContains("NoSuchScene"));
    EXPECT_EQ(SceneManager::GetActiveScene(), before);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(LoadingUIController::_instance->gameObject()->activeInHierarchy())
        << "no indicator left over the scene that stays";
}

}  // namespace
}  // namespace tg
