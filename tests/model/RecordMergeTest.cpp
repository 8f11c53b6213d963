// Two copies of one player's record joined: progress only goes up, what is spent and chosen
// comes from the copy changed last.
#include "model/RecordMerge.h"

#include <gtest/gtest.h>

namespace tg {
namespace {

using D = Enums::DifficultyState;

struct Copy {
    std::vector<D> clears;
    std::vector<std::int32_t> found;
    std::int64_t changed = 0;
    std::int32_t undo = 3;
    Country selected = Country::Egypt;
    bool sortUsed = false;

    PlayerStatistics Record() const {
        PlayerStatistics r;
        r._countryDifficulty = clears;
        r._countryFoundTier = found;
        r._lastChangedTime = changed;
        r._undoItemCount = undo;
        r._cleanerItemCount = undo + 1;
        r._clearLowTierItemCount = undo + 2;
        r._magicStickItemCount = undo + 3;
        r._selectedCountry = selected;
        r._selectedDifficulty = D::Normal;
        r._isShowSortAd = sortUsed;
        return r;
    }
};

struct MergeCase {
    const char* name;
    Copy kept, incoming, expected;
};

const MergeCase kCases[] = {
    // One machine cleared Egypt twice, the other the USA: both clears stay.
    {"ClearsOfEachCopyStay",
     {{D::Master, D::Normal, D::None}, {9, 3, 0}, 100, 1},
     {{D::Expert, D::Expert, D::None}, {8, 10, 0}, 200, 7, Country::USA},
     {{D::Master, D::Expert, D::None}, {9, 10, 0}, 200, 7, Country::USA}},
    // The copy changed last gives the item stocks, the selection and the sort flag.
    {"StocksAndSelectionFromTheCopyChangedLast",
     {{D::Normal, D::None, D::None}, {4, 0, 0}, 300, 9, Country::Egypt, true},
     {{D::Expert, D::Normal, D::None}, {8, 0, 0}, 200, 1, Country::USA, false},
     {{D::Expert, D::Normal, D::None}, {8, 0, 0}, 300, 9, Country::Egypt, true}},
    // Changed in the same second: the incoming copy is taken as the newer.
    {"ATieGoesToTheIncomingCopy",
     {{D::Normal, D::None, D::None}, {2, 0, 0}, 50, 5},
     {{D::Normal, D::None, D::None}, {1, 0, 0}, 50, 0},
     {{D::Normal, D::None, D::None}, {2, 0, 0}, 50, 0}},
    // A fresh record never played (time 0) gives way to a played one, whichever side it is on.
    {"AFreshRecordGivesWayToAPlayedOne",
     {{D::AllClear, D::Master, D::Normal}, {8, 12, 4}, 1'800'000'000, 11, Country::China},
     {{D::Normal, D::None, D::None}, {0, 0, 0}, 0, 3},
     {{D::AllClear, D::Master, D::Normal}, {8, 12, 4}, 1'800'000'000, 11, Country::China}},
    // An older record with fewer countries joins to the longer lists.
    {"ShortListsJoinToTheLongerOnes",
     {{D::Expert}, {7}, 10, 2},
     {{D::Normal, D::Normal, D::Normal}, {3, 5, 6}, 20, 4},
     {{D::Expert, D::Normal, D::Normal}, {7, 5, 6}, 20, 4}},
};

class RecordMergeTest : public testing::TestWithParam<MergeCase> {};

TEST_P(RecordMergeTest, JoinsTwoCopies) {
    const MergeCase& c = GetParam();
    const PlayerStatistics merged = MergeRecords(c.kept.Record(), c.incoming.Record());
    EXPECT_EQ(merged, c.expected.Record());
    // Progress does not depend on which copy is kept and which comes in.
    const PlayerStatistics swapped = MergeRecords(c.incoming.Record(), c.kept.Record());
    EXPECT_EQ(swapped._countryDifficulty, merged._countryDifficulty);
    EXPECT_EQ(swapped._countryFoundTier, merged._countryFoundTier);
    // Joining again changes nothing.
    EXPECT_EQ(MergeRecords(merged, c.incoming.Record()), merged);
    EXPECT_TRUE(HoldsProgressOf(merged, c.kept.Record()));
    EXPECT_TRUE(HoldsProgressOf(merged, c.incoming.Record()));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordMergeTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordMergeTest, ACopyHoldsAnothersProgressOnlyWhenNothingOfItsWouldBeLost) {
    const Copy better{{D::Expert, D::Normal, D::None}, {8, 2, 0}};
    const Copy worse{{D::Normal, D::None, D::None}, {5, 0, 0}};
    const Copy aside{{D::Normal, D::Normal, D::None}, {5, 9, 0}};
    EXPECT_TRUE(HoldsProgressOf(better.Record(), worse.Record()));
    EXPECT_FALSE(HoldsProgressOf(worse.Record(), better.Record()));
    EXPECT_FALSE(HoldsProgressOf(better.Record(), aside.Record())) << "a found tier of 9 is more";
}

}  // namespace
}  // namespace tg
