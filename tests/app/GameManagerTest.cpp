// GameManager: what the first start does, what a scene change must not do again, the mission
// refresh that runs across scenes, and the save when the application leaves.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/LocalizationManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/GameData.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// A window the user closes at the first look.
class ClosedWindow final : public Window {
public:
    bool PollEvents() override { return false; }
    void Present() override {}
    bool IsHeadless() const override { return true; }
};

class GameManagerTest : public test::EngineFixture {
protected:
    // Registering both scene names with the same start function lets the tests move between scenes
    // without real content. The function runs at every scene start, so it asks for the manager
    // again each time.
    void SetUp() override {
        EngineFixture::SetUp();
        // The override pins the device language, so the first-start test gives the same result on
        // a machine set to another language. TearDown takes it off again.
        DeviceInfo::OverrideSystemLanguage(SystemLanguage::Korean);
        // Each scene as it starts: the text tables, then the manager that needs them (the
        // world map's manager or the play scene's driver asks for it).
        for (const char* scene : {"WorldScene", "InGameScene"})
            SceneManager::Register(scene, [] {
                GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
                GameManager::GetSharedInstance();
            });
    }
    // The player record lives in statics of GameData, which outlive the scenes. Without the two
    // resets the next test would begin with this test's record, and its first start would not be
    // one. The fixed frame time is set when LeavingSavesTheRecord closes the window and must not
    // leak either.
    void TearDown() override {
        DeviceInfo::OverrideSystemLanguage(std::nullopt);
        App::SetFixedDeltaTime(std::nullopt);
        EngineFixture::TearDown();
        GameData::_playerStat.reset();
        GameData::_prevData.reset();
    }

    // Counts launch events by their exact name, spelled app_lanched. The check on the parameters
    // sits inside the loop, so a launch event that carries data fails whichever test asks for the
    // count.
    static int Launches() {
        int n = 0;
        for (const AnalyticsEvent& e : Analytics::Recent())
            if (e.name == "app_lanched") {
                EXPECT_TRUE(e.parameters.empty());
                ++n;
            }
        return n;
    }
    // Lists the clip names in the order of the source list. A source without a clip yields
    // "(none)", so a missing clip shows up as a differing name instead of a null access.
    static std::vector<std::string> Tracks() {
        std::vector<std::string> names;
        for (const auto& track : AudioManager::_bgmAudioSourceList) {
            EXPECT_TRUE(track->loop());
            names.push_back(track->clip() ? track->clip()->name() : "(none)");
        }
        return names;
    }
    static int Managers() {
        int n = 0;
        // The cast gives null for a component of another type, so each comparison adds 0 or 1.
        for (Component* c : SceneManager::AllComponents()) n += dynamic_cast<GameManager*>(c) != 0;
        return n;
    }
};

// Vectors compare element by element, so the order of the tracks counts as well as their names.
const std::vector<std::string> kTracks = {"egypt_bgm", "usa_bgm", "china_bgm", "lobby_bgm"};

TEST_F(GameManagerTest, FirstStartMakesANewRecordAndTakesTheDeviceLanguage) {
    // Both keys must be absent, or a stored record or language would be used and this would not be
    // a first start.
    ASSERT_FALSE(PlayerPrefs::HasKey("GameData"));
    ASSERT_FALSE(PlayerPrefs::HasKey("LocalizationIndex"));
    SceneManager::LoadScene("WorldScene");
    Frames(1);
    ASSERT_TRUE(GameData::_playerStat.has_value());
    EXPECT_TRUE(Debug::RecentContains("No Data")) << "a new player's record";
    LocalizationManager* loc = LocalizationManager::_instance;
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->GetCurrentSystemLanguage(), SystemLanguage::Korean);
    EXPECT_EQ(loc->GetLocalizedString("Loading_Text"), "로딩 중");
    // The default of -1 stands for a missing key, so this also proves that the language was
    // written to the prefs.
    EXPECT_EQ(PlayerPrefs::GetInt("LocalizationIndex", -1),
              static_cast<int>(SystemLanguage::Korean));
    EXPECT_EQ(Launches(), 1);
    EXPECT_EQ(Tracks(), kTracks);
    EXPECT_TRUE(GameManager::_instance->IsSequenceRunning(GameManager::kMissionRefreshSequence));
}

TEST_F(GameManagerTest, AStoredLanguageAndALoadedRecordAreKept) {
    // English is stored while the device says Korean, and the record is in memory before the scene
    // starts. Going by the device would give Korean text, and reading the record again would lose
    // the 42.
    PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(SystemLanguage::English));
    PlayerStatistics loaded;
    loaded._magicStickItemCount = 42;
    GameData::_playerStat = loaded;
    SceneManager::LoadScene("InGameScene");
    EXPECT_EQ(LocalizationManager::_instance->GetCurrentSystemLanguage(), SystemLanguage::English);
    EXPECT_EQ(LocalizationManager::_instance->GetLocalizedString("Loading_Text"), "Loading");
    EXPECT_EQ(GameData::_playerStat->_magicStickItemCount, 42) << "the record was read again";
}

TEST_F(GameManagerTest, SceneChangesKeepTheOneManagerAndItsMusicAndMissionRefresh) {
    SceneManager::LoadScene("WorldScene");
    Frames(2);
    GameManager* first = GameManager::_instance;
    // Goes back and forth twice. A manager that repeated its start would show here as a second
    // launch event, a longer track list or a different instance.
    for (const char* scene : {"InGameScene", "WorldScene", "InGameScene", "WorldScene"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(SceneManager::LoadSceneAsync(scene));
        Frames(2);
        EXPECT_EQ(GameManager::_instance, first);
        EXPECT_EQ(Managers(), 1);
        EXPECT_EQ(Launches(), 1);
        EXPECT_EQ(Tracks(), kTracks);
        EXPECT_TRUE(first->IsSequenceRunning(GameManager::kMissionRefreshSequence));
    }
    // Ten seconds on, the refresh must still be running. A sequence that ended after a single pass
    // within that time would fail here.
    RunFor(10);
    EXPECT_TRUE(first->IsSequenceRunning(GameManager::kMissionRefreshSequence));
}

// Going to the background, and closing the window (which counts as going there), both save.
TEST_F(GameManagerTest, LeavingSavesTheRecord) {
    // gtest calls SetUp and TearDown once per test, so each pass tears down and sets up again by
    // hand at its end. The last SetUp is matched by the TearDown that gtest runs itself.
    for (const bool closeWindow : {false, true}) {
        SCOPED_TRACE(closeWindow ? "window closed" : "sent to the background");
        SceneManager::LoadScene("WorldScene");
        Frames(1);
        GameData::_playerStat->_magicStickItemCount = 17;
        if (closeWindow) {
            App::SetFixedDeltaTime(kDt);
            // The first PollEvents of this window returns false, so Run comes back by itself
            // instead of looping on.
            App::SetWindow(std::make_unique<ClosedWindow>());
            EXPECT_EQ(App::Run(), 0);
            App::Shutdown();
        } else {
            App::SendApplicationPause(true);
            App::SendApplicationPause(false);
        }
        // Drops the record in memory before loading, so the 17 can come from storage alone.
        GameData::_playerStat.reset();
        GameData::LoadData();
        EXPECT_EQ(GameData::_playerStat->_magicStickItemCount, 17);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace tg
