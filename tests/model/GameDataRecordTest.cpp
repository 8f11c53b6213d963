/*
 * Checks the life of sound records: what a first start gives, what a save writes, what a new run
 * reads back and how a received record takes the place of the loaded one. Most tests change
 * GameData's static records, save them, call NewRun to forget memory and reopen the file, and load
 * again, so equality proves that the values went through the store. Others cover refused input,
 * records over the format's limits and saving with nothing loaded. The last test covers the
 * service object that stays for the whole run.
 */
#include <gtest/gtest.h>

#include <random>

#include "GameDataFixture.h"
#include "RandomRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "model/Base64.h"

namespace tg {
namespace {

using DS = Enums::DifficultyState;

class GameDataRecordTest : public test::GameDataFixture {
protected:
    // The player record stored now, decoded.
    static PlayerStatistics StoredRecord() {
        // Reads the store and not GameData's memory, so a save that changed only the record in
        // memory would be noticed.
        auto bytes = Base64::Decode(PlayerPrefs::GetString("GameData"));
        EXPECT_TRUE(bytes) << bytes.error();
        // ASSERT macros work only in functions returning void, so the failure is recorded with
        // EXPECT and the function leaves by hand before value() is used.
        if (!bytes) return {};
        auto record = RecordSerializer::ReadPlayerStatistics(bytes.value());
        EXPECT_TRUE(record) << record.error();
        return record ? record.value() : PlayerStatistics{};
    }
};

// Loading must not write the default record, or a store that was never saved could no longer be
// told from one that was.
TEST_F(GameDataRecordTest, FirstStartGivesANewRecordAndWritesNothing) {
    GameData::LoadData();
    GameData::LoadPrevData();
    ASSERT_TRUE(GameData::_playerStat);
    ASSERT_TRUE(GameData::_prevData);
    EXPECT_EQ(*GameData::_playerStat, NewRecord());
    EXPECT_TRUE(GameData::_prevData->_prevRideIndexList.empty());
    EXPECT_TRUE(GameData::_prevData->_prevScoreList.empty());
    EXPECT_TRUE(Debug::RecentContains("No Data"));
    EXPECT_TRUE(Debug::RecentContains("No Prev Data"));
    // Checked twice: straight after the loads, and again after NewRun has closed and reopened the
    // file, in case closing wrote something.
    EXPECT_TRUE(PlayerPrefs::All().empty());
    NewRun();
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

// Lists are brought up to three entries, with None for the difficulty and 0 for the tier. Each
// list is padded by its own length: one difficulty with the tiers 13 and 10 gains two entries in
// the first list and one in the second.
TEST_F(GameDataRecordTest, RecordsWithFewerCountriesArePaddedOnLoad) {
    struct Case {
        std::vector<DS> countries;
        std::vector<std::int32_t> tiers;
        std::vector<DS> expectedCountries;
        std::vector<std::int32_t> expectedTiers;
    };
    const Case cases[] = {
        {{DS::Master, DS::Normal}, {12, 5}, {DS::Master, DS::Normal, DS::None}, {12, 5, 0}},
        {{}, {}, {DS::None, DS::None, DS::None}, {0, 0, 0}},
        {{DS::AllClear}, {13, 10}, {DS::AllClear, DS::None, DS::None}, {13, 10, 0}},
        // A longer list is a later version's; it is kept, not cut.
        {{DS::Normal, DS::Normal, DS::Normal, DS::Expert},
         {1, 2, 3, 4},
         {DS::Normal, DS::Normal, DS::Normal, DS::Expert},
         {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        PlayerStatistics old = NewRecord();
        old._countryDifficulty = c.countries;
        old._countryFoundTier = c.tiers;
        // 11 differs from the 3 of a new record, so the check below shows that the stored record
        // was loaded and not replaced by defaults.
        old._undoItemCount = 11;
        // Written with the serializer directly, so the short lists reach the store exactly as
        // given, without passing through SaveData.
        auto bytes = RecordSerializer::Write(old);
        ASSERT_TRUE(bytes) << bytes.error();
        PlayerPrefs::SetString("GameData", Base64::Encode(bytes.value()));
        NewRun();

        GameData::LoadData();
        ASSERT_TRUE(GameData::_playerStat);
        EXPECT_EQ(GameData::_playerStat->_countryDifficulty, c.expectedCountries);
        EXPECT_EQ(GameData::_playerStat->_countryFoundTier, c.expectedTiers);
        EXPECT_EQ(GameData::_playerStat->_undoItemCount, 11);
        EXPECT_TRUE(Debug::RecentContains("Data Exist"));
    }
}

// Two copies of a record are told apart by when they last changed by play: a save takes the time
// only when the record differs from the one stored, so an untouched new record stays "never".
TEST_F(GameDataRecordTest, ASaveTakesTheTimeOnlyWhenTheRecordChanged) {
    GameData::LoadData();
    GameData::SaveData(false);
    EXPECT_EQ(GameData::_playerStat->_lastChangedTime, 0) << "a new record, untouched";
    // The only change by play in this test, and the one that must set the time.
    GameData::_playerStat->_undoItemCount -= 1;
    GameData::SaveData(false);
    const std::int64_t changed = Clock::UniversalSeconds();
    EXPECT_EQ(GameData::_playerStat->_lastChangedTime, changed);
    // The clock moves on by 600 seconds, so a save that wrongly took the time again would give a
    // value other than `changed`.
    Clock::Advance(600);
    GameData::SaveData(false);
    EXPECT_EQ(GameData::_playerStat->_lastChangedTime, changed) << "saved again, unchanged";
    // After a new run the comparison can rest only on what the store holds. The time itself is
    // part of the record and must come back with it.
    NewRun();
    GameData::LoadData();
    EXPECT_EQ(GameData::_playerStat->_lastChangedTime, changed);
    GameData::SaveData(false);
    EXPECT_EQ(GameData::_playerStat->_lastChangedTime, changed) << "loaded and saved, unchanged";
}

TEST_F(GameDataRecordTest, SavedRecordLoadsEqualInANewRun) {
    GameData::LoadData();
    // A reference into GameData's record, so the lines below change what SaveData writes. It must
    // not be used after NewRun, which forgets that record.
    auto& p = *GameData::_playerStat;
    // Each value set here differs from the one in a new record, so a field left out of the format
    // would come back different.
    p._countryDifficulty = {DS::AllClear, DS::Master, DS::Normal};
    p._countryFoundTier = {13, 14, 6};
    p._selectedCountry = Country::China;
    p._selectedDifficulty = DS::Expert;
    p._undoItemCount = 0;
    p._cleanerItemCount = 9;
    p._clearLowTierItemCount = 1;
    p._magicStickItemCount = 42;
    p._isShowSortAd = true;
    GameData::SaveData(false);
    // Copied after the save, because saving stamps the change time into the record, and before
    // NewRun, because `p` is gone after it.
    const PlayerStatistics saved = p;  // with the change time the save gave it

    NewRun();
    GameData::LoadData();
    ASSERT_TRUE(GameData::_playerStat);
    EXPECT_EQ(*GameData::_playerStat, saved);
    EXPECT_TRUE(Debug::RecentContains("Data Exist"));
    EXPECT_FALSE(PlayerPrefs::HasKey(GameData::kGameDataDamagedKey));
}

TEST_F(GameDataRecordTest, RandomRecordsAndSnapshotsSurviveNewRuns) {
    // The fixed seed gives the same records on every run, so the index in a failure message is
    // enough to find the failing record again.
    std::mt19937 rng(99);
    for (int i = 0; i < 25; ++i) {
        PlayerStatistics p = test::RandomPlayerStatistics(rng);
        // Loading pads short country lists and repairs what the game cannot play, so the
        // property holds for full lists, a selection with a landmark, no count below 0 and
        // one score per snapshot.
        p._countryDifficulty.resize(std::max<std::size_t>(p._countryDifficulty.size(), 3),
                                    DS::None);
        p._countryFoundTier.resize(std::max<std::size_t>(p._countryFoundTier.size(), 3), 0);
        // The two selections move together: i = 4 gives country 1 and difficulty 2. Three pairs
        // recur, and none of them may need a repair on load.
        p._selectedCountry = static_cast<Country>(i % 3);
        p._selectedDifficulty = static_cast<DS>(1 + i % 3);
        // Clearing the sign bit makes each count 0 or more: -1 becomes 2147483647, while 5 stays
        // 5. A negative count would load as 0 and break the equality.
        for (std::int32_t* count : {&p._undoItemCount, &p._cleanerItemCount,
                                    &p._clearLowTierItemCount, &p._magicStickItemCount})
            *count &= 0x7fffffff;
        PrevData d = test::RandomPrevData(rng);
        // Cuts surplus scores or adds zeros, so that the load finds nothing to repair.
        d._prevScoreList.resize(d._prevRideIndexList.size());
        GameData::_playerStat = p;
        GameData::_prevData = d;
        GameData::SaveData(false);
        GameData::SavePrevData();
        // SaveData stamps the record held by GameData and not the local copy, so the time is
        // carried over before comparing.
        p._lastChangedTime = GameData::_playerStat->_lastChangedTime;  // the save's

        NewRun();
        GameData::LoadData();
        GameData::LoadPrevData();
        ASSERT_TRUE(GameData::_playerStat && GameData::_prevData);
        EXPECT_EQ(*GameData::_playerStat, p) << "record " << i;
        EXPECT_EQ(*GameData::_prevData, d) << "record " << i;
    }
}

TEST_F(GameDataRecordTest, ClearedSnapshotsLoadEmptyInANewRun) {
    GameData::LoadPrevData();
    GameData::_prevData->_prevRideIndexList = {std::vector<std::int32_t>(16, 1),
                                               std::vector<std::int32_t>(16, 2)};
    GameData::_prevData->_prevScoreList = {0, 0};
    GameData::SavePrevData();
    // No save follows, so the clear itself has to reach the store; otherwise the two snapshots
    // saved above would load again.
    GameData::ClearPrevData();
    EXPECT_TRUE(Debug::RecentContains("Clear Prev Data"));

    NewRun();
    GameData::LoadPrevData();
    ASSERT_TRUE(GameData::_prevData);
    EXPECT_TRUE(GameData::_prevData->_prevRideIndexList.empty());
    EXPECT_TRUE(GameData::_prevData->_prevScoreList.empty());
    // An emptied list is still a stored list.
    EXPECT_TRUE(Debug::RecentContains("Data Exist"));
}

// Code may hold on to the list object across a clear. The address must stay the same, so the lists
// are emptied inside the object.
TEST_F(GameDataRecordTest, ClearingKeepsTheSameSnapshotListObject) {
    GameData::LoadPrevData();
    const PrevData* before = &*GameData::_prevData;
    GameData::_prevData->_prevRideIndexList.push_back(std::vector<std::int32_t>(16, 1));
    GameData::ClearPrevData();
    EXPECT_EQ(&*GameData::_prevData, before);
    EXPECT_TRUE(GameData::_prevData->_prevRideIndexList.empty());
}

// The fixture ends its setup with nothing loaded, so both saves have no record to write. They must
// say so and must not store a default, which could replace real progress.
TEST_F(GameDataRecordTest, SavingWithNothingLoadedWritesNothing) {
    GameData::SaveData(true);
    GameData::SavePrevData();
    EXPECT_TRUE(Debug::RecentContains("no player record is loaded"));
    EXPECT_TRUE(Debug::RecentContains("no snapshot list is loaded"));
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

// A record the format refuses is repaired and stored, never silently left unsaved.
TEST_F(GameDataRecordTest, ARecordOverTheLimitsIsRepairedAndStored) {
    GameData::LoadData();
    // One entry more than the format takes, 65 with the limit of 64 named in the log. The first
    // attempt to write is refused, the list is cut, and the record is then stored.
    GameData::_playerStat->_countryFoundTier.assign(RecordSerializer::kMaxCountries + 1, 1);
    GameData::SaveData(false);
    EXPECT_TRUE(Debug::RecentContains("the player record could not be written"));
    EXPECT_TRUE(Debug::RecentContains("cut the found tier list to 64 entries"));
    // The repair changes the record in memory as well as the stored one, so the copy taken here
    // must equal what the new run loads.
    const PlayerStatistics repaired = *GameData::_playerStat;
    EXPECT_EQ(repaired._countryFoundTier.size(), RecordSerializer::kMaxCountries);
    NewRun();
    GameData::LoadData();
    EXPECT_EQ(*GameData::_playerStat, repaired);

    // Snapshot k holds k on every tile.
    auto snapshots = [](int first, int last) {
        std::vector<std::vector<std::int32_t>> list;
        // emplace_back(16, k) builds a vector of 16 entries that all hold k, which makes it
        // visible which snapshots were dropped.
        for (int k = first; k <= last; ++k) list.emplace_back(16, k);
        return list;
    };
    struct Case {
        const char* name;
        PrevData inMemory;
        std::vector<std::vector<std::int32_t>> stored;
        const char* reason;
    };
    // From 30 snapshots the 5 oldest go, leaving 6 to 30. With 26 scores for 2 snapshots only the
    // scores are cut and both snapshots stay. A snapshot of 65 tiles cannot be shortened into a
    // playable board, so the whole list is emptied.
    const Case cases[] = {
        {"too many snapshots",
         {snapshots(1, 30), std::vector<std::int32_t>(30, 0)},
         snapshots(6, 30),
         "kept the newest 25 of 30 snapshots"},
        {"too many scores",
         {snapshots(1, 2), std::vector<std::int32_t>(26, 0)},
         snapshots(1, 2),
         "there were 26 scores for 2 snapshots"},
        {"a snapshot too big",
         {{std::vector<std::int32_t>(65, 1)}, {0}},
         {},
         "so no game is in progress"},
    };
    for (const auto& c : cases) {
        GameData::_prevData = c.inMemory;
        // The log still holds lines from the load before, so it is emptied to make the checks
        // speak of this save alone.
        Debug::ClearRecent();
        GameData::SavePrevData();
        EXPECT_TRUE(Debug::RecentContains("the snapshot list could not be written")) << c.name;
        EXPECT_TRUE(Debug::RecentContains(c.reason)) << c.name;
        NewRun();
        GameData::LoadPrevData();
        EXPECT_EQ(GameData::_prevData->_prevRideIndexList, c.stored) << c.name;
        // Whatever was cut, the scores must end up matching the snapshots one to one.
        EXPECT_EQ(GameData::_prevData->_prevScoreList.size(), c.stored.size()) << c.name;
    }
}

TEST_F(GameDataRecordTest, CloudSaveStoresLocallyWhateverTheLoginKind) {
    GameData::LoadData();
    for (auto logInType :
         {Enums::LogInType::None, Enums::LogInType::Guest, Enums::LogInType::SocialLogIn}) {
        // Removes what the previous turn stored; otherwise a save that wrote nothing would still
        // find an equal record.
        PlayerPrefs::DeleteKey("GameData");
        GameData::SetLogInType(logInType);
        GameData::SaveData(true);
        EXPECT_EQ(StoredRecord(), *GameData::_playerStat) << static_cast<int>(logInType);
    }
}

// The loaded record is a new one, with no progress beyond the received record, so the result is
// the received record with only the third country added.
TEST_F(GameDataRecordTest, OverwriteReplacesPadsAndStoresTheReceivedRecord) {
    GameData::LoadData();
    PlayerStatistics received = NewRecord();
    received._countryDifficulty = {DS::AllClear, DS::Expert};
    received._countryFoundTier = {13, 11};
    received._magicStickItemCount = 20;
    auto bytes = GameData::ObjectToByteArray(received);
    ASSERT_TRUE(bytes) << bytes.error();

    EXPECT_TRUE(GameData::OverwriteData(bytes.value()));
    PlayerStatistics expected = received;
    expected._countryDifficulty.push_back(DS::None);
    expected._countryFoundTier.push_back(0);
    EXPECT_EQ(*GameData::_playerStat, expected);
    EXPECT_EQ(StoredRecord(), expected);
}

TEST_F(GameDataRecordTest, OverwriteWithUnreadableBytesChangesNothing) {
    GameData::LoadData();
    // 7 is neither the 3 of a new record nor a value from the rejected input, so a fallback to
    // defaults would show.
    GameData::_playerStat->_undoItemCount = 7;
    GameData::SaveData(false);
    const std::string stored = PlayerPrefs::GetString("GameData");
    const PlayerStatistics before = *GameData::_playerStat;

    PrevData notARecord;
    // Three ways to be unreadable: no bytes at all, a few leading bytes with nothing after them,
    // and a complete record of the wrong class.
    const Bytes cases[] = {Bytes{}, Bytes{'T', 'G', 'R', 'B', 1},
                           GameData::ObjectToByteArray(notARecord).value()};
    for (const auto& bytes : cases) {
        Debug::ClearRecent();
        EXPECT_FALSE(GameData::OverwriteData(bytes));
        EXPECT_TRUE(Debug::RecentContains("the received record could not be read"));
        EXPECT_EQ(*GameData::_playerStat, before);
        EXPECT_EQ(PlayerPrefs::GetString("GameData"), stored);
    }
}

// The bytes carry their class name, so the caller does not say what it expects and has to look at
// which alternative the variant holds.
TEST_F(GameDataRecordTest, ByteArrayToObjectGivesTheRecordTheBytesName) {
    PrevData d;
    d._prevRideIndexList = {{0, 1, 2}};
    d._prevScoreList = {0};
    auto prev = GameData::ByteArrayToObject(GameData::ObjectToByteArray(d).value());
    ASSERT_TRUE(prev) << prev.error();
    ASSERT_TRUE(std::holds_alternative<PrevData>(prev.value()));
    EXPECT_EQ(std::get<PrevData>(prev.value()), d);

    auto player = GameData::ByteArrayToObject(GameData::ObjectToByteArray(NewRecord()).value());
    ASSERT_TRUE(player) << player.error();
    ASSERT_TRUE(std::holds_alternative<PlayerStatistics>(player.value()));
    EXPECT_EQ(std::get<PlayerStatistics>(player.value()), NewRecord());

    auto bad = GameData::ByteArrayToObject(Bytes{1, 2, 3});
    EXPECT_FALSE(bad);
    EXPECT_FALSE(bad.error().empty());
}

// The first component becomes the instance and moves to the persistent scene, so loading a scene
// does not destroy it. A later copy must give way without taking over the instance.
TEST_F(GameDataRecordTest, TheFirstServiceObjectStaysForTheRun) {
    GameObject* firstObject = GameObject::Create("GameData");
    auto* first = firstObject->AddComponent<GameData>();
    EXPECT_EQ(GameData::_instance, first);
    EXPECT_EQ(firstObject->scene(), SceneManager::PersistentScene());

    // The first scene loaded again brings a second copy, which removes itself.
    ASSERT_TRUE(SceneManager::LoadScene("Test"));
    GameObject* secondObject = GameObject::Create("GameData (again)");
    secondObject->AddComponent<GameData>();
    EXPECT_EQ(GameData::_instance, first);
    // Destruction is seen after a frame has run, so the second object is looked for only after
    // this step.
    Frames(1);
    EXPECT_EQ(GameObject::Find("GameData (again)", true), nullptr);
    EXPECT_EQ(GameObject::Find("GameData", true), firstObject);

    Destroy(firstObject);
    Frames(1);
    // The static pointer must be cleared with its object; otherwise it would point at a destroyed
    // component.
    EXPECT_EQ(GameData::_instance, nullptr);
}

}  // namespace
}  // namespace tg
