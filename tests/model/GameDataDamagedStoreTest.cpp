/*
 * Drives GameData's load paths over stores that hold unreadable records and checks that the
 * damaged content is kept while the game starts afresh. A typical case puts a text under a key,
 * calls NewRun so that the load reads it back from the store file, then checks the record in
 * memory, the reason in the log and the copy under a numbered key. NewRun also empties the recent
 * log, so a line found there belongs to the load just made. Further tests plant rows of the wrong
 * SQL type, push the number of copies past its bound and load empty texts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>

#include "GameDataFixture.h"
#include "RecordBytes.h"
#include "model/Base64.h"

namespace tg {
namespace {

using DS = Enums::DifficultyState;

// The values differ from those of NewRecord(), for example 5 undo items against 3, so a load that
// took over part of a damaged record would not compare equal to a new one.
PlayerStatistics Progressed() {
    PlayerStatistics p;
    p._countryDifficulty = {DS::AllClear, DS::Master, DS::Normal};
    p._countryFoundTier = {13, 13, 4};
    p._selectedCountry = Country::USA;
    p._selectedDifficulty = DS::Master;
    p._undoItemCount = 5;
    return p;
}

// Two snapshots go with two scores, so the record is sound until a case damages its bytes.
PrevData SomeSnapshots() {
    PrevData d;
    d._prevRideIndexList = {std::vector<std::int32_t>(16, 0), std::vector<std::int32_t>(16, 1)};
    d._prevScoreList = {0, 0};
    return d;
}

std::string Text(const Bytes& bytes) {
    return Base64::Encode(bytes);
}

// Taking the bytes by value leaves the caller's copy whole. n must not exceed the size, because
// the unsigned subtraction would wrap round to a huge length.
Bytes Cut(Bytes b, std::size_t n) {
    b.resize(b.size() - n);
    return b;
}

// The extra bytes come after a complete record, so its fields still read and only a check for
// leftovers can refuse it. Two bytes are added because the cases expect "2 bytes follow".
Bytes WithTrailing(Bytes b) {
    b.insert(b.end(), {0xde, 0xad});
    return b;
}

// One kind of damage: the stored text and a fragment of the reason the log must give.
struct Damage {
    const char* name;
    // A function rather than a finished string, so that records are built and encoded when the
    // test body asks for them and not while the suite is being registered.
    std::function<std::string()> text;
    const char* reason;
};

// GoogleTest makes the result part of the test's name, so it must be unique within the suite and
// hold only letters, digits and underscores.
std::string DamageName(const testing::TestParamInfo<Damage>& info) {
    return info.param.name;
}
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Damage.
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
    // This one is an ASSERT because the next line dereferences the record.
    ASSERT_TRUE(GameData::_playerStat);
    EXPECT_EQ(*GameData::_playerStat, NewRecord());
    EXPECT_TRUE(Debug::RecentContains("the stored \"GameData\" could not be read"));
    EXPECT_TRUE(Debug::RecentContains(GetParam().reason)) << "no line gives the reason";
    EXPECT_TRUE(Debug::RecentContains("kept it under \"GameData_Damaged_1\""));
    // The whole text is compared, so a copy that was trimmed or encoded again would fail here.
    EXPECT_EQ(PlayerPrefs::GetString("GameData_Damaged_1"), damaged);
    // Loading alone overwrites nothing.
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), damaged);

    // The next save replaces the record; the damaged text stays for recovery.
    GameData::SaveData(false);
    // The log is emptied here; otherwise the message of the first load would still be found below.
    NewRun();
    GameData::LoadData();
    EXPECT_EQ(*GameData::_playerStat, NewRecord());
    EXPECT_FALSE(Debug::RecentContains("could not be read"));
    EXPECT_EQ(PlayerPrefs::GetString("GameData_Damaged_1"), damaged);
}

// The cases stop the reader at different depths. "not*base64*at*all***" has 20 characters, so it
// passes the length rule and fails on its alphabet. Cutting 6 bytes before encoding leaves valid
// Base64 around a short record. The 200000 letters of "Huge" are a multiple of 4 and within the
// alphabet, so its size has to be the reason given.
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
                   // The cut is made after encoding. Encoded text has a length of 4k, so removing
                   // 3 characters leaves a remainder of 1, and the text is refused before any
                   // record is read.
                   std::string t = Text(test::PlayerRecordBytes(Progressed()));
                   return t.substr(0, t.size() - 3);
               },
               "not a multiple of 4"},
        Damage{"WrongVersion", [] { return Text(test::PlayerRecordBytes(Progressed(), 9)); },
               "format version 9 is newer"},
        Damage{"AbsurdLength",
               [] {
                   auto fields = test::PlayerFields(Progressed());
                   // The first field now announces 4294967280 entries and holds none. The expected
                   // reason names the limit of 64, so the count has to be checked before the
                   // missing entries are noticed.
                   fields[0].payload = test::RecordBytes().U32(0xFFFFFFF0u).bytes;
                   return Text(test::Assemble(fields, "PlayerStatistics", 2));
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

// Follows the same course as the player record, but the fallback is an empty snapshot list, and
// the second run comes after a clear instead of a save.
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
    EXPECT_TRUE(Debug::RecentContains("kept it under \"PrevData_Damaged_1\""));
    EXPECT_EQ(PlayerPrefs::GetString("PrevData_Damaged_1"), damaged);
    EXPECT_EQ(PlayerPrefs::GetString("PrevData"), damaged);

    // Clearing replaces the damaged text in the store with an empty list, which is why the next
    // load has nothing to complain about. The copy lies under another key and is not touched.
    GameData::ClearPrevData();
    NewRun();
    GameData::LoadPrevData();
    EXPECT_FALSE(Debug::RecentContains("could not be read"));
    EXPECT_EQ(PlayerPrefs::GetString("PrevData_Damaged_1"), damaged);
}

// "%%%%" has 4 characters, so its length passes and the alphabet check must name position 0.
// "Truncated" lacks a single byte, the smallest loss there can be.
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

// Every kept copy of a key's damaged text, by key.
std::map<std::string, std::string> KeptCopies(const std::string& backupKey) {
    std::map<std::string, std::string> copies;
    // Matching by prefix also finds the copy without a number, "GameData_Damaged". std::get throws
    // if such a key holds anything but a text, which fails the test.
    for (const auto& [key, value] : PlayerPrefs::All())
        if (key.rfind(backupKey, 0) == 0) copies[key] = std::get<std::string>(value);
    return copies;
}

// A row of the store as only a damaged or foreign file holds it.
struct WrongRow {
    const char* name;
    const char* columns;  // type and value, as SQL
    // A std::string and not a char pointer, because the blob case has a zero byte in the middle.
    std::string bytes;    // what must be kept aside
    const char* reason;
};

std::string WrongRowName(const testing::TestParamInfo<WrongRow>& info) {
    return info.param.name;
}
void PrintTo(const WrongRow& r, std::ostream* os) {
    *os << r.name;
}

class WrongTypedRecordRowTest : public test::GameDataFixture,
                                public testing::WithParamInterface<WrongRow> {
protected:
    // Writes `key`'s row straight into the store file, as the store itself never would.
    void PlantRow(const std::string& key) {
        // The store's own connection is closed first, so the row is written through a separate one
        // and NewRun then reads it from the file.
        PlayerPrefs::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((TempDir() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
        const std::string sql =
            "INSERT OR REPLACE INTO prefs VALUES('" + key + "', " + GetParam().columns + ")";
        // The result is kept and checked only after the close, since a failing ASSERT returns at
        // once and would leave the connection open.
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
        NewRun();
    }
};

// A value the store cannot read as text is damage like text that does not decode: its bytes
// are kept aside and survive the next save, which would otherwise replace the record for good.
TEST_P(WrongTypedRecordRowTest, IsKeptAsideAndSurvivesTheNextSave) {
    const WrongRow& row = GetParam();
    // Pairs each key with its own load, save and freshness check, so that both records go through
    // the same steps.
    struct Record {
        const char* key;
        std::function<void()> load;
        std::function<void()> save;
        std::function<bool()> startsFresh;
    };
    const Record records[] = {
        {"GameData", [] { GameData::LoadData(); }, [] { GameData::SaveData(false); },
         [] { return *GameData::_playerStat == NewRecord(); }},
        {"PrevData", [] { GameData::LoadPrevData(); }, [] { GameData::SavePrevData(); },
         [] { return GameData::_prevData->_prevRideIndexList.empty(); }},
    };
    for (const Record& r : records) {
        SCOPED_TRACE(r.key);
        const std::string copyKey = std::string(r.key) + "_Damaged_1";
        // PlantRow replaces this row, so its content does not matter, and a player record will do
        // under "PrevData" as well.
        PlayerPrefs::SetString(r.key, Text(test::PlayerRecordBytes(Progressed())));
        PlantRow(r.key);

        r.load();
        EXPECT_TRUE(
            Debug::RecentContains("the stored \"" + std::string(r.key) + "\" could not be read"));
        EXPECT_TRUE(Debug::RecentContains(row.reason)) << "no line gives the reason";
        EXPECT_TRUE(Debug::RecentContains("kept it under \"" + copyKey + "\""));
        // "No Data" would mean that the load took the planted row for an empty store and kept
        // nothing aside.
        EXPECT_FALSE(Debug::RecentContains("No Data"));
        EXPECT_EQ(PlayerPrefs::GetString(copyKey), row.bytes);
        EXPECT_TRUE(r.startsFresh());

        r.save();
        NewRun();
        r.load();
        EXPECT_FALSE(Debug::RecentContains("could not be read"));
        EXPECT_EQ(PlayerPrefs::GetString(copyKey), row.bytes);
    }
}

// Each row gives the type column and then the value. The blob's four bytes include a zero, so the
// expected string is built with an explicit length of 4; without it the text would end after "AB".
INSTANTIATE_TEST_SUITE_P(
    Rows, WrongTypedRecordRowTest,
    testing::Values(
        WrongRow{"Integer", "3, 42", "42", "a text was stored as an integer"},
        WrongRow{"Real", "3, 2.5", "2.5", "a text was stored as a real number"},
        WrongRow{"Blob", "3, X'41420043'", std::string("AB\0C", 4), "a text was stored as a blob"},
        WrongRow{"Null", "3, NULL", "", "a text was stored as NULL"},
        WrongRow{"UnknownType", "7, 'QUJD'", "QUJD", "the type 7 is unknown"},
        WrongRow{"IntegerTyped", "1, 12", "12", "an integer is stored where a text belongs"}),
    WrongRowName);

class DamagedCopiesTest : public test::GameDataFixture {
protected:
    // One run of the game over a store whose "GameData" holds `text`.
    void RunWith(const std::string& text) {
        // The text replaces whatever the run before left under the key, as no save happens between
        // runs.
        PlayerPrefs::SetString("GameData", text);
        NewRun();
        GameData::LoadData();
    }
};

// Damage after damage keeps every distinct text, the single copy older versions kept included;
// past the bound only the oldest go, and each is said.
TEST_F(DamagedCopiesTest, EveryDistinctTextIsKeptUpToTheBound) {
    PlayerPrefs::SetString("GameData_Damaged", "kept by an older version");
    RunWith("damage A");
    RunWith("damage B");
    RunWith("damage B");  // started again before any save: nothing new to keep
    EXPECT_TRUE(Debug::RecentContains("already kept under \"GameData_Damaged_2\""));
    EXPECT_EQ(KeptCopies("GameData_Damaged"),
              (std::map<std::string, std::string>{{"GameData_Damaged", "kept by an older version"},
                                                  {"GameData_Damaged_1", "damage A"},
                                                  {"GameData_Damaged_2", "damage B"}}));

    // The bound is at least 3, as three copies were kept above. The loop adds as many new texts as
    // the bound allows, so the three earlier copies must go. With a bound of 5, damage 3 to 7
    // would remain. Each run drops one copy at most, and the last run drops "_2", so that line is
    // still in its log.
    const std::size_t bound = GameData::kMaxDamagedCopies;
    for (std::size_t i = 3; i <= bound + 2; ++i) RunWith("damage " + std::to_string(i));
    EXPECT_TRUE(Debug::RecentContains("dropped the oldest damaged copy \"GameData_Damaged_2\""));
    const auto copies = KeptCopies("GameData_Damaged");
    EXPECT_EQ(copies.size(), bound);
    EXPECT_FALSE(copies.count("GameData_Damaged_2"));
    EXPECT_EQ(copies.at("GameData_Damaged_3"), "damage 3");
    // Numbers go on rising after copies are dropped, so the newest copy carries bound + 2 and no
    // freed number is used again.
    EXPECT_EQ(copies.at("GameData_Damaged_" + std::to_string(bound + 2)),
              "damage " + std::to_string(bound + 2));
}

class EmptyStoreTextTest : public test::GameDataFixture {};

// An empty text is what a store that never saved holds: no record yet, not damage.
TEST_F(EmptyStoreTextTest, IsNoDataNotDamage) {
    PlayerPrefs::SetString("GameData", "");
    PlayerPrefs::SetString("PrevData", "");
    // Both loads run without a NewRun between them, so the log checks below cover the two
    // together. "No Prev Data" does not contain "No Data", so each line proves its own load.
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
