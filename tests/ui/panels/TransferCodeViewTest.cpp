// The settings' transfer-code line against our own terraglob-server's accounts on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/LocalizationManager.h"
#include "app/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/BackupSettings.h"
#include "net/ServerSocialLogin.h"
#include "server/TestServer.h"
#include "support/GameFixture.h"
#include "ui/panels/TransferCodeView.h"

namespace tg {
namespace {

using server::test::TestServer;

class TransferCodeViewTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        setenv("TERRAGLOB_BACKUP_URL", server.Url("/live").c_str(), 1);
        setenv("TERRAGLOB_BACKUP_CA", server.CaFile().c_str(), 1);
        BackupSettings::Reload();
        GameObject::Create("LocalizationManager")
            ->AddComponent<LocalizationManager>()
            ->LoadScript(SystemLanguage::English);
        SocialLoginService::SetActive(&login);
        GameObject* canvas = UiKit::MakeCanvas("Canvas", 0);
        view = TransferCodeView::Create(canvas->transform(), {0, 0}, 500);
        Frames(1);
    }
    void TearDown() override {
        unsetenv("TERRAGLOB_BACKUP_URL");
        unsetenv("TERRAGLOB_BACKUP_CA");
        BackupSettings::Reload();
        GameFixture::TearDown();
    }
    // Presses the button and waits for the answer.
    std::string Press() {
        view->_showButton->onClick().Invoke();
        EXPECT_TRUE(RunUntil([] { return WebRequest::RunningCount() == 0; }));
        Frames(2);
        return view->_codeText->text();
    }

    TestServer server;
    ServerSocialLogin login;
    TransferCodeView* view = nullptr;
};

TEST_F(TransferCodeViewTest, ShowsACodeThatRedeemsToTheSignedInAccount) {
    std::optional<bool> signedIn;
    login.Authenticate([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(RunUntil([&] { return signedIn.has_value(); }));
    ASSERT_EQ(signedIn, true);
    Debug::ClearRecent();
    const std::string shown = Press();
    const std::string prefix = "Enter this code on your other device within 10 minutes: ";
    ASSERT_EQ(shown.rfind(prefix, 0), 0u) << shown;
    const std::string code = shown.substr(prefix.size());
    EXPECT_FALSE(Debug::RecentContains(code)) << "the code is shown, never logged";
    auto redeemed = server.Post("/account/redeem", nlohmann::json{{"code", code}}.dump());
    ASSERT_TRUE(redeemed && redeemed->status == 200);
    EXPECT_EQ(nlohmann::json::parse(redeemed->body)["account"], login.AccountId());
}

TEST_F(TransferCodeViewTest, WithoutASignedInAccountItSaysSoAndAsksNothing) {
    view->_showButton->onClick().Invoke();
    EXPECT_EQ(WebRequest::RunningCount(), 0);
    EXPECT_EQ(view->_codeText->text(),
              "No transfer code could be made. Please sign in and check your internet connection.");
}

}  // namespace
}  // namespace tg
