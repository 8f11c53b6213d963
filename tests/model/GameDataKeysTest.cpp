/*
 * Checks the GameData settings that each live under a PlayerPrefs key of their own: log-in type,
 * mission slots, ad gifts, flags and the difficulty chosen per country. The tests look at the
 * store from both sides. Some write through a GameData setter and inspect the raw entries, others
 * plant a raw entry and read it through the getter. No load call comes first, as these values do
 * not pass through the player record. Refused or unreadable values are followed through the recent
 * Debug messages as well as through the value returned.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameDataFixture.h"

namespace tg {
namespace {

using DS = Enums::DifficultyState;
using Value = PlayerPrefs::Value;

// A time that was never stored and one that cannot be read are both expected to give this same
// date, so the tests share it.
class GameDataKeysTest : public test::GameDataFixture {
protected:
    // The fixture's clock reads 2026/12/22 10:00, so a missing time is ten days before midnight.
    static DateTime LongExpired() { return DateTime::FromParts(2026, 12, 12); }
};

// Reading must leave no mark: the getters run on an empty store, and the closing check fails if
// one of them writes its default back.
TEST_F(GameDataKeysTest, AFreshStoreReadsEveryDefaultAndStaysEmpty) {
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::None);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(GameData::GetMissionType(slot), Enums::MissionType::None) << slot;
        // None is 6 here and not 0. Stored 0 means TierInCountry, so a getter that fell back to a
        // plain zero would hand out a real mission.
        EXPECT_EQ(static_cast<int>(GameData::GetMissionType(slot)), 6) << slot;
        EXPECT_EQ(GameData::GetMissionParams(slot, 0), 0);
        EXPECT_EQ(GameData::GetMissionParams(slot, 1), 0);
        EXPECT_EQ(GameData::GetMissionProgress(slot), 0);
        EXPECT_EQ(GameData::GetMaxMissionProgress(slot), 0);
        EXPECT_EQ(GameData::GetMissionRewardItemType(slot), Enums::ItemType::Undo);
        EXPECT_EQ(GameData::GetMissionRewardCount(slot), 0);
        EXPECT_EQ(GameData::GetMissionRefreshTime(slot), LongExpired()) << slot;
    }
    EXPECT_EQ(GameData::GetEcoLevel(), 0);
    EXPECT_EQ(GameData::GetAdGiftCount(), 0);
    EXPECT_EQ(GameData::GetAdGiftRefreshTime(), LongExpired());
    EXPECT_FALSE(GameData::GetIsFirstMission());
    // This setting is apart from the player record: Egypt reads None here although a first start
    // gives it Normal in _countryDifficulty.
    for (Country c : {Country::Egypt, Country::USA, Country::China})
        EXPECT_EQ(GameData::GetSelectedDifficulty(c), DS::None);
    EXPECT_EQ(GameData::GetReviewVersionString(), "");
    EXPECT_FALSE(GameData::GetIsClearAction());
    EXPECT_FALSE(GameData::GetIsTutorialClear());
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

// Each row names its key and stored value literally. A round trip alone would still pass if a
// setter and its getter shared the same wrong key, and players' existing stores would then no
// longer be read.
TEST_F(GameDataKeysTest, EachSetterWritesItsOwnKeyAndItsGetterReadsItBack) {
    struct Case {
        const char* key;
        std::function<void()> set;
        // Enums and flags are expected as ints and times as text, so get turns the getter's result
        // into the same form before the two are compared.
        Value stored;
        std::function<Value()> get;
    };
    // The parts all differ, so a swap of month and day or of hour and minute would show in the
    // text 2027/01/02 03:04:05.
    const DateTime when = DateTime::FromParts(2027, 1, 2, 3, 4, 5);
    // The slot ends the key, and for MissionParam the parameter index follows after an underscore:
    // slot 2, index 0 gives MissionParam2_0, which also fixes which of the two comes first.
    const Case cases[] = {
        {"LogInType", [] { GameData::SetLogInType(Enums::LogInType::Guest); }, 2,
         [] { return static_cast<int>(GameData::GetLogInType()); }},
        {"MissionType0", [] { GameData::SetMissionType(0, Enums::MissionType::Share); }, 5,
         [] { return static_cast<int>(GameData::GetMissionType(0)); }},
        {"MissionType2", [] { GameData::SetMissionType(2, Enums::MissionType::TierInCountry); }, 0,
         [] { return static_cast<int>(GameData::GetMissionType(2)); }},
        {"MissionParam1_1", [] { GameData::SetMissionParam(1, 1, 42); }, 42,
         [] { return GameData::GetMissionParams(1, 1); }},
        {"MissionParam2_0", [] { GameData::SetMissionParam(2, 0, -3); }, -3,
         [] { return GameData::GetMissionParams(2, 0); }},
        {"MissionProgress1", [] { GameData::SetMissionProgress(1, 4); }, 4,
         [] { return GameData::GetMissionProgress(1); }},
        {"MaxMissionProgress0", [] { GameData::SetMaxMissionProgress(0, 100); }, 100,
         [] { return GameData::GetMaxMissionProgress(0); }},
        {"MissionRewardItemType2",
         [] { GameData::SetMissionRewardItemType(2, Enums::ItemType::TierUp); }, 3,
         [] { return static_cast<int>(GameData::GetMissionRewardItemType(2)); }},
        {"MissionRewardCount0", [] { GameData::SetMissionRewardCount(0, 2); }, 2,
         [] { return GameData::GetMissionRewardCount(0); }},
        {"MissionRefreshTime1", [when] { GameData::SetMissionRefreshTime(1, when); },
         std::string("2027/01/02 03:04:05"),
         [] { return GameData::GetMissionRefreshTime(1).ToString(); }},
        {"EcoLevel", [] { GameData::SetEcoLevel(2); }, 2, [] { return GameData::GetEcoLevel(); }},
        {"AdGiftCount", [] { GameData::SetAdGiftCount(4); }, 4,
         [] { return GameData::GetAdGiftCount(); }},
        {"AdGiftRefreshTime", [when] { GameData::SetAdGiftRefreshTime(when); },
         std::string("2027/01/02 03:04:05"),
         [] { return GameData::GetAdGiftRefreshTime().ToString(); }},
        {"IsFirstMission", [] { GameData::SetIsFirstMissionClear(); }, 1,
         [] { return static_cast<int>(GameData::GetIsFirstMission()); }},
        {"ReviewVersion", [] { GameData::SetReviewVersionString("Review"); }, std::string("Review"),
         [] { return GameData::GetReviewVersionString(); }},
        {"IsClearAction", [] { GameData::SetIsClearAction(true); }, 1,
         [] { return static_cast<int>(GameData::GetIsClearAction()); }},
        {"IsTutorialClear", [] { GameData::SetIsTutorialClear(true); }, 1,
         [] { return static_cast<int>(GameData::GetIsTutorialClear()); }},
    };
    for (const auto& c : cases) {
        // With the store emptied before each row, the single entry found below must come from this
        // row's setter, and a setter that touches a second key is caught.
        PlayerPrefs::DeleteAll();
        c.set();
        const auto all = PlayerPrefs::All();
        // This has to stop the test, as all[0] on an empty list is undefined behaviour.
        ASSERT_EQ(all.size(), 1u) << c.key;
        EXPECT_EQ(all[0].first, c.key);
        EXPECT_EQ(all[0].second, c.stored) << c.key;
        EXPECT_EQ(c.get(), c.stored) << c.key;
    }
}

// The key ends in the country's name, not its number, so these names are part of the saved format
// and changing one would orphan the stored choice.
TEST_F(GameDataKeysTest, SelectedDifficultyIsKeptPerCountryName) {
    const std::pair<Country, const char*> cases[] = {
        {Country::Egypt, "SelectedDifficulty_Egypt"},
        {Country::USA, "SelectedDifficulty_USA"},
        {Country::China, "SelectedDifficulty_China"},
    };
    for (const auto& [country, key] : cases) {
        PlayerPrefs::DeleteAll();
        GameData::SetSelectedDifficulty(country, DS::Expert);
        const auto all = PlayerPrefs::All();
        ASSERT_EQ(all.size(), 1u) << key;
        EXPECT_EQ(all[0].first, key);
        EXPECT_EQ(all[0].second, Value(2));
        EXPECT_EQ(GameData::GetSelectedDifficulty(country), DS::Expert);
    }
}

// Flags are kept as ints and all but 0 count as true, so 7 and -1 read like the 1 the setters
// write.
TEST_F(GameDataKeysTest, ClearedFlagsAreStoredAsZeroAndAnyNonZeroReadsTrue) {
    GameData::SetIsClearAction(true);
    GameData::SetIsClearAction(false);
    // The fallback of -1 tells a stored 0 from a missing key: clearing a flag must write 0, not
    // delete the entry.
    EXPECT_EQ(PlayerPrefs::GetInt("IsClearAction", -1), 0);
    EXPECT_FALSE(GameData::GetIsClearAction());

    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {7, true}, {-1, true}};
    for (const auto& [stored, expected] : cases) {
        // Planted through PlayerPrefs, since the flag setters take a bool or nothing and could not
        // produce 7 or -1.
        for (const char* key : {"IsFirstMission", "IsClearAction", "IsTutorialClear"})
            PlayerPrefs::SetInt(key, stored);
        EXPECT_EQ(GameData::GetIsFirstMission(), expected) << stored;
        EXPECT_EQ(GameData::GetIsClearAction(), expected) << stored;
        EXPECT_EQ(GameData::GetIsTutorialClear(), expected) << stored;
    }
}

// A number out of range is not clamped to the nearest valid one. EcoLevel 2 is accepted, but 3
// reads as 0, and the getter logs the key and the number it found.
TEST_F(GameDataKeysTest, StoredValuesOutsideTheirRangeReadAsTheDefault) {
    struct Case {
        const char* key;
        int stored;
        std::function<int()> get;
        int expected;
    };
    const Case cases[] = {
        {"LogInType", 3, [] { return static_cast<int>(GameData::GetLogInType()); }, 0},
        {"MissionType0", 7, [] { return static_cast<int>(GameData::GetMissionType(0)); }, 6},
        {"MissionType1", -1, [] { return static_cast<int>(GameData::GetMissionType(1)); }, 6},
        {"MissionRewardItemType2", 4,
         [] { return static_cast<int>(GameData::GetMissionRewardItemType(2)); }, 0},
        {"SelectedDifficulty_China", 5,
         [] { return static_cast<int>(GameData::GetSelectedDifficulty(Country::China)); }, 0},
        {"EcoLevel", 3, [] { return GameData::GetEcoLevel(); }, 0},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the message found below was logged for this one.
        Debug::ClearRecent();
        PlayerPrefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.get(), c.expected) << c.key;
        EXPECT_TRUE(Debug::RecentContains(std::string("\"") + c.key + "\" holds " +
                                          std::to_string(c.stored)))
            << c.key;
    }
}

// "soon" is no time at all, while "2026/12/22" lacks the time of day and is not taken as midnight
// of that day. Both give a date already past on the fixture's clock.
TEST_F(GameDataKeysTest, AnUnreadableStoredTimeCountsAsLongExpired) {
    PlayerPrefs::SetString("MissionRefreshTime0", "soon");
    PlayerPrefs::SetString("AdGiftRefreshTime", "2026/12/22");
    EXPECT_EQ(GameData::GetMissionRefreshTime(0), LongExpired());
    EXPECT_EQ(GameData::GetAdGiftRefreshTime(), LongExpired());
    EXPECT_TRUE(Debug::RecentContains("\"soon\" is not a"));
    // The stored text is not replaced by merely reading it.
    EXPECT_EQ(PlayerPrefs::GetString("MissionRefreshTime0"), "soon");
}

// No save call stands between the setters and NewRun, so setting a value and closing the store
// must be enough to keep it.
TEST_F(GameDataKeysTest, ValuesSurviveANewRun) {
    GameData::SetLogInType(Enums::LogInType::SocialLogIn);
    GameData::SetMissionRefreshTime(2, DateTime::FromParts(2026, 12, 23, 19, 0, 0));
    GameData::SetSelectedDifficulty(Country::USA, DS::Master);
    NewRun();
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::SocialLogIn);
    EXPECT_EQ(GameData::GetMissionRefreshTime(2), DateTime::FromParts(2026, 12, 23, 19, 0, 0));
    EXPECT_EQ(GameData::GetSelectedDifficulty(Country::USA), DS::Master);
}

// The key is built from the country's name and 8 has none, so the setter must log and write
// nothing, and the getter must still answer with None.
TEST_F(GameDataKeysTest, ACountryWithoutAKeyIsRefused) {
    GameData::SetSelectedDifficulty(Country{8}, DS::Normal);
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_TRUE(Debug::RecentContains("8 is not a country"));
    EXPECT_EQ(GameData::GetSelectedDifficulty(Country{8}), DS::None);
}

}  // namespace
}  // namespace tg
