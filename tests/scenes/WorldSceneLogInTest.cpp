// The first start's login screen in the real world scene, signing in through our own
// terraglob-server's accounts on loopback: guest play, the social sign-in that restores a
// backup before the intro, the notice when signing in fails, the transfer code from another
// machine, later starts, and which players are backed up when the game goes to the background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/LoadingUIController.h"
#include "app/PopupUIController.h"
#include "app/UiKit.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "model/BackupSettings.h"
#include "model/Base64.h"
#include "model/GameData.h"
#include "net/ServerSocialLogin.h"
#include "scenes/GameScenes.h"
#include "scenes/WorldScene.h"
#include "server/FreePort.h"
#include "server/TestServer.h"
#include "support/BackupServerScope.h"
#include "support/GameFixture.h"
#include "ui/panels/LogInUIController.h"
#include "ui/panels/TransferCodeEntry.h"
#include "world/WorldMainUIController.h"

namespace tg {
namespace {

using server::test::TestServer;
using DS = Enums::DifficultyState;

// Most tests start a server on loopback, aim the backup settings at it with UseServer, load the
// world scene and invoke the buttons' handlers directly. Settle then waits for the network before
// GameData, PlayerPrefs, the log and the server's own copy are checked. UseServer has to come
// before StartWorld, because a later start signs in as soon as the scene runs. The login service
// and the backup settings belong to the fixture, while GameData and PlayerPrefs are shared by all
// the code under test.
class WorldSceneLogInTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Screen::SetSize(750, 1334);
        ForgetLoaded();  // a first start: nothing loaded, nothing stored
        PlayerPrefs::DeleteAll();
        // Done after the store is wiped and before any scene loads, so the login screen finds this
        // test's service with no account from an earlier test.
        login.Initialize();
        SocialLoginService::SetActive(&login);
    }
    void TearDown() override {
        // The settings scope ends while the base fixture is still up. Left to the destructor, it
        // would end only after the base TearDown.
        backupSettings.reset();
        GameFixture::TearDown();
    }

    // emplace destroys the scope it holds before building the next, so a test may call this once
    // per case and two scopes never overlap.
    void UseServer(const std::string& liveUrl, const std::string& caFile) {
        backupSettings.emplace(liveUrl, caFile);
    }
    // Picks a free port and leaves it unbound, so a connection to it is refused at once instead of
    // waiting for a timeout.
    static std::string NothingListens() {
        return "https://127.0.0.1:" + std::to_string(server::test::FreePort()) + "/live";
    }

    // The world scene of a start, after its first frame.
    void StartWorld() {
        RegisterGameScenes();
        SceneManager::LoadScene(kWorldScene);
        Frames(1);
    }
    // Runs frames until nothing is in flight and the loading indicator is gone.
    void Settle() {
        // Both conditions are needed, as the count alone could be 0 while the indicator is still
        // up. A scene without an indicator counts as settled. ASSERT_TRUE leaves only this helper,
        // so after a timeout the test goes on and its own checks report the state.
        ASSERT_TRUE(RunUntil([] {
            const LoadingUIController* loading = LoadingUIController::_instance;
            return WebRequest::RunningCount() == 0 &&
                   !(loading && loading->gameObject()->activeSelf());
        }));
        // Some more frames for whatever the answer set off, such as a notice opening or the login
        // screen closing.
        Frames(20);
    }

    static LogInUIController* LogIn() { return LogInUIController::_instance; }
    // False also when no scene has created the screen yet, so tests can ask at any time.
    static bool ScreenOpen() { return LogIn() && LogIn()->gameObject()->activeSelf(); }
    static bool PopupOpen() {
        return PopupUIController::_instance &&
               PopupUIController::_instance->gameObject()->activeSelf();
    }
    // Reads through _instance without a check, so tests assert PopupOpen() first.
    static std::string PopupTitle() { return PopupUIController::_instance->_titleText->text(); }
    static std::string PopupText() { return PopupUIController::_instance->_scriptText->text(); }

    // A record saved on `server` under a new account; the account id.
    static std::string AccountWithBackup(const TestServer& server, const PlayerStatistics& record) {
        // Talks to the server directly rather than through the game's client, so a fault in the
        // client cannot hide in the test's own preparation.
        auto created = server.Post("/account", "{}");
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(created && created->status == 200);
        const std::string id = nlohmann::json::parse(created->body)["account"];
        const std::string data = Base64::Encode(RecordSerializer::Write(record).value());
        auto saved = server.Post(
            "/live",
            nlohmann::json{{"appkey", "terraglob"}, {"username", id}, {"order", 0}, {"data", data}}
                .dump());
        EXPECT_TRUE(saved && saved->status == 200);
        return id;
    }
    // What `server` keeps for `id`, decoded; none when nothing.
    static std::optional<PlayerStatistics> ServerRecord(const TestServer& server,
                                                        const std::string& id) {
        // The same path as the save, told apart by "order": 0 stores the data and 1 asks for it
        // back.
        auto loaded = server.Post(
            "/live",
            nlohmann::json{{"appkey", "terraglob"}, {"username", id}, {"order", 1}}.dump());
        if (!loaded || loaded->status != 200) return std::nullopt;
        // The body is a JSON string, so it is parsed to drop the quotes and escapes before the
        // Base64 text is decoded.
        std::string text = nlohmann::json::parse(loaded->body).get<std::string>();
        // A body of "error" is read as nothing kept. A failed request gives nullopt too, so a
        // comparison with an expected record fails in both cases.
        if (text == "error") return std::nullopt;
        auto record = RecordSerializer::ReadPlayerStatistics(Base64::Decode(text).value());
        return record ? std::optional(record.value()) : std::nullopt;
    }
    static PlayerStatistics Backup() {
        PlayerStatistics record;
        record._countryDifficulty = {DS::AllClear, DS::Expert};  // an older record: 2 countries
        record._countryFoundTier = {13, 10};
        record._selectedCountry = Country::USA;
        record._selectedDifficulty = DS::Expert;
        record._undoItemCount = 21;
        return record;
    }
    // What the game should make of an older record: {AllClear, Expert} becomes {AllClear, Expert,
    // None} and the tiers {13, 10} become {13, 10, 0}. Lists that already have three entries stay
    // as they are.
    static PlayerStatistics Padded(PlayerStatistics record) {
        while (record._countryDifficulty.size() < 3) record._countryDifficulty.push_back(DS::None);
        while (record._countryFoundTier.size() < 3) record._countryFoundTier.push_back(0);
        return record;
    }

    // SetUp registers this object by its address, so it has to stay a member that lives as long as
    // the test.
    ServerSocialLogin login;
    // The game's backup settings, aimed at a test server while a test needs one.
    std::optional<test::BackupServerScope> backupSettings;
};

TEST_F(WorldSceneLogInTest, AGuestsFirstStartMakesNoRequestAndStartsTheIntro) {
    // A working server is provided on purpose: the absence of requests then comes from the guest's
    // choice and not from a missing address.
    TestServer server;
    UseServer(server.Url("/live"), server.CaFile());
    StartWorld();
    ASSERT_TRUE(ScreenOpen());
    EXPECT_FALSE(GameData::_isFirstLanchingAction) << "the intro waits for the choice";
    // The world screen's edge shows under the login screen: its count, not a placeholder.
    EXPECT_EQ(WorldMainUIController::_instance->_progressText->text(), "Landmarks built: 0/3");
    LogIn()->_guestLogInButton->onClick().Invoke();
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "Play as Guest?");
    EXPECT_EQ(UiKit::ButtonLabel(PopupUIController::_instance->_cancelButton)->text(), "Sign In");
    PopupUIController::_instance->_okButton->onClick().Invoke();
    // Checked before another frame runs, so a request that started and ended quickly could not
    // slip past.
    EXPECT_EQ(WebRequest::RunningCount(), 0);
    RunFor(1.0);
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::Guest);
    EXPECT_TRUE(GameData::_isFirstLanchingAction);
    EXPECT_FALSE(ScreenOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey(ServerSocialLogin::kAccountKey));
    // The same call starts an upload for a signed-in player, as the test of the guest question's
    // second button shows.
    App::SendApplicationPause(true);
    EXPECT_EQ(WebRequest::RunningCount(), 0) << "a guest is never backed up";
}

TEST_F(WorldSceneLogInTest, SigningInRestoresTheBackupBeforeTheIntroAndUploadsItAgain) {
    TestServer server;
    UseServer(server.Url("/live"), server.CaFile());
    // The server starts with the record of two countries. The last check expects the padded one of
    // three, so only a new upload can satisfy it.
    const std::string id = AccountWithBackup(server, Backup());
    // This machine signed in to that account before (the login kind is asked again).
    PlayerPrefs::SetString(ServerSocialLogin::kAccountKey, id);
    StartWorld();
    std::optional<PlayerStatistics> atIntro;
    // Copies the record at the moment the login reports that it is done. A restore that came later
    // would leave the old values in the copy, and a callback that never ran would leave it empty.
    LogIn()->_onLogInComplete = [&] { atIntro = GameData::_playerStat; };
    LogIn()->_googleLogInButton->onClick().Invoke();
    EXPECT_TRUE(LoadingUIController::_instance->gameObject()->activeSelf());
    Settle();
    ASSERT_TRUE(atIntro);
    EXPECT_EQ(*atIntro, Padded(Backup()));
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::SocialLogIn);
    EXPECT_FALSE(ScreenOpen());
    EXPECT_TRUE(Debug::RecentContains("Data Load Success"));
    // Uploaded again at once: the server now holds the padded record.
    EXPECT_EQ(ServerRecord(server, id), Padded(Backup()));
}

TEST_F(WorldSceneLogInTest, AFailedSignInSaysWhyAndKeepsTheScreen) {
    // With no accounts allowed per minute the server answers but refuses to create one, which
    // gives a different notice from a server that cannot be reached.
    TestServer refusing([](server::ServerConfig& config) { config.accountsPerMinute = 0; });
    const std::string nothing = NothingListens();
    const std::string host = nothing.substr(8, nothing.find('/', 8) - 8);  // "127.0.0.1:port"
    const struct {
        std::string url;
        std::string text;
    } cases[] = {
        {nothing,
         "No backup server answers at " + host + " \u2014 see the README's backup server section."},
        {refusing.Url("/live"), "Too many tries. Please wait a minute and try again."},
    };
    for (const auto& c : cases) {
        UseServer(c.url, refusing.CaFile());
        // The second case starts without a TearDown. It is still a first start only because the
        // failed sign-in before it stored no login kind.
        StartWorld();
        LogIn()->_googleLogInButton->onClick().Invoke();
        Settle();
        ASSERT_TRUE(PopupOpen()) << c.url;
        EXPECT_EQ(PopupTitle(), "Notice") << c.url;
        EXPECT_EQ(PopupText(), c.text) << c.url;
        EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::None) << c.url;
        EXPECT_TRUE(ScreenOpen()) << c.url;
        EXPECT_FALSE(GameData::_isFirstLanchingAction) << c.url;
        // -1 is the fallback for a missing key, so this shows that nothing was stored and the next
        // start will ask again.
        EXPECT_EQ(PlayerPrefs::GetInt("LogInType", -1), -1) << c.url;
    }
}

TEST_F(WorldSceneLogInTest, TheGuestQuestionsSecondButtonSignsIn) {
    TestServer server;
    UseServer(server.Url("/live"), server.CaFile());
    StartWorld();
    LogIn()->_guestLogInButton->onClick().Invoke();
    // The popup's cancel button carries the label "Sign In" here, so pressing it goes on to the
    // social login instead of just closing the question.
    PopupUIController::_instance->_cancelButton->onClick().Invoke();
    Settle();
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::SocialLogIn);
    EXPECT_TRUE(login.IsAuthenticated());
    EXPECT_TRUE(GameData::_isFirstLanchingAction);
    EXPECT_TRUE(Debug::RecentContains("Not Found Data")) << "a new account has no backup";
    // Signed in: going to the background backs the record up.
    App::SendApplicationPause(true);
    // Counted straight after the pause, since the upload has to be under way by the time the call
    // returns. Settle then lets it finish before the server is asked.
    EXPECT_EQ(WebRequest::RunningCount(), 1);
    Settle();
    EXPECT_EQ(ServerRecord(server, login.AccountId()), *GameData::_playerStat);
}

TEST_F(WorldSceneLogInTest, ATransferCodeFromAnotherMachineRestoresItsRecord) {
    TestServer server;
    UseServer(server.Url("/live"), server.CaFile());
    const std::string first = AccountWithBackup(server, Backup());
    // Puts the first machine in its signed-in state through the stored keys, without going through
    // its login screen.
    PlayerPrefs::SetString(ServerSocialLogin::kAccountKey, first);
    PlayerPrefs::SetInt(ServerSocialLogin::kSignedInKey, 1);
    std::optional<std::string> code;
    login.RequestTransferCode([&](const std::string& c) { code = c; });
    // The code arrives in a callback while frames run. The optional keeps "no answer yet" apart
    // from an empty answer, which the next line rules out.
    ASSERT_TRUE(RunUntil([&] { return code.has_value(); }));
    ASSERT_FALSE(code->empty());

    // The second machine: its own empty store.
    PlayerPrefs::DeleteAll();
    StartWorld();
    EXPECT_FALSE(LogIn()->_transferCode->_group->activeSelf());
    LogIn()->_transferCode->_openButton->onClick().Invoke();
    ASSERT_TRUE(LogIn()->_transferCode->_group->activeSelf());
    // Fed text goes to the focused field, so without focus the code typed below would be lost.
    EXPECT_TRUE(LogIn()->_transferCode->_field->isFocused());
    Input::FeedText("wrong");
    Frames(1);
    LogIn()->_transferCode->_redeemButton->onClick().Invoke();
    Settle();
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "Notice");
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::None);
    PopupUIController::_instance->_okButton->onClick().Invoke();

    // The refused text is still in the field and typing would add to it. Opening the entry again
    // gives the field focus for the real code.
    LogIn()->_transferCode->_field->SetText("");
    LogIn()->_transferCode->_openButton->onClick().Invoke();
    Input::FeedText(*code);
    Frames(1);
    LogIn()->_transferCode->_redeemButton->onClick().Invoke();
    Settle();
    EXPECT_EQ(*GameData::_playerStat, Padded(Backup()));
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::SocialLogIn);
    // The second machine takes over the first one's account and not just a copy of its record, so
    // later backups go to the same place.
    EXPECT_EQ(login.AccountId(), first);
    EXPECT_TRUE(GameData::_isFirstLanchingAction);
}

// Nothing listens in either case. A kept account signs in even so, while a start without one needs
// a server and fails. Neither opens the login screen or a notice, because the player made the
// choice on an earlier start.
TEST_F(WorldSceneLogInTest, LaterStartsSignInAgainAndOnlyLogTheAnswer) {
    struct Case {
        const char* name;
        bool accountKept;
        const char* logLine;
    };
    const Case cases[] = {
        {"an account is kept", true, "Social Log In Success"},
        {"no account and no server", false, "Social Log in failed"},
    };
    for (const Case& c : cases) {
        // The store is wiped before the login kind is set, as the other order would erase it and
        // turn the case into a first start.
        PlayerPrefs::DeleteAll();
        ForgetLoaded();
        UseServer(NothingListens(), "");
        GameData::SetLogInType(Enums::LogInType::SocialLogIn);
        if (c.accountKept) PlayerPrefs::SetString(ServerSocialLogin::kAccountKey, "acc-kept-1");
        // Without this, a line logged by the case before could satisfy the check below.
        Debug::ClearRecent();
        StartWorld();
        EXPECT_FALSE(ScreenOpen()) << c.name;
        // Checked before Settle, so the intro must not wait for the sign-in's answer.
        EXPECT_TRUE(GameData::_isFirstLanchingAction) << c.name;
        Settle();
        EXPECT_TRUE(Debug::RecentContains(c.logLine)) << c.name;
        EXPECT_FALSE(PopupOpen()) << c.name;
        // Lowered again so that the next case has to raise it itself; left true, its check would
        // pass without proving anything.
        GameData::_isFirstLanchingAction = false;
    }
}

}  // namespace
}  // namespace tg
