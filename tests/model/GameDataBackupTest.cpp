// The backup of the player record: the save and load exchanges against our own terraglob-server
// on loopback (HTTPS with a test authority), and against a scripted server for the answers and
// silences the real one never gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "GameDataFixture.h"
#include "engine/net/LocalHttpServer.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/SocialLoginService.h"
#include "model/BackupSettings.h"
#include "model/Base64.h"
#include "model/Constants.h"
#include "server/TestServer.h"
#include "support/BackupServerScope.h"

namespace tg {
namespace {

using server::test::TestCertificates;
using server::test::TestServer;

// The id requests carry against the scripted server. Tests that store records on a real TestServer
// replace it with one from NewAccount, since the server keeps records only for accounts it issued.
constexpr const char* kAccount = "acc-7f3a";

// A signed-in account of a fixed id, as the desktop service reports one.
class SignedInAccount : public SocialLoginService {
public:
    void Initialize() override {}
    // Answers inside the call itself, so signing in needs no frames to pass.
    void Authenticate(AuthenticateCallback callback) override { callback(true); }
    bool IsAuthenticated() const override { return true; }
    std::string AccountId() const override { return id; }
    void SignOut() override {}
    // Public and mutable so that a test can switch to an id its server issued before the first
    // request goes out.
    std::string id = kAccount;
};

// What one load answered.
struct LoadAnswer {
    // Set by both callbacks, so it tells a load still under way from one that failed: done without
    // bytes is a failure.
    bool done = false;
    std::optional<Bytes> bytes;  // none: the failure callback ran
};

// Signs in a fixed account for each test and drives the game's own save and load calls, which
// finish only as RunUntil or Frames lets frames pass. Tests pick the server, by UseServer or by
// passing a URL, then start an exchange, wait for its callback or log line, and look at the
// request, the answer or the stored record.
class GameDataBackupTest : public test::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        SocialLoginService::SetActive(&_account);
    }
    void TearDown() override {
        // Ends the settings scope while the base fixture is still set up; left to the member
        // destructors, it would outlive the base TearDown.
        backupSettings.reset();
        GameDataFixture::TearDown();
    }

    // Points the game's backup settings at `server`'s "/live", checked against `caFile`.
    void UseServer(const TestServer& server, const std::string& caFile) {
        // emplace destroys an earlier scope before it builds the new one, so two scopes never
        // overlap.
        backupSettings.emplace(server.Url("/live"), caFile);
    }

    // Takes no account: the expected load body in the first test names the signed-in id, so the
    // active login service must be the right one before this is called.
    LoadAnswer Load(const std::string& url) {
        LoadAnswer answer;
        GameData::LoadGameDataFromServer(
            url, Constants::_gameDataServerAppKey,
            [&](const Bytes& bytes) {
                answer.bytes = bytes;
                answer.done = true;
            },
            [&] { answer.done = true; });
        // The callbacks write to a local by reference, so the wait comes before the return. EXPECT
        // is used because ASSERT cannot return from a function that gives a value.
        EXPECT_TRUE(RunUntil([&] { return answer.done; }));
        return answer;
    }

    // What the server keeps for the account, decoded; none when it holds nothing.
    std::optional<PlayerStatistics> ServerRecord(const TestServer& server) {
        // Reads through the game's own load, so it needs backup settings that trust this server
        // and the account set as active.
        LoadAnswer answer = Load(server.Url("/live"));
        if (!answer.bytes) return std::nullopt;
        auto record = RecordSerializer::ReadPlayerStatistics(*answer.bytes);
        // No bytes is a plain "nothing kept", but bytes that do not decode fail the test as well.
        // The error text is evaluated only when the check fails.
        EXPECT_TRUE(record) << record.error();
        return record ? std::optional(record.value()) : std::nullopt;
    }

    static std::string Encoded(const PlayerStatistics& record) {
        return Base64::Encode(RecordSerializer::Write(record).value());
    }

    SignedInAccount _account;
    // The game's backup settings, aimed at a test server while a test needs one.
    std::optional<test::BackupServerScope> backupSettings;
};

TEST_F(GameDataBackupTest, SaveRequestGoesToTheClockSecondsWithItsMembersInOrder) {
    LocalHttpServer local;
    local.SetResponse(200, "ok");
    Clock::Set(DateTime::FromParts(2026, 12, 22, 14, 5, 7));
    bool saved = false;
    GameData::PostGameData(
        local.Url("/live"), "terraglob", kAccount, "QUJD", [&] { saved = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return saved; }));
    const LocalHttpServer::Request request = local.LastRequest();
    // The seconds are written without padding: 14:05:07 gives 7, not 07.
    EXPECT_EQ(request.path, "/live?dnl=7");
    // Compared as text rather than as parsed JSON, so a change in member order fails too.
    EXPECT_EQ(request.body,
              R"({"appkey":"terraglob","username":"acc-7f3a","order":0,"data":"QUJD"})");
    EXPECT_TRUE(Debug::RecentContains("Save Success"));

    Clock::Set(DateTime::FromParts(2026, 12, 22, 14, 5, 59));
    // The scripted answer is still "ok", which is no record, so the result is dropped and only the
    // request counts.
    Load(local.Url("/live"));
    EXPECT_EQ(local.LastRequest().path, "/live?dnl=59");
    EXPECT_EQ(local.LastRequest().body,
              R"({"appkey":"terraglob","username":"acc-7f3a","order":1})");
}

TEST_F(GameDataBackupTest, ARecordSavedToTheServerLoadsBackByteForByte) {
    TestServer server;
    UseServer(server, server.CaFile());
    _account.id = server.NewAccount();
    PlayerStatistics record = NewRecord();
    record._countryFoundTier = {9, 4, 0};
    record._magicStickItemCount = 11;
    bool saved = false;
    GameData::PostGameData(
        Constants::_gameDataServerUrl(), Constants::_gameDataServerAppKey, _account.id,
        Encoded(record), [&] { saved = true; }, nullptr);
    ASSERT_TRUE(RunUntil([&] { return saved; }));
    // An empty optional never equals a record, so a save that stored nothing fails here as well.
    EXPECT_EQ(ServerRecord(server), record);
    EXPECT_TRUE(Debug::RecentContains("Data Load Success"));
}

TEST_F(GameDataBackupTest, LoadAnswersAreARecordNoRecordOrAFailure) {
    using Kind = GameData::BackupLoad::Kind;
    const Bytes record = RecordSerializer::Write(NewRecord()).value();
    const std::string base64 = Base64::Encode(record);
    struct Case {
        const char* name;
        int status;
        std::string body;
        Kind kind;
        std::string logLine;
    };
    // The 500 case carries a perfectly good record, which shows that the status decides before the
    // body is looked at.
    const Case cases[] = {
        {"quoted Base64", 200, "\"" + base64 + "\"", Kind::Record, "Data Load Success"},
        {"bare Base64", 200, base64, Kind::Record, "Data Load Success"},
        {"quoted error", 200, "\"error\"", Kind::NoRecord, "Not Found Data"},
        {"bare error", 200, "error", Kind::NoRecord, "Not Found Data"},
        // Answers that are no record are failures: the backup behind them may be real.
        {"not Base64", 200, "\"<html>busy</html>\"", Kind::Failed,
         "Load Failed : the answer is not a record"},
        {"Base64 of no record", 200, "\"QUJDRA==\"", Kind::Failed,
         "Load Failed : the answer is not a record"},
        {"a server error", 500, "\"" + base64 + "\"", Kind::Failed,
         "Load Failed : HTTP status 500"},
    };
    LocalHttpServer local;
    for (const Case& c : cases) {
        local.SetResponse(c.status, c.body);
        // Several cases expect the same log line, so one left by an earlier case would satisfy a
        // later check.
        Debug::ClearRecent();
        std::optional<GameData::BackupLoad> load;
        // Runs the protocol sequence directly, because only its answer tells NoRecord from Failed.
        GameData::Host()->StartSequence(
            "LoadAsyncProtocol",
            GameData::Host()->LoadAsyncProtocol(
                local.Url("/live"), GameData::BackupRequestBody("terraglob", kAccount, 1, nullptr),
                [&](const GameData::BackupLoad& answer) { load = answer; }));
        // Must stop the test on failure, since the lines below dereference the optional.
        ASSERT_TRUE(RunUntil([&] { return load.has_value(); })) << c.name;
        EXPECT_EQ(load->kind, c.kind) << c.name;
        if (c.kind == Kind::Record) {
            EXPECT_EQ(load->record, record) << c.name;
        }
        // Checked before the second load, which writes log lines of its own.
        EXPECT_TRUE(Debug::RecentContains(c.logLine)) << c.name;
        // The two-callback load tells only a record from everything else.
        EXPECT_EQ(Load(local.Url("/live")).bytes.has_value(), c.kind == Kind::Record) << c.name;
    }
    Debug::ResetErrorCount();
}

TEST_F(GameDataBackupTest, UnreachableOrUntrustedServersFailTheLoadWithTheTransportError) {
    TestServer server;
    TestCertificates otherAuthority;
    // Without a valid second authority the load could fail for a reason other than the wrong
    // signer.
    ASSERT_TRUE(otherAuthority.Ok());
    struct Case {
        const char* name;
        std::string url;
        std::string caFile;
    };
    const Case cases[] = {
        {"nothing listens",
         "https://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/live",
         server.CaFile()},
        {"signed by another authority", server.Url("/live"), otherAuthority.CaFile()},
    };
    for (const Case& c : cases) {
        backupSettings.emplace(c.url, c.caFile);
        Debug::ClearRecent();
        EXPECT_FALSE(Load(c.url).bytes) << c.name;
        // Only the prefix is compared, as the rest is the transport's own wording.
        EXPECT_TRUE(Debug::RecentContains("Load Failed : ")) << c.name;
        EXPECT_FALSE(Debug::RecentContains("Data Load Success")) << c.name;
    }
}

TEST_F(GameDataBackupTest, ASilentServerTimesOutAfterFiveSecondsOfFramesWithoutALogLine) {
    LocalHttpServer local;
    local.SetStall(true);
    LoadAnswer answer;
    bool saveFailed = false;
    // Both exchanges start before any frame runs, so one frame count measures both time-outs.
    GameData::LoadGameDataFromServer(
        local.Url("/live"), "terraglob", [&](const Bytes&) { answer.done = true; },
        [&] { answer.done = true; });
    GameData::PostGameData(local.Url("/live"), "terraglob", kAccount, "QUJD", nullptr,
                           [&] { saveFailed = true; });
    // The time-out is game time summed from the frames, whatever the wall clock does.
    const int framesBefore = static_cast<int>(GameData::kServerTimeOut / kDt) - 2;
    // Stops two frames short of the limit, and the four frames below end two past it. With a frame
    // of 1/60 s, five seconds would be 300 frames, checked at 298 and 302.
    Frames(framesBefore);
    EXPECT_FALSE(answer.done);
    EXPECT_FALSE(saveFailed);
    Frames(4);
    EXPECT_TRUE(answer.done);
    EXPECT_FALSE(answer.bytes);
    EXPECT_TRUE(saveFailed);
    EXPECT_FALSE(Debug::RecentContains("Load Failed"));
    EXPECT_FALSE(Debug::RecentContains("Save Success"));
}

TEST_F(GameDataBackupTest, CloudSaveUploadsOnlyForASignedInSocialLogin) {
    struct Case {
        Enums::LogInType logInType;
        bool signedIn;
        bool uploads;
    };
    // Each of the first three rows lacks one condition, the login type or the signed-in service;
    // only the last has both.
    const Case cases[] = {
        {Enums::LogInType::None, true, false},
        {Enums::LogInType::Guest, true, false},
        {Enums::LogInType::SocialLogIn, false, false},
        {Enums::LogInType::SocialLogIn, true, true},
    };
    TestServer server;
    UseServer(server, server.CaFile());
    for (const Case& c : cases) {
        // A fresh account the server issued for each case, so no case sees another's record.
        _account.id = server.NewAccount();
        SocialLoginService::SetActive(c.signedIn ? &_account : nullptr);
        GameData::LoadData();
        // A recognisable value, so the record read back is known to be the one changed here.
        GameData::_playerStat->_undoItemCount = 17;
        GameData::SetLogInType(c.logInType);
        GameData::SaveData(true);
        // Looked at before any frame runs: the upload must already be started when SaveData
        // returns.
        EXPECT_EQ(WebRequest::RunningCount() > 0, c.uploads) << _account.id;
        ASSERT_TRUE(RunUntil([] { return WebRequest::RunningCount() == 0; }));
        // The signed-out case left no active service, and ServerRecord needs the account to ask
        // for its record.
        SocialLoginService::SetActive(&_account);
        std::optional<PlayerStatistics> kept = ServerRecord(server);
        EXPECT_EQ(kept.has_value(), c.uploads) << _account.id;
        if (kept) {
            EXPECT_EQ(kept->_undoItemCount, 17);
        }
    }
}

TEST_F(GameDataBackupTest, OverwriteStoresTheRestoredRecordAndUploadsItAgain) {
    TestServer server;
    UseServer(server, server.CaFile());
    _account.id = server.NewAccount();
    GameData::LoadData();
    GameData::SetLogInType(Enums::LogInType::SocialLogIn);
    PlayerStatistics restored = NewRecord();
    // One entry per list, shorter than what is expected back, to show that overwriting fills the
    // lists up.
    restored._countryDifficulty = {Enums::DifficultyState::AllClear};
    restored._countryFoundTier = {12};
    ASSERT_TRUE(GameData::OverwriteData(RecordSerializer::Write(restored).value()));
    // OverwriteData takes no callback here, so the log line is the sign that the upload ended.
    ASSERT_TRUE(RunUntil([] { return Debug::RecentContains("Save Success"); }));
    // The uploaded lists have three entries, the missing ones filled with None or 0: {12} comes
    // back as {12, 0, 0}.
    PlayerStatistics padded = restored;
    padded._countryDifficulty = {Enums::DifficultyState::AllClear, Enums::DifficultyState::None,
                                 Enums::DifficultyState::None};
    padded._countryFoundTier = {12, 0, 0};
    EXPECT_EQ(ServerRecord(server), padded);
}

}  // namespace
}  // namespace tg
