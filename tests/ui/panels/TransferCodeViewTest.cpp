// The settings' transfer-code line against our own terraglob-server's accounts on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/BackupSettings.h"
#include "net/ServerSocialLogin.h"
#include "server/TestServer.h"
#include "support/BackupServerScope.h"
#include "support/GameFixture.h"
#include "ui/panels/TransferCodeView.h"

namespace tg {
namespace {

using server::test::TestServer;

// Presses the transfer-code button against a server run by the test and compares the view's line
// with the pop-up's. SetUp puts the server settings in place first, then the English texts, the
// active login, the view and the pop-up. Signing in is left to each test, because the view must
// answer differently without an account.
class TransferCodeViewTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        settings.emplace(server);
        GameObject::Create("LocalizationManager")
            ->AddComponent<LocalizationManager>()
            ->LoadScript(SystemLanguage::English);
        SocialLoginService::SetActive(&login);
        GameObject* canvas = UiKit::MakeCanvas("Canvas", 0);
        view = TransferCodeView::Create(canvas->transform(), {0, 0}, {240, 100});
        popup = PopupUIController::Create(UiKit::MakeCanvas("PopupUI", 20)->transform());
        Frames(1);
    }
    void TearDown() override {
        // Ends the settings scope while the game fixture still stands, the reverse of the order in
        // SetUp.
        settings.reset();
        GameFixture::TearDown();
    }
    // Presses the button and waits for the answer.
    std::string Press() {
        view->_showButton->onClick().Invoke();
        EXPECT_TRUE(RunUntil([] { return WebRequest::RunningCount() == 0; }));
        Frames(2);
        // The pop-up shows what the view last said.
        EXPECT_EQ(popup->_scriptText ? popup->_scriptText->text() : "", view->_shownText);
        return view->_shownText;
    }

    // Declared first so that it is destroyed last, after the settings scope that was built from
    // it.
    TestServer server;
    std::optional<test::BackupServerScope> settings;
    ServerSocialLogin login;
    TransferCodeView* view = nullptr;
    PopupUIController* popup = nullptr;
};

TEST_F(TransferCodeViewTest, ShowsACodeThatRedeemsToTheSignedInAccount) {
    // Empty means no answer yet, which the wait below must tell apart from a refused sign-in.
    std::optional<bool> signedIn;
    login.Authenticate([&](bool ok) { signedIn = ok; });
    ASSERT_TRUE(RunUntil([&] { return signedIn.has_value(); }));
    ASSERT_EQ(signedIn, true);
    // Forgets the log of the sign-in, so the search for the code covers only what follows the
    // press.
    Debug::ClearRecent();
    const std::string shown = Press();
    const std::string prefix = "Enter this code on your other device within 10 minutes: ";
    // A search limited to position 0 finds the prefix only at the very start of the text.
    ASSERT_EQ(shown.rfind(prefix, 0), 0u) << shown;
    const std::string code = shown.substr(prefix.size());
    EXPECT_FALSE(Debug::RecentContains(code)) << "the code is shown, never logged";
    // Redeems the code directly at the server, as another device would, so the account in the
    // reply comes from the server and not from the view.
    auto redeemed = server.Post("/account/redeem", nlohmann::json{{"code", code}}.dump());
    ASSERT_TRUE(redeemed && redeemed->status == 200);
    EXPECT_EQ(nlohmann::json::parse(redeemed->body)["account"], login.AccountId());
}

TEST_F(TransferCodeViewTest, WithoutASignedInAccountItSaysSoAndAsksNothing) {
    // Press() would wait for running requests to end and so hide one that was sent; here the count
    // is read straight after the click, with no frame between.
    view->_showButton->onClick().Invoke();
    EXPECT_EQ(WebRequest::RunningCount(), 0);
    EXPECT_EQ(view->_shownText,
              "No transfer code could be made. Please sign in and check your internet connection.");
}

}  // namespace
}  // namespace tg
