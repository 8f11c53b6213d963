// The desktop sign-in against our own terraglob-server's accounts on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/automation/StateDump.h"
#include "engine/core/Debug.h"
#include "engine/net/LocalHttpServer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/BackupSettings.h"
#include "net/ServerSocialLogin.h"
#include "server/TestServer.h"
#include "support/BackupServerScope.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

using server::test::TestServer;

// Runs a real ServerSocialLogin against a test server. The helpers turn its callbacks into return
// values by running the engine until the answer arrives, so the tests read as plain sequences.
class ServerSocialLoginTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        login.Initialize();
    }
    void TearDown() override {
        // The settings scope ends before the engine fixture is torn down, the reverse of the order
        // in which they were set up.
        backupSettings.reset();
        EngineFixture::TearDown();
    }

    void UseServer(const std::string& liveUrl, const std::string& caFile) {
        // A second call in the same test first destroys the old scope and then builds the new one,
        // which is how a test moves from a live server to a closed port.
        backupSettings.emplace(liveUrl, caFile);
    }

    // The answer of one sign-in, or none when no answer came.
    std::optional<bool> SignIn() {
        // The optional keeps "no answer came" apart from "the answer was false", so a comparison
        // with false fails when the callback never ran.
        std::optional<bool> answer;
        login.Authenticate([&](bool ok) { answer = ok; });
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        return answer;
    }
    std::optional<bool> Redeem(const std::string& code) {
        std::optional<bool> answer;
        login.RedeemTransferCode(code, [&](bool ok) { answer = ok; });
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        return answer;
    }
    std::string TransferCode() {
        std::optional<std::string> answer;
        login.RequestTransferCode([&](const std::string& code) { answer = code; });
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        // An empty string stands both for a refused code and for no answer; in the latter case the
        // expectation above has already failed.
        return answer.value_or("");
    }

    ServerSocialLogin login;
    // The game's backup settings, aimed at a test server while a test needs one.
    std::optional<test::BackupServerScope> backupSettings;
};

TEST_F(ServerSocialLoginTest, FirstSignInCreatesAnAccountKeptOnlyInThePreferenceStore) {
    TestServer server;
    UseServer(server.Url("/live"), server.CaFile());
    EXPECT_FALSE(login.IsAuthenticated());
    ASSERT_EQ(SignIn(), true);
    const std::string id = login.AccountId();
    EXPECT_TRUE(ServerSocialLogin::IsAccountId(id)) << id;
    EXPECT_EQ(PlayerPrefs::GetString(ServerSocialLogin::kAccountKey), id);
    // The account id acts as the credential for signing in, so it must not show up in the log or
    // the state dump. The dump shows "(set)" in its place.
    EXPECT_FALSE(Debug::RecentContains(id));
    const std::string dump = StateDump::Build().dump();
    EXPECT_EQ(dump.find(id), std::string::npos);
    EXPECT_NE(dump.find("\"" + ServerSocialLogin::kAccountKey + "\":\"(set)\""), std::string::npos);
}

TEST_F(ServerSocialLoginTest, SignInFailsAndKeepsNothingWhenTheServerIsDownOrRefuses) {
    // A limit of 0 accounts per minute makes the server refuse the very first request with status
    // 429, so no earlier sign-ins are needed to reach the limit.
    TestServer refusing([](server::ServerConfig& config) { config.accountsPerMinute = 0; });
    struct Case {
        const char* name;
        std::string url;
        std::string logLine;
    };
    const Case cases[] = {
        {"down", "https://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/live",
         "Social login: creating an account failed: "},
        {"refusing", refusing.Url("/live"), "HTTP status 429"},
    };
    for (const Case& c : cases) {
        UseServer(c.url, refusing.CaFile());
        Debug::ClearRecent();
        EXPECT_EQ(SignIn(), false) << c.name;
        EXPECT_FALSE(login.IsAuthenticated()) << c.name;
        // A failed attempt must not leave a key behind, since a stored account is accepted at the
        // next sign-in without asking the server.
        EXPECT_FALSE(PlayerPrefs::HasKey(ServerSocialLogin::kAccountKey)) << c.name;
        EXPECT_TRUE(Debug::RecentContains(c.logLine)) << c.name;
    }
}

TEST_F(ServerSocialLoginTest, SigningOutKeepsTheAccountForTheNextSignInWithoutARequest) {
    TestServer server;
    UseServer(server.Url("/live"), server.CaFile());
    ASSERT_EQ(SignIn(), true);
    const std::string id = login.AccountId();
    login.SignOut();
    EXPECT_FALSE(login.IsAuthenticated());
    // Signing out hides the id but leaves it in the preference store, from where the sign-in below
    // takes it back.
    EXPECT_EQ(login.AccountId(), "");
    // The server is out of reach now: the kept account signs in all the same.
    UseServer("https://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/live",
              server.CaFile());
    ASSERT_EQ(SignIn(), true);
    EXPECT_EQ(login.AccountId(), id);
}

TEST_F(ServerSocialLoginTest, ATransferCodeCarriesTheAccountToAnotherMachineOnce) {
    TestServer server;
    UseServer(server.Url("/live"), server.CaFile());
    EXPECT_EQ(TransferCode(), "");  // nobody signed in yet
    ASSERT_EQ(SignIn(), true);
    const std::string first = login.AccountId();
    const std::string code = TransferCode();
    ASSERT_FALSE(code.empty());
    EXPECT_FALSE(Debug::RecentContains(code));

    // Another machine: its own store, an account of its own first.
    PlayerPrefs::DeleteAll();
    ASSERT_EQ(SignIn(), true);
    ASSERT_NE(login.AccountId(), first);
    // Imitates a person copying the code by hand: lower case, with a blank, a dash and a blank in
    // the middle. Redeeming has to undo both changes. The cast to unsigned char is needed because
    // tolower is undefined for negative values.
    std::string typed;
    for (char c : code) typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    typed.insert(typed.size() / 2, " - ");
    EXPECT_EQ(Redeem(typed), true);
    EXPECT_EQ(login.AccountId(), first);
    // A code works once. The second attempt fails even though it is spelled exactly as issued, and
    // the failure leaves the signed-in account as it was.
    EXPECT_EQ(Redeem(code), false);
    EXPECT_EQ(login.AccountId(), first);
}

TEST_F(ServerSocialLoginTest, TypedTextThatCannotBeACodeIsRefusedWithoutARequest) {
    const std::string refused[] = {"", "   ", "abc\"}", "ab/cd", std::string(40, 'A')};
    // Nothing listens at this port, so a request could only end in a connection error; the log
    // line checked below shows that the text was turned down before that.
    UseServer("https://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/live", "");
    for (const std::string& typed : refused) {
        EXPECT_EQ(ServerSocialLogin::CleanCode(typed), "") << typed;
        Debug::ClearRecent();
        EXPECT_EQ(Redeem(typed), false) << typed;
        EXPECT_TRUE(Debug::RecentContains("cannot be one")) << typed;
    }
}

}  // namespace
}  // namespace tg
