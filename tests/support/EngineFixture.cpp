/*
 * Gives each test an engine whose global state starts from fixed values, and drives it by hand.
 * SetUp clears what an earlier test left, then pins the seed, screen, resources and clock and
 * loads an empty scene; TearDown takes the scene down before the services under it. Between the
 * two, game time moves only when a helper calls App::RunFrame with the fixed step. The input
 * helpers feed an event and then run a frame, so a test sees its effect on return.
 */
#include "support/EngineFixture.h"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SocialLoginService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"

namespace tg::test {

// The process id keeps test programs running side by side apart, and the counter keeps calls
// within one process apart. An id can come round again, so a folder left under the same name is
// removed first.
std::filesystem::path MakeTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("tg-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void EngineFixture::SetUp() {
    Debug::SetConsoleEnabled(false);
    Debug::ClearRecent();
    Debug::ResetErrorCount();
    Analytics::ClearRecent();
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    Time::Reset();
    Input::Reset();
    FocusNavigation::Reset();
    Random::InitState(12345);
    // The interface's reference size, whatever the last test chose.
    Screen::SetSize(static_cast<int>(RectTransform::kReferenceWidth),
                    static_cast<int>(RectTransform::kReferenceHeight));
    // The build tree's resources: text tables, generated sounds.
    Resources::SetRoots({TG_TEST_RESOURCE_DIR});
    // Pinned so that nothing that depends on the date changes with the day the tests run.
    Clock::Set(DateTime::FromParts(2026, 12, 22, 10, 0, 0));
    SceneManager::Register("Test", [] {});
    SceneManager::LoadScene("Test");
}

void EngineFixture::TearDown() {
    // First, because objects may still save or use services while they are destroyed; the
    // preferences are wiped further down, after those last writes.
    SceneManager::Reset();
    // A test that quit the loop or left a hook behind must not stall the next one.
    App::Reset();
    Tween::Clear();
    SequenceScheduler::Clear();
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    Clock::Set(std::nullopt);
    // A fresh recording backend and listener, and the machine's own language and id.
    AudioDevice::Close();
    DeviceInfo::OverrideSystemLanguage(std::nullopt);
    DeviceInfo::OverrideMachineId(std::nullopt);
    SocialLoginService::SetActive(nullptr);
    // Empty unless the test asked for a folder through TempDir.
    if (!_temp.empty()) std::filesystem::remove_all(_temp);
}

void EngineFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) App::RunFrame(kDt);
}

// Each pass moves game time by 1/60 s but real time by little more than 3 ms, so game timers run
// ahead of the wall clock here.
bool EngineFixture::RunUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        App::RunFrame(kDt);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    // Asked once more, so a condition met by the very last frame before the deadline still counts.
    // It must therefore give the same answer when asked twice in a row.
    return condition();
}

void EngineFixture::RunFor(double seconds) {
    // The small slack absorbs rounding in the summed steps: 0.5 s is 30 frames, and a sum a hair
    // under 0.5 would otherwise cost a 31st.
    double end = Time::time() + seconds - 1e-9;
    while (Time::time() < end) {
        const double before = Time::time();
        App::RunFrame(kDt);
        // A loop that has quit runs no more frames; waiting on it would never end.
        if (Time::time() <= before) {
            ADD_FAILURE() << "game time stopped at " << before << " s (has the loop quit?)";
            return;
        }
    }
}

void EngineFixture::ClickCentre(const Button* button) {
    // A fatal assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(button, nullptr);
    const Vec2 centre = button->gameObject()->rectTransform()->ScreenBounds().center();
    Input::FeedPointerDown(centre);
    // The frame between press and release lets the interface see the button held down before it is
    // let go.
    Frames(1);
    Input::FeedPointerUp(centre);
    Frames(1);
}

void EngineFixture::PressKey(KeyCode key) {
    Input::FeedKey(key, true);
    Frames(1);
    Input::FeedKey(key, false);
    Frames(1);
}

bool EngineFixture::Shown(const Component* panel) {
    return panel->gameObject()->activeSelf() && panel->transform()->localPosition() == Vec3(0);
}

const std::filesystem::path& EngineFixture::TempDir() {
    if (_temp.empty()) _temp = MakeTempDir("test");
    return _temp;
}

}  // namespace tg::test
