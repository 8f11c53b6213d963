// Missions: the first missions of a new player, the draw by the player's progress, progress by
// the game's events, the twelve-hour wait of an emptied slot and the reward it pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/MissionScreens.h"
#include "app/Missions.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/GameData.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

using MissionType = Enums::MissionType;
using ItemType = Enums::ItemType;
using DifficultyState = Enums::DifficultyState;

// Gives each test freshly loaded game data and records the slots that report completion. What the
// tests change is static state, so TearDown has to put it back or the next test would start from
// it.
class MissionsTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameData::LoadData();
        // The callback captures this fixture, so it must not stay installed after the test ends.
        MissionScreens::_playOnAction = [this](int slot) { toasts.push_back(slot); };
    }
    void TearDown() override {
        MissionScreens::Reset();
        EngineFixture::TearDown();
        // These records are static and would otherwise carry one test's player into the next.
        GameData::_playerStat.reset();
        GameData::_prevData.reset();
        // A manager made here registered the music tracks on sources now gone.
        AudioManager::_bgmAudioSourceList.clear();
        AudioManager::_audioSourceDictionary.clear();
    }

    // A slot holding a mission of `type` with these parameters, none of its progress made.
    static void Hold(int slot, MissionType type, int param0, int param1, int maxProgress = 1) {
        // Writes the slot directly, past the rules of the draw, so a test can set up any
        // combination. The reward and the refresh time are left alone; tests that collect set the
        // reward themselves. With the default maximum of 1, a single matching event completes the
        // mission.
        GameData::SetMissionType(slot, type);
        GameData::SetMissionParam(slot, 0, param0);
        GameData::SetMissionParam(slot, 1, param1);
        GameData::SetMissionProgress(slot, 0);
        GameData::SetMaxMissionProgress(slot, maxProgress);
    }
    // Every slot empty and waiting for nothing, the first missions long dealt.
    static void EmptyAndDue() {
        // With this flag set, CheckRefresh draws missions instead of dealing the fixed first set.
        GameData::SetIsFirstMissionClear();
        for (int i = 0; i < Missions::kSlotCount; ++i) {
            Missions::EmptySlot(i);
            // Must follow EmptySlot, which sets the refresh time twelve hours ahead; a day in the
            // past makes the slot due at once.
            GameData::SetMissionRefreshTime(i, Clock::Now().AddDays(-1));
        }
    }
    // Duplicates fold together in the set, so a size of 3 means that no two slots share a kind.
    // None counts as a kind as well, so the size alone does not prove that every slot is filled.
    static std::set<MissionType> Kinds() {
        std::set<MissionType> kinds;
        for (int i = 0; i < Missions::kSlotCount; ++i) kinds.insert(GameData::GetMissionType(i));
        return kinds;
    }

    // Slot numbers in the order they were reported, one entry per call, so a repeated toast shows
    // up as a repeated number.
    std::vector<int> toasts;
};

// Checks the fixed set as the game reads it and as it is stored, then that a later refill comes
// from the draw.
TEST_F(MissionsTest, FirstCheckOfANewPlayerDealsTheFixedFirstMissionsOnce) {
    Missions::CheckRefresh();

    const Missions::Slot tier = Missions::Read(0), finish = Missions::Read(1),
                         share = Missions::Read(2);
    EXPECT_EQ(tier.type, MissionType::TierInCountry);
    EXPECT_EQ(tier.param0, 0);
    EXPECT_EQ(tier.param1, 5);
    EXPECT_EQ(finish.type, MissionType::PlayOneTime);
    EXPECT_EQ(finish.param0, 0);
    EXPECT_EQ(share.type, MissionType::Share);
    for (const Missions::Slot& slot : {tier, finish, share}) {
        EXPECT_EQ(slot.progress, 0);
        EXPECT_EQ(slot.maxProgress, 1);
        // The reward size may be anything from 1 to 3, so only its range is checked.
        EXPECT_GE(slot.rewardCount, 1);
        EXPECT_LE(slot.rewardCount, 3);
    }
    // Reads the raw preferences, because saved games depend on these key names and numbers.
    // "MissionType2" is the kind in slot 2, with Share stored as 5; "MissionParam0_1" is slot 0's
    // second parameter, the tier 5 read above. Renaming a key or renumbering the enum would change
    // what existing saves mean.
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstMission"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MissionType2"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("MissionParam0_1"), 5);
    EXPECT_TRUE(Debug::RecentContains("First Mission Get"));

    // Thrown away and due again: the next check draws, it never deals the first set twice.
    Debug::ClearRecent();
    Missions::EmptySlot(2);
    // EmptySlot has just started a twelve-hour wait; this overrides it so the slot is due now.
    GameData::SetMissionRefreshTime(2, Clock::Now().AddSeconds(-1));
    Missions::CheckRefresh();
    EXPECT_FALSE(Debug::RecentContains("First Mission Get"));
    EXPECT_NE(GameData::GetMissionType(2), MissionType::None);
    // Together with the check for None, this shows that the new mission repeats neither of the two
    // that stayed.
    EXPECT_EQ(Kinds().size(), 3u);
}

TEST_F(MissionsTest, APlayerPastTheFirstTiersWithoutMissionsGetsThreeDrawnOnes) {
    // The first-mission flag is untouched here; a found tier of 3 is enough for the player not to
    // count as new. The check must then draw all three missions and still switch the flag off.
    GameData::_playerStat->_countryFoundTier = {3, 0, 0};
    Missions::CheckRefresh();
    EXPECT_FALSE(Debug::RecentContains("First Mission Get"));
    EXPECT_EQ(GameData::GetIsFirstMission(), false);
    const std::set<MissionType> kinds = Kinds();
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_FALSE(kinds.contains(MissionType::None));
}

// A player at one stage of the game, and what a drawn mission may ask of them.
struct Player {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    // Both lists are indexed by country and need three entries; None marks a country that is not
    // open.
    std::vector<DifficultyState> countries;
    std::vector<int> foundTiers;
};

// MissionsTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MissionDrawTest : public MissionsTest, public ::testing::WithParamInterface<Player> {};

// Fills all slots by the draw, then replaces one random slot per round for 400 rounds, checking
// every slot against the player's progress each time. The draw is random, so the test checks
// ranges and gathers the kinds seen rather than expecting fixed missions.
TEST_P(MissionDrawTest, NoKindTwiceAndEveryParameterWithinTheRules) {
    const Player& player = GetParam();
    GameData::_playerStat->_countryDifficulty = player.countries;
    GameData::_playerStat->_countryFoundTier = player.foundTiers;
    // The highest tier found in any country limits the ConstructTier missions, which are not tied
    // to one country.
    const int highest = *std::max_element(player.foundTiers.begin(), player.foundTiers.end());
    std::set<MissionType> drawn;
    EmptyAndDue();
    Missions::CheckRefresh();
    for (int round = 0; round < 400; ++round) {
        ASSERT_EQ(Kinds().size(), 3u) << "round " << round;
        for (int i = 0; i < Missions::kSlotCount; ++i) {
            const Missions::Slot s = Missions::Read(i);
            drawn.insert(s.type);
            // Adds the slot and kind to every failure reported in this pass, which the bare
            // numbers would not reveal.
            SCOPED_TRACE("slot " + std::to_string(i) + " kind " +
                         std::to_string(static_cast<int>(s.type)));
            EXPECT_EQ(s.progress, 0);
            EXPECT_GE(s.rewardCount, 1);
            EXPECT_LE(s.rewardCount, 3);
            const bool hasCountry = s.type == MissionType::TierInCountry ||
                                    s.type == MissionType::PlayInCountry ||
                                    s.type == MissionType::PlayOneTime;
            if (hasCountry) {
                // These two stop the test on failure, because param0 is used as an index right
                // after them.
                ASSERT_GE(s.param0, 0);
                ASSERT_LT(s.param0, 3);
                EXPECT_NE(player.countries[static_cast<std::size_t>(s.param0)],
                          DifficultyState::None);
            }
            // For kinds without a country param0 can be something else, such as a tier of 12,
            // which is clamped to 2 just to form a valid index. The cases that use c have already
            // passed the range check above, so clamping changes nothing for them.
            const auto c = static_cast<std::size_t>(std::clamp(s.param0, 0, 2));
            switch (s.type) {
                case MissionType::TierInCountry: {
                    const int found = player.foundTiers[c];
                    // The tier lies within one of the highest found in that country, but never
                    // below 4. Found 13 allows 12 to 14, found 4 allows 4 or 5, and found 0 or 3
                    // allows only 4.
                    EXPECT_GE(s.param1, std::max(4, found - 1));
                    EXPECT_LE(s.param1, std::max(4, found + 1));
                    EXPECT_EQ(s.maxProgress, 1);
                    break;
                }
                case MissionType::PlayInCountry: {
                    const DifficultyState state = player.countries[c];
                    // AllClear is a state of progress rather than a difficulty to play, so it asks
                    // for 3; any other state asks for its own number.
                    EXPECT_EQ(s.param1,
                              state == DifficultyState::AllClear ? 3 : static_cast<int>(state));
                    EXPECT_EQ(s.maxProgress, 1);
                    break;
                }
                case MissionType::ConstructTier:
                    // The tier stays below the highest found, with 4 as the floor. A highest of 15
                    // allows 4 to 14 and one of 6 allows 4 or 5, while 4 or less leaves only 4.
                    if (highest <= 4) {
                        EXPECT_EQ(s.param0, 4);
                    } else {
                        EXPECT_GE(s.param0, 4);
                        EXPECT_LE(s.param0, highest - 1);
                    }
                    EXPECT_GE(s.maxProgress, 3);
                    EXPECT_LE(s.maxProgress, 10);
                    break;
                case MissionType::Adballoon:
                    EXPECT_EQ(s.maxProgress, 3);
                    break;
                case MissionType::PlayOneTime:
                case MissionType::Share:
                    EXPECT_EQ(s.maxProgress, 1);
                    break;
                case MissionType::None:
                    // Needed beside the check on Kinds, which would still count three kinds if
                    // exactly one slot were empty.
                    ADD_FAILURE() << "an empty slot after a refill";
                    break;
            }
        }
        // One slot thrown away and filled again at once, as the list's buttons do.
        const int slot = Random::Range(0, 3);
        Missions::EmptySlot(slot);
        // Fills the slot directly instead of through CheckRefresh, so the twelve-hour wait begun
        // by EmptySlot does not hold up the loop.
        Missions::RefillMission(slot);
    }
    // There are six kinds besides None. The last round's refill is not read, so the loop sees 3 +
    // 399 = 402 missions, enough that a missing kind points to the rules rather than to chance.
    EXPECT_EQ(drawn.size(), 6u) << "every kind turns up sooner or later";
}

// The players cover the edges of the rules: one open country, tiers below and exactly at the floor
// of 4, and everything open. The last one has country 1 locked between two open ones, which a draw
// that simply counted open countries would get wrong.
INSTANTIATE_TEST_SUITE_P(
    Progress, MissionDrawTest,
    ::testing::Values(
        Player{"NewInEgypt",
               {DifficultyState::Normal, DifficultyState::None, DifficultyState::None},
               {0, 0, 0}},
        Player{"BelowTheFirstDrawnTier",
               {DifficultyState::Expert, DifficultyState::None, DifficultyState::None},
               {3, 0, 0}},
        Player{"AtTierFour",
               {DifficultyState::Master, DifficultyState::Normal, DifficultyState::None},
               {4, 2, 0}},
        Player{"Midway",
               {DifficultyState::AllClear, DifficultyState::Expert, DifficultyState::None},
               {13, 9, 0}},
        Player{"EverythingOpen",
               {DifficultyState::AllClear, DifficultyState::AllClear, DifficultyState::Master},
               {13, 14, 15}},
        Player{"ChinaOpenUsaLocked",
               {DifficultyState::Normal, DifficultyState::None, DifficultyState::Normal},
               {6, 0, 2}}),
    [](const ::testing::TestParamInfo<Player>& info) { return std::string(info.param.name); });

// A mission in slot 0, an event, and the progress the slot has afterwards.
struct EventCase {
    const char* name;
    MissionType held;
    // What the numbers mean depends on the kind: TierInCountry has the country first and the tier
    // second, PlayInCountry the country and the difficulty, PlayOneTime a country, and
    // ConstructTier has its tier first.
    int param0, param1;
    MissionType event;
    int event0, event1;
    // One event is sent per case, so this is 1 for a match and 0 otherwise.
    int progress;
};

// Runs each table row as its own test, so one wrong pairing does not hide the others.
class MissionEventTest : public MissionsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(MissionEventTest, AdvancesOnlyOnItsOwnEventAndParameters) {
    const EventCase& c = GetParam();
    GameData::SetIsFirstMissionClear();
    // A maximum of 5 keeps one event from completing the mission, which is why no toast may appear
    // even for a match.
    Hold(0, c.held, c.param0, c.param1, 5);
    // Goes through the manager, so its forwarding to the missions is covered too; other tests call
    // Missions::ProgressMission directly.
    GameManager::GetSharedInstance()->ProgressMission(c.event, c.event0, c.event1);
    EXPECT_EQ(GameData::GetMissionProgress(0), c.progress);
    EXPECT_EQ(GameData::GetMissionType(0), c.held);
    EXPECT_TRUE(toasts.empty());
}

// Each mismatch row changes one thing where it can. ConstructTier holding (6, 0) receives a
// TierInCountry event with the same (6, 0), so only the kind can reject it. Other rows show
// parameters being ignored: PlayOneTime for country 1 accepts a second value of 9, and Adballoon
// holding (4, 4) accepts (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissionEventTest,
    ::testing::Values(
        EventCase{"TierInCountryMatch", MissionType::TierInCountry, 1, 7,
                  MissionType::TierInCountry, 1, 7, 1},
        EventCase{"TierInCountryOtherTier", MissionType::TierInCountry, 0, 5,
                  MissionType::TierInCountry, 0, 6, 0},
        EventCase{"TierInCountryOtherCountry", MissionType::TierInCountry, 0, 5,
                  MissionType::TierInCountry, 1, 5, 0},
        EventCase{"TierInCountryHearsNoConstruct", MissionType::TierInCountry, 0, 5,
                  MissionType::ConstructTier, 5, 0, 0},
        EventCase{"PlayInCountryMatch", MissionType::PlayInCountry, 2, 3,
                  MissionType::PlayInCountry, 2, 3, 1},
        EventCase{"PlayInCountryOtherDifficulty", MissionType::PlayInCountry, 2, 3,
                  MissionType::PlayInCountry, 2, 2, 0},
        EventCase{"PlayInCountryHearsNoFinish", MissionType::PlayInCountry, 0, 1,
                  MissionType::PlayOneTime, 0, 0, 0},
        EventCase{"PlayOneTimeMatchAnySecond", MissionType::PlayOneTime, 1, 0,
                  MissionType::PlayOneTime, 1, 9, 1},
        EventCase{"PlayOneTimeOtherCountry", MissionType::PlayOneTime, 1, 0,
                  MissionType::PlayOneTime, 0, 0, 0},
        EventCase{"PlayOneTimeHearsNoStart", MissionType::PlayOneTime, 0, 0,
                  MissionType::PlayInCountry, 0, 1, 0},
        EventCase{"ConstructTierMatchAnyCountry", MissionType::ConstructTier, 6, 0,
                  MissionType::ConstructTier, 6, 0, 1},
        EventCase{"ConstructTierOtherTier", MissionType::ConstructTier, 6, 0,
                  MissionType::ConstructTier, 7, 0, 0},
        EventCase{"ConstructTierHearsNoTierInCountry", MissionType::ConstructTier, 6, 0,
                  MissionType::TierInCountry, 6, 0, 0},
        EventCase{"AdballoonAlways", MissionType::Adballoon, 4, 4, MissionType::Adballoon, 0, 0, 1},
        EventCase{"AdballoonHearsNoShare", MissionType::Adballoon, 0, 0, MissionType::Share, 0, 0,
                  0},
        EventCase{"ShareAlways", MissionType::Share, 3, 3, MissionType::Share, 0, 0, 1},
        EventCase{"EmptyHearsNothing", MissionType::None, 0, 0, MissionType::None, 0, 0, 0}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// Progress is not capped at the maximum, so completion has to be reported on equality. Of the four
// claims against a maximum of 3, the third reports slot 1 and the fourth raises progress to 4
// without a second toast.
TEST_F(MissionsTest, TheToastPlaysOnceWhenTheMaximumIsReachedExactly) {
    GameData::SetIsFirstMissionClear();
    Hold(1, MissionType::Adballoon, 0, 0, 3);
    // Must not react to the Adballoon events; its default maximum of 1 lets the one right event
    // below complete it.
    Hold(2, MissionType::TierInCountry, 0, 5);
    for (int claim = 1; claim <= 4; ++claim) {
        Missions::ProgressMission(MissionType::Adballoon, 0, 0);
        EXPECT_EQ(toasts, claim < 3 ? std::vector<int>{} : std::vector<int>{1}) << claim;
    }
    EXPECT_EQ(GameData::GetMissionProgress(1), 4);
    // Tier 6 is not the tier 5 the mission asks for, so neither its progress nor the toasts may
    // change.
    Missions::ProgressMission(MissionType::TierInCountry, 0, 6);
    EXPECT_EQ(GameData::GetMissionProgress(2), 0);
    Missions::ProgressMission(MissionType::TierInCountry, 0, 5);
    EXPECT_EQ(GameData::GetMissionProgress(2), 1);
    EXPECT_EQ(toasts, (std::vector<int>{1, 2}));
}

// All three slots are filled first, so the emptied one is the only slot a check could refill.
TEST_F(MissionsTest, AnEmptiedSlotWaitsTwelveHoursThenRefills) {
    GameData::SetIsFirstMissionClear();
    Hold(0, MissionType::Share, 0, 0);
    Hold(1, MissionType::PlayOneTime, 0, 0);
    Hold(2, MissionType::Adballoon, 0, 0, 3);
    // Every later clock setting counts from this moment, so the steps do not add up.
    const DateTime emptied = Clock::Now();
    Missions::EmptySlot(1);
    // The stored text is checked too, as its format is part of the save. With a twelve-hour wait,
    // 22:00:00 means the test clock stands at 10:00:00.
    EXPECT_EQ(PlayerPrefs::GetString("MissionRefreshTime1"), "2026/12/22 22:00:00");
    const Missions::Slot empty = Missions::Read(1);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.IsComplete());
    EXPECT_EQ(empty.maxProgress, 100);

    // The wait is over once the refresh time is earlier than now, not when it is now.
    for (const auto& [after, refilled] : std::vector<std::pair<int, bool>>{
             {12 * 3600 - 1, false}, {12 * 3600, false}, {12 * 3600 + 1, true}}) {
        Clock::Set(emptied.AddSeconds(after));
        Missions::CheckRefresh();
        EXPECT_EQ(GameData::GetMissionType(1) != MissionType::None, refilled) << after << " s";
    }
    const MissionType kind = GameData::GetMissionType(1);
    // Share and Adballoon are held by the other two slots, so the draw must avoid them.
    // PlayOneTime, the kind thrown away, is deliberately left unchecked.
    EXPECT_NE(kind, MissionType::Share);
    EXPECT_NE(kind, MissionType::Adballoon);
    EXPECT_EQ(GameData::GetMissionType(0), MissionType::Share) << "a filled slot stays";
}

TEST_F(MissionsTest, TheRunningRefreshRefillsADueSlotWithinASecond) {
    // Called for its effect: with the manager in place, the frames that follow run the refresh
    // without the test calling CheckRefresh.
    GameManager::GetSharedInstance();
    Frames(1);  // the first check deals the first missions
    // The rest relies on the fixed first set having been dealt, which puts Share in slot 2.
    ASSERT_EQ(GameData::GetMissionType(2), MissionType::Share);
    Missions::EmptySlot(2);
    GameData::SetMissionRefreshTime(2, Clock::Now().AddSeconds(1));
    // Half a second in, the slot is not yet due. After 1.6 s more, 2.1 s have passed: one for the
    // wait, up to one for the next check, and a small margin.
    RunFor(0.5);
    EXPECT_EQ(GameData::GetMissionType(2), MissionType::None);
    RunFor(1.6);
    EXPECT_NE(GameData::GetMissionType(2), MissionType::None);
}

TEST_F(MissionsTest, CollectingPaysExactlyTheRewardAndSavesIt) {
    GameData::SetIsFirstMissionClear();
    // A copy, not a reference, so it keeps the old values while the payout changes the live
    // record.
    const PlayerStatistics before = *GameData::_playerStat;
    Hold(0, MissionType::Share, 0, 0);
    GameData::SetMissionRewardItemType(0, ItemType::ClearLowTier);
    GameData::SetMissionRewardCount(0, 2);

    // Progress is still 0 of 1; the refusal must leave the whole record as it was, including its
    // time of change.
    EXPECT_FALSE(Missions::CollectReward(0)) << "not complete yet";
    EXPECT_EQ(*GameData::_playerStat, before);
    Missions::ProgressMission(MissionType::Share, 0, 0);
    EXPECT_EQ(Missions::CollectReward(0), RewardItem(ItemType::ClearLowTier, 2));

    // Comparing whole records also catches a payout that touches some other stock. The time
    // matches only as long as the clock does not move between the payout and this line.
    PlayerStatistics expected = before;
    expected._clearLowTierItemCount += 2;
    expected._lastChangedTime = Clock::UniversalSeconds();  // changed by the payout, now
    EXPECT_EQ(*GameData::_playerStat, expected);
    // Drops the record in memory, so the one compared below has to come from storage.
    GameData::_playerStat.reset();
    GameData::LoadData();
    EXPECT_EQ(*GameData::_playerStat, expected) << "the reward is in the stored record";
}

TEST_F(MissionsTest, AStoredRewardNoDrawGivesPaysNothing) {
    const PlayerStatistics before = *GameData::_playerStat;
    // None of these counts lies in the 1 to 3 that a draw gives: one is negative, one is zero and
    // one is far too large.
    for (const int count : {-5, 0, 100000}) {
        Hold(0, MissionType::Share, 0, 0);
        // Makes the mission complete, 1 of 1, so the reward count is the only reason left for
        // refusing it.
        GameData::SetMissionProgress(0, 1);
        GameData::SetMissionRewardCount(0, count);
        EXPECT_FALSE(Missions::CollectReward(0)) << count;
        EXPECT_EQ(*GameData::_playerStat, before) << count;
    }
    EXPECT_TRUE(Debug::RecentContains("nothing is paid"));
}

TEST_F(MissionsTest, EachRewardKindGoesToItsOwnStock) {
    using Stock = int PlayerStatistics::*;
    // Pointers to members let one loop add to a different field for each kind. The names do not
    // always match: TierUp is kept in _magicStickItemCount.
    const std::vector<std::pair<ItemType, Stock>> kinds = {
        {ItemType::Undo, &PlayerStatistics::_undoItemCount},
        {ItemType::Cleaner, &PlayerStatistics::_cleanerItemCount},
        {ItemType::ClearLowTier, &PlayerStatistics::_clearLowTierItemCount},
        {ItemType::TierUp, &PlayerStatistics::_magicStickItemCount}};
    for (const auto& [kind, stock] : kinds) {
        // Copied anew in each pass, because the rewards of earlier passes stay in the record.
        PlayerStatistics expected = *GameData::_playerStat;
        expected.*stock += 3;
        expected._lastChangedTime = Clock::UniversalSeconds();
        // Slot 0 is set up afresh for each kind, with the reward written afterwards because Hold
        // does not touch it. The count of 3 is the largest a draw gives.
        Hold(0, MissionType::Share, 0, 0);
        GameData::SetMissionProgress(0, 1);
        GameData::SetMissionRewardItemType(0, kind);
        GameData::SetMissionRewardCount(0, 3);
        Missions::CollectReward(0);
        EXPECT_EQ(*GameData::_playerStat, expected) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace tg
