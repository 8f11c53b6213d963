#include <gtest/gtest.h>

#include <functional>

#include "GameDataFixture.h"
#include "RecordBytes.h"
#include "model/Base64.h"

namespace tg {
namespace {

using DS = Enums::DifficultyState;

PlayerStatistics Progressed() {
    PlayerStatistics p;
    p._countryDifficulty = {DS::AllClear, DS::Master, DS::Normal};
    p._countryFoundTier = {13, 13, 4};
    p._selectedCountry = Country::USA;
    p._selectedDifficulty = DS::Master;
    p._undoItemCount = 5;
    return p;
}

PrevData SomeSnapshots() {
    PrevData d;
    d._prevRideIndexList = {std::vector<std::int32_t>(16, 0), std::vector<std::int32_t>(16, 1)};
    d._prevScoreList = {0, 0};
    return d;
}

std::string Text(const Bytes& bytes) {
    return Base64::Encode(bytes);
}

Bytes Cut(Bytes b, std::size_t n) {
    b.resize(b.size() - n);
    return b;
}

Bytes WithTrailing(Bytes b) {
    b.insert(b.end(), {0xde, 0xad});
    return b;
}

// One kind of damage: the stored text and a fragment of the reason the log must give.
struct Damage {
    const char* name;
    std::function<std::string()> text;
    const char* reason;
};

std::string DamageName(const testing::TestParamInfo<Damage>& info) {
    return info.param.name;
}
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedGameDataTest : public test::GameDataFixture,
                            public testing::WithParamInterface<Damage> {};

TEST_P(DamagedGameDataTest, IsSetAsideAndTheGameGoesOnWithANewRecord) {
    const std::string damaged = GetParam().text();
    PlayerPrefs::SetString("GameData", damaged);
    NewRun();

    GameData::LoadData();
    ASSERT_TRUE(GameData::_playerStat);
    EXPECT_EQ(*GameData::_playerStat, NewRecord());
    EXPECT_TRUE(Debug::RecentContains("the stored \"GameData\" could not be read"));
    EXPECT_TRUE(Debug::RecentContains(GetParam().reason)) << "no line gives the reason";
    EXPECT_TRUE(Debug::RecentContains("kept it under \"GameData_Damaged\""));
    EXPECT_EQ(PlayerPrefs::GetString("GameData_Damaged"), damaged);
    // Loading alone overwrites nothing.
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), damaged);

    // The next save replaces the record; the damaged text stays for recovery.
    GameData::SaveData(false);
    NewRun();
    GameData::LoadData();
    EXPECT_EQ(*GameData::_playerStat, NewRecord());
    EXPECT_FALSE(Debug::RecentContains("could not be read"));
    EXPECT_EQ(PlayerPrefs::GetString("GameData_Damaged"), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedGameDataTest,
    testing::Values(
        Damage{"NotBase64Length", [] { return std::string("this is not base64"); },
               "not a multiple of 4"},
        Damage{"NotBase64Alphabet", [] { return std::string("not*base64*at*all***"); },
               "'*' at position 3"},
        Damage{"Truncated", [] { return Text(Cut(test::PlayerRecordBytes(Progressed()), 6)); },
               "ends inside"},
        Damage{"TruncatedText",
               [] {
                   std::string t = Text(test::PlayerRecordBytes(Progressed()));
                   return t.substr(0, t.size() - 3);
               },
               "not a multiple of 4"},
        Damage{"WrongVersion", [] { return Text(test::PlayerRecordBytes(Progressed(), 9)); },
               "format version 9 is newer"},
        Damage{"AbsurdLength",
               [] {
                   auto fields = test::PlayerFields(Progressed());
                   fields[0].payload = test::RecordBytes().U32(0xFFFFFFF0u).bytes;
                   return Text(test::Assemble(fields, "PlayerStatistics"));
               },
               "more than the limit of 64"},
        Damage{"WrongClass", [] { return Text(test::PrevRecordBytes(SomeSnapshots())); },
               "class 'PrevData' where 'PlayerStatistics'"},
        Damage{"TrailingBytes",
               [] { return Text(WithTrailing(test::PlayerRecordBytes(Progressed()))); },
               "2 bytes follow"},
        Damage{"Huge", [] { return std::string(200000, 'A'); }, "longer than the limit"}),
    DamageName);

class DamagedPrevDataTest : public test::GameDataFixture,
                            public testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrevDataTest, IsSetAsideAndTheGameGoesOnWithNoGameInProgress) {
    const std::string damaged = GetParam().text();
    PlayerPrefs::SetString("PrevData", damaged);
    NewRun();

    GameData::LoadPrevData();
    ASSERT_TRUE(GameData::_prevData);
    EXPECT_TRUE(GameData::_prevData->_prevRideIndexList.empty());
    EXPECT_TRUE(GameData::_prevData->_prevScoreList.empty());
    EXPECT_TRUE(Debug::RecentContains("the stored \"PrevData\" could not be read"));
    EXPECT_TRUE(Debug::RecentContains(GetParam().reason)) << "no line gives the reason";
    EXPECT_TRUE(Debug::RecentContains("kept it under \"PrevData_Damaged\""));
    EXPECT_EQ(PlayerPrefs::GetString("PrevData_Damaged"), damaged);
    EXPECT_EQ(PlayerPrefs::GetString("PrevData"), damaged);

    GameData::ClearPrevData();
    NewRun();
    GameData::LoadPrevData();
    EXPECT_FALSE(Debug::RecentContains("could not be read"));
    EXPECT_EQ(PlayerPrefs::GetString("PrevData_Damaged"), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedPrevDataTest,
    testing::Values(
        Damage{"NotBase64", [] { return std::string("%%%%"); }, "'%' at position 0"},
        Damage{"Truncated", [] { return Text(Cut(test::PrevRecordBytes(SomeSnapshots()), 1)); },
               "ends inside"},
        Damage{"WrongVersion", [] { return Text(test::PrevRecordBytes(SomeSnapshots(), 2)); },
               "format version 2 is newer"},
        Damage{"AbsurdLength",
               [] {
                   auto fields = test::PrevFields(SomeSnapshots());
                   fields[0].payload = test::RecordBytes().U32(1000000u).bytes;
                   return Text(test::Assemble(fields, "PrevData"));
               },
               "more than the limit of 25"},
        Damage{"WrongClass", [] { return Text(test::PlayerRecordBytes(Progressed())); },
               "class 'PlayerStatistics' where 'PrevData'"},
        Damage{"TrailingBytes",
               [] { return Text(WithTrailing(test::PrevRecordBytes(SomeSnapshots()))); },
               "2 bytes follow"}),
    DamageName);

class EmptyStoreTextTest : public test::GameDataFixture {};

// An empty text is what a store that never saved holds: no record yet, not damage.
TEST_F(EmptyStoreTextTest, IsNoDataNotDamage) {
    PlayerPrefs::SetString("GameData", "");
    PlayerPrefs::SetString("PrevData", "");
    GameData::LoadData();
    GameData::LoadPrevData();
    EXPECT_EQ(*GameData::_playerStat, NewRecord());
    EXPECT_TRUE(GameData::_prevData->_prevRideIndexList.empty());
    EXPECT_TRUE(Debug::RecentContains("No Data"));
    EXPECT_TRUE(Debug::RecentContains("No Prev Data"));
    EXPECT_FALSE(Debug::RecentContains("could not be read"));
    EXPECT_FALSE(PlayerPrefs::HasKey("GameData_Damaged"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PrevData_Damaged"));
}

}  // namespace
}  // namespace tg
