// LoadingUIController: hidden at start, opened silently, its dots every half second, and no way
// for the back key to close it.
#include <gtest/gtest.h>

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/LoadingUIController.h"
#include "app/LocalizationManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

class LoadingUIControllerTest : public test::EngineFixture {
protected:
    // The text table is loaded before the indicator is created, so the label has its word to show.
    // The sound record is cleared last, which leaves out anything played while setting up.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject::Create("LocalizationManager")
            ->AddComponent<LocalizationManager>()
            ->LoadScript(SystemLanguage::English);
        back = AndroidBackButtonManager::GetSharedInstance();
        loading = LoadingUIController::Create();
        Frames(1);
        AudioDevice::Null()->ClearRecord();
    }
    bool Shown() const { return loading->gameObject()->activeInHierarchy(); }
    std::string Label() const { return loading->_loadingText->text(); }

    AndroidBackButtonManager* back = nullptr;
    LoadingUIController* loading = nullptr;
};

TEST_F(LoadingUIControllerTest, StartsHiddenAndOpensWithoutASound) {
    EXPECT_FALSE(Shown());
    loading->SetOnUI();
    Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(AudioDevice::Null()->PlayedClip("UI_popup").empty());
    loading->CloseUI();
    // Closing gets 0.3 s before the check, so it need not take effect at once.
    RunFor(0.3);
    EXPECT_FALSE(Shown());
}

TEST_F(LoadingUIControllerTest, TheDotsStepEveryHalfSecond) {
    loading->SetOnUI();
    // Each wait runs from now to a target counted from the opening, so rounding to whole frames
    // does not add up over the checks: after the one at 0.52 the next wait is about 0.46 s, to
    // 0.98. The steps themselves may slip a frame each, so the later checks lie 0.04, 0.06 and
    // 0.08 s past the half seconds.
    const double opened = Time::time();
    // A step comes once the time left falls below zero, so each may come a frame late.
    const struct {
        double at;
        const char* label;
    } steps[] = {{0.48, "Loading"},    {0.52, "Loading."},  {0.98, "Loading."},
                 {1.04, "Loading.."},  {1.48, "Loading.."}, {1.56, "Loading..."},
                 {1.98, "Loading..."}, {2.08, "Loading"},   {2.6, "Loading."}};
    for (const auto& step : steps) {
        RunFor(opened + step.at - Time::time());
        EXPECT_EQ(Label(), step.label) << "at " << step.at << " s";
    }
}

TEST_F(LoadingUIControllerTest, TheBackKeyLeavesItOpen) {
    // An unchanged count shows that opening adds no back-key handler. Half a second then passes
    // after the key, so a delayed close would be seen too.
    const std::size_t handlers = back->handlers().size();
    loading->SetOnUI();
    Frames(1);
    EXPECT_EQ(back->handlers().size(), handlers);
    Input::FeedKey(KeyCode::Escape, true);
    Frames(1);
    Input::FeedKey(KeyCode::Escape, false);
    RunFor(0.5);
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace tg
