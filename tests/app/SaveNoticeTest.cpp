#include "app/SaveNotice.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>

#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/UiKit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// A scene with the English texts and a pop-up, over a store in a file of the test's own.
class SaveNoticeTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedRoots_ = Resources::Roots();
        Resources::SetRoots({fs::path(TG_TEST_RESOURCE_DIR)});
        loc_ = GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        loc_->LoadScript(SystemLanguage::English);
    }
    void TearDown() override {
        PlayerPrefs::SetWriteFailureHandler(nullptr);
        PlayerPrefs::Close();
        Resources::SetRoots(savedRoots_);
        EngineFixture::TearDown();
    }
    void MakePopup() {
        popup_ = PopupUIController::Create(UiKit::MakeCanvas("Popup", 10)->transform());
    }
    bool Shows(std::string_view textKey) const {
        return popup_ && popup_->gameObject()->activeSelf() &&
               popup_->_scriptText->text() == loc_->GetLocalizedString(textKey) &&
               popup_->_titleText->text() == loc_->GetLocalizedString("Pop_Save_Title");
    }

    LocalizationManager* loc_ = nullptr;
    PopupUIController* popup_ = nullptr;
    std::vector<fs::path> savedRoots_;
};

// A store that could not be opened is said at start, in a pop-up that may come with a later
// scene than the check.
TEST_F(SaveNoticeTest, AStoreThatCannotBeOpenedIsToldAtStart) {
    std::ofstream(TempDir() / "blocker") << "a file where the folder belongs";
    ASSERT_FALSE(PlayerPrefs::Open(TempDir() / "blocker" / "prefs.sqlite"));
    SaveNotice::Start();
    Frames(2);
    MakePopup();
    Frames(2);
    EXPECT_TRUE(Shows("Pop_Save_Text1"));
    EXPECT_NE(loc_->GetLocalizedString("Pop_Save_Text1"), "");
}

TEST_F(SaveNoticeTest, AWritableStoreSaysNothing) {
    ASSERT_TRUE(PlayerPrefs::Open(TempDir() / "prefs.sqlite"));
    MakePopup();
    SaveNotice::Start();
    Frames(2);
    EXPECT_FALSE(popup_->gameObject()->activeSelf());
}

// A write the disk refuses later is said once, however many follow.
TEST_F(SaveNoticeTest, ARefusedWriteIsToldOnce) {
    ASSERT_TRUE(PlayerPrefs::Open(TempDir() / "prefs.sqlite"));
    MakePopup();
    SaveNotice::Start();
    Frames(2);
    auto refusedWrite = [] {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved;
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
        PlayerPrefs::SetString("GameData", "progress");
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
    };
    refusedWrite();
    Frames(2);
    EXPECT_TRUE(Shows("Pop_Save_Text2"));
    popup_->CloseUI();
    Frames(30);
    refusedWrite();
    Frames(2);
    EXPECT_FALSE(popup_->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tg
