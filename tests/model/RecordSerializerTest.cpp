/*
 * Checks the stored record format from both ends: what the serializer writes is compared with
 * bytes built by hand, and what its readers refuse must carry the right reason. Well-formed
 * records go through the layout and round-trip tests, two tables of named cases alter SampleRecord
 * and SampleSnapshots, and a seeded loop overwrites bytes at random. The last tests cover an
 * imagined version 3, a version-1 record and the writer's own limits. Errors are matched by
 * fragments of their text, so rewording a message in the serializer means changing the fragment
 * here.
 */
#include "model/RecordSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "RandomRecords.h"
#include "RecordBytes.h"
#include "model/Base64.h"

namespace tg {
namespace {

using test::FieldBytes;
using DS = Enums::DifficultyState;

// The damage cases reach into this record by field position: 0 and 1 are the lists, 2 the selected
// country, 4 and 5 the undo and cleaner stocks, 8 the flag, 9 the change time. The two stocks at 4
// and 5 have the same type, so swapping them can be noticed only by name.
PlayerStatistics SampleRecord() {
    PlayerStatistics p;
    p._countryDifficulty = {DS::AllClear, DS::Expert, DS::None};
    p._countryFoundTier = {13, 9, 0};
    p._selectedCountry = Country::USA;
    p._selectedDifficulty = DS::Expert;
    p._undoItemCount = 1;
    p._cleanerItemCount = 0;
    p._clearLowTierItemCount = 7;
    p._magicStickItemCount = 2;
    p._isShowSortAd = true;
    p._lastChangedTime = 1'800'000'123;
    return p;
}

// Two snapshots of 16 tiles, because the cases below change snapshot 0 or snapshot 1 and need both
// to exist.
PrevData SampleSnapshots() {
    PrevData d;
    d._prevRideIndexList = {std::vector<std::int32_t>(16, 0),
                            {1, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 1}};
    d._prevScoreList = {0, 0};
    return d;
}

TEST(RecordSerializerTest, WritesTheDocumentedLayout) {
    std::mt19937 rng(7);
    // The fixed sample and a default-constructed record come first, so they are covered whatever
    // the generator draws.
    std::vector<PlayerStatistics> players = {SampleRecord(), PlayerStatistics{}};
    std::vector<PrevData> snapshots = {SampleSnapshots(), PrevData{}};
    for (int i = 0; i < 20; ++i) {
        players.push_back(test::RandomPlayerStatistics(rng));
        snapshots.push_back(test::RandomPrevData(rng));
    }
    for (const auto& p : players) {
        auto written = RecordSerializer::Write(p);
        ASSERT_TRUE(written) << written.error();
        // Comparing with the hand-built bytes catches a mistake that writer and reader share,
        // which a round trip alone would let pass. The helper's default version is 2 for a player
        // and 1 for a snapshot list, so raising the game's version breaks this check until the
        // helper follows.
        EXPECT_EQ(written.value(), test::PlayerRecordBytes(p));
    }
    for (const auto& d : snapshots) {
        auto written = RecordSerializer::Write(d);
        ASSERT_TRUE(written) << written.error();
        EXPECT_EQ(written.value(), test::PrevRecordBytes(d));
    }
}

TEST(RecordSerializerTest, RandomRecordsSurviveTheRoundTripThroughBase64) {
    std::mt19937 rng(20261222);
    for (int i = 0; i < 500; ++i) {
        const PlayerStatistics p = test::RandomPlayerStatistics(rng);
        const PrevData d = test::RandomPrevData(rng);

        auto pBytes = RecordSerializer::Write(p);
        auto dBytes = RecordSerializer::Write(d);
        ASSERT_TRUE(pBytes && dBytes);
        // Only the typed readers get the bytes that went through Base64; the untyped reader below
        // takes the written bytes directly.
        auto pText = Base64::Decode(Base64::Encode(pBytes.value()));
        auto dText = Base64::Decode(Base64::Encode(dBytes.value()));
        ASSERT_TRUE(pText && dText);

        auto pBack = RecordSerializer::ReadPlayerStatistics(pText.value());
        ASSERT_TRUE(pBack) << "record " << i << ": " << pBack.error();
        EXPECT_EQ(pBack.value(), p) << "record " << i;
        auto dBack = RecordSerializer::ReadPrevData(dText.value());
        ASSERT_TRUE(dBack) << "record " << i << ": " << dBack.error();
        EXPECT_EQ(dBack.value(), d) << "record " << i;

        // The untyped reader picks the class the bytes name.
        auto anyP = RecordSerializer::Read(pBytes.value());
        auto anyD = RecordSerializer::Read(dBytes.value());
        ASSERT_TRUE(anyP && anyD);
        // Asserted before std::get, which would throw on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<PlayerStatistics>(anyP.value()));
        ASSERT_TRUE(std::holds_alternative<PrevData>(anyD.value()));
        EXPECT_EQ(std::get<PlayerStatistics>(anyP.value()), p);
        EXPECT_EQ(std::get<PrevData>(anyD.value()), d);
    }
}

// Cuts the records at every length from 0 to one byte short of whole. A cut exactly between two
// fields must fail as well: the header has already promised ten fields, so the reader is left
// looking for the name of the next one.
TEST(RecordSerializerTest, EveryTruncationIsRejected) {
    const Bytes player = test::PlayerRecordBytes(SampleRecord());
    for (std::size_t n = 0; n < player.size(); ++n) {
        // The prefix is a view into the full record, not a copy, so reading past its end would
        // find the real following bytes and go unnoticed except through the missing error.
        auto r = RecordSerializer::ReadPlayerStatistics(std::span(player).first(n));
        ASSERT_FALSE(r) << "prefix of " << n << " bytes was accepted";
        EXPECT_NE(r.error().find("ends inside"), std::string::npos) << r.error();
    }
    const Bytes prev = test::PrevRecordBytes(SampleSnapshots());
    for (std::size_t n = 0; n < prev.size(); ++n) {
        auto r = RecordSerializer::ReadPrevData(std::span(prev).first(n));
        ASSERT_FALSE(r) << "prefix of " << n << " bytes was accepted";
        EXPECT_NE(r.error().find("ends inside"), std::string::npos) << r.error();
    }
}

// One damaged record and the reason it must be refused for. The bytes are built when make is
// called in the test body, not when the table is set up.
struct DamageCase {
    const char* name;
    std::function<Bytes()> make;
    const char* expected;  // a fragment of the error text
};

// GoogleTest puts this into the test's name, so a case name may hold only letters, digits and
// underscores and must be unique within its suite. OtherClass can appear in both suites for that
// reason.
std::string CaseName(const testing::TestParamInfo<DamageCase>& info) {
    return info.param.name;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamageCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// The sample record with its values changed by `change`, written by hand.
Bytes PlayerWith(const std::function<void(PlayerStatistics&)>& change) {
    // The change is made on the typed record, so the layout stays correct and only a value or a
    // list length can be wrong. Damage to names, types or order needs PlayerFieldsWith.
    PlayerStatistics p = SampleRecord();
    change(p);
    return test::PlayerRecordBytes(p);
}

// The sample record with its fields, as bytes, changed by `change`.
Bytes PlayerFieldsWith(const std::function<void(std::vector<FieldBytes>&)>& change) {
    // The count in the header is taken from the list after the change, so adding or removing a
    // field here also changes the count. Version 2 is passed because Assemble otherwise writes 1,
    // which would not match ten fields.
    auto fields = test::PlayerFields(SampleRecord());
    change(fields);
    return test::Assemble(fields, "PlayerStatistics", 2);
}

class PlayerRecordDamageTest : public testing::TestWithParam<DamageCase> {};

// Being refused is not enough: the fragment shows that the intended check fired and not a later
// one that happened to trip over the same bytes.
TEST_P(PlayerRecordDamageTest, IsRejectedWithItsReason) {
    const Bytes bytes = GetParam().make();
    auto r = RecordSerializer::ReadPlayerStatistics(bytes);
    ASSERT_FALSE(r) << "damaged record was accepted";
    EXPECT_NE(r.error().find(GetParam().expected), std::string::npos) << r.error();
}

// Where a record breaks more than one rule, the expected text also fixes which check comes first.
// UnknownClass, for example, is written as version 1 with ten fields, yet the class name must be
// what is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerRecordDamageTest,
    testing::Values(
        DamageCase{"BadMark",
                   [] {
                       Bytes b = test::PlayerRecordBytes(SampleRecord());
                       b[0] = 'X';
                       return b;
                   },
                   "record mark"},
        DamageCase{"VersionZero", [] { return test::PlayerRecordBytes(SampleRecord(), 0); },
                   "format version 0"},
        DamageCase{"NewerVersion", [] { return test::PlayerRecordBytes(SampleRecord(), 3); },
                   "format version 3 is newer"},
        DamageCase{"OtherClass", [] { return test::PrevRecordBytes(SampleSnapshots()); },
                   "class 'PrevData' where 'PlayerStatistics'"},
        DamageCase{"UnknownClass",
                   [] { return test::Assemble(test::PlayerFields(SampleRecord()), "Inventory"); },
                   "class 'Inventory'"},
        DamageCase{"FieldCount",
                   [] {
                       // All ten fields are present and only the count in the header says 9.
                       return test::Assemble(test::PlayerFields(SampleRecord()), "PlayerStatistics",
                                             2, 9);
                   },
                   "9 fields where 10"},
        DamageCase{"MissingLastField",
                   [] {
                       // Nine fields remain but the header still says 10, so the count check
                       // passes and the reader runs out of bytes at the tenth name. Without the
                       // explicit 10 this would repeat the FieldCount case.
                       auto fields = test::PlayerFields(SampleRecord());
                       fields.pop_back();
                       return test::Assemble(fields, "PlayerStatistics", 2, 10);
                   },
                   "ends inside the field name"},
        DamageCase{
            "RenamedField",
            [] { return PlayerFieldsWith([](auto& f) { f[1].name = "_countryFoundTeir"; }); },
            "found field '_countryFoundTeir' where '_countryFoundTier'"},
        DamageCase{"SwappedFields",
                   [] { return PlayerFieldsWith([](auto& f) { std::swap(f[4], f[5]); }); },
                   "found field '_cleanerItemCount' where '_undoItemCount'"},
        DamageCase{"FlagAsInteger",
                   [] {
                       return PlayerFieldsWith([](auto& f) {
                           f[8].type = test::RecordBytes().Int32().bytes;
                           // The payload grows from one byte to four to fit the new type, which
                           // leaves the type itself as the only thing to object to.
                           f[8].payload = test::Int32Payload(1);
                       });
                   },
                   "type Int32 where Bool"},
        DamageCase{"IntegersForDifficulties",
                   [] {
                       // Difficulties and plain integers are both stored as four bytes, so the
                       // payload would read without trouble; only the type descriptor tells them
                       // apart.
                       return PlayerFieldsWith(
                           [](auto& f) { f[0].type = test::RecordBytes().List().Int32().bytes; });
                   },
                   "type List<Int32> where List<Enum DifficultyState>"},
        DamageCase{"OtherEnumeration",
                   [] {
                       return PlayerFieldsWith([](auto& f) {
                           // The value stays as it was. The enumeration's name is part of the type
                           // and has to match too.
                           f[2].type = test::RecordBytes().Enum("Direction").bytes;
                       });
                   },
                   "type Enum Direction where Enum Country"},
        DamageCase{"FlagTwo", [] { return PlayerFieldsWith([](auto& f) { f[8].payload = {2}; }); },
                   "not 0 or 1"},
        DamageCase{"CountryPastTheEnumeration",
                   [] { return PlayerWith([](auto& p) { p._selectedCountry = Country{4}; }); },
                   "country 4 is not a value"},
        DamageCase{"NegativeCountry",
                   [] { return PlayerWith([](auto& p) { p._selectedCountry = Country{-1}; }); },
                   "country -1 is not a value"},
        DamageCase{"DifficultyPastTheEnumeration",
                   [] { return PlayerWith([](auto& p) { p._countryDifficulty[1] = DS{5}; }); },
                   "difficulty 5 is not a value"},
        DamageCase{
            "CountryListOverTheLimit",
            [] { return PlayerWith([](auto& p) { p._countryDifficulty.assign(65, DS::Normal); }); },
            "65 entries, more than the limit of 64"},
        DamageCase{"AbsurdListLength",
                   [] {
                       return PlayerFieldsWith([](auto& f) {
                           // A length with no entries behind it. The message must quote the
                           // number, so the limit has to be checked before any entry is read or
                           // room is made for 4294967295 of them.
                           f[1].payload = test::RecordBytes().U32(0xFFFFFFFFu).bytes;
                       });
                   },
                   "4294967295 entries"},
        DamageCase{"TrailingBytes",
                   [] {
                       Bytes b = test::PlayerRecordBytes(SampleRecord());
                       // The fields are intact, so the reader has to compare where it stopped with
                       // the size of the input.
                       b.insert(b.end(), {0, 0, 0});
                       return b;
                   },
                   "3 bytes follow the end of the record"},
        DamageCase{"UnknownTypeTag",
                   [] { return PlayerFieldsWith([](auto& f) { f[8].type = {0x09}; }); },
                   "unknown type tag 9"},
        DamageCase{"EmptyName", [] { return PlayerFieldsWith([](auto& f) { f[0].name = ""; }); },
                   "length 0"},
        DamageCase{"UnprintableName",
                   [] { return PlayerFieldsWith([](auto& f) { f[0].name = "_country\nDiff"; }); },
                   "not printable"},
        DamageCase{"EndlesslyNestedType",
                   [] { return PlayerFieldsWith([](auto& f) { f[0].type = Bytes(1000, 0x04); }); },
                   "nested too deeply"},
        DamageCase{"Oversized",
                   [] {
                       Bytes b = test::PlayerRecordBytes(SampleRecord());
                       // A whole valid record still stands at the front, so a reader that parsed
                       // first would complain of trailing bytes. The expected text requires the
                       // size check to come before that.
                       b.resize(RecordSerializer::kMaxRecordBytes + 1);
                       return b;
                   },
                   "more than the limit"}),
    CaseName);

// Counterpart of PlayerWith for snapshot lists: values and lengths change, the layout does not.
Bytes PrevWith(const std::function<void(PrevData&)>& change) {
    PrevData d = SampleSnapshots();
    change(d);
    return test::PrevRecordBytes(d);
}

class PrevRecordDamageTest : public testing::TestWithParam<DamageCase> {};

// The same check as for player records, through the other typed reader.
TEST_P(PrevRecordDamageTest, IsRejectedWithItsReason) {
    const Bytes bytes = GetParam().make();
    auto r = RecordSerializer::ReadPrevData(bytes);
    ASSERT_FALSE(r) << "damaged snapshot list was accepted";
    EXPECT_NE(r.error().find(GetParam().expected), std::string::npos) << r.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrevRecordDamageTest,
    testing::Values(
        DamageCase{"TooManySnapshots",
                   [] {
                       return PrevWith([](auto& d) {
                           // The snapshots have an ordinary 16 tiles, so only the outer count, 26
                           // against 25, is over its limit.
                           d._prevRideIndexList.assign(26, std::vector<std::int32_t>(16));
                       });
                   },
                   "26 entries, more than the limit of 25"},
        DamageCase{"TooManyTiles",
                   [] { return PrevWith([](auto& d) { d._prevRideIndexList[1].resize(65); }); },
                   "65 entries, more than the limit of 64"},
        DamageCase{"TooManyScores",
                   [] { return PrevWith([](auto& d) { d._prevScoreList.assign(26, 0); }); },
                   "26 entries, more than the limit of 25"},
        DamageCase{"AbsurdSnapshotCount",
                   [] {
                       auto fields = test::PrevFields(SampleSnapshots());
                       // The largest signed 32-bit value: a check that only looked for negative
                       // lengths would let it through.
                       fields[0].payload = test::RecordBytes().U32(0x7FFFFFFFu).bytes;
                       return test::Assemble(fields, "PrevData");
                   },
                   "2147483647 entries"},
        DamageCase{"FlatListOfSnapshots",
                   [] {
                       auto fields = test::PrevFields(SampleSnapshots());
                       // The payload is still nested, so the descriptor is what must give the
                       // mismatch away before the inner lengths are taken for tile values.
                       fields[0].type = test::RecordBytes().List().Int32().bytes;
                       return test::Assemble(fields, "PrevData");
                   },
                   "type List<Int32> where List<List<Int32>>"},
        DamageCase{"OtherClass", [] { return test::PlayerRecordBytes(SampleRecord()); },
                   "class 'PlayerStatistics' where 'PrevData'"},
        DamageCase{"NewerVersion", [] { return test::PrevRecordBytes(SampleSnapshots(), 3); },
                   "format version 3 is newer"},
        DamageCase{"TrailingByte",
                   [] {
                       Bytes b = test::PrevRecordBytes(SampleSnapshots());
                       b.push_back(0);
                       return b;
                   },
                   "1 bytes follow"}),
    CaseName);

// Random damage to valid records: the reader never fails without a reason, and whatever it
// still accepts is a record it would write the same way (one spelling per record).
TEST(RecordSerializerTest, DamagedBytesAreRejectedOrReadCanonically) {
    std::mt19937 rng(4242);
    for (int i = 0; i < 2000; ++i) {
        Bytes bytes = i % 2 ? test::PlayerRecordBytes(test::RandomPlayerStatistics(rng))
                            : test::PrevRecordBytes(test::RandomPrevData(rng));
        // Between one and four bytes are overwritten. The same place may be drawn twice and the
        // new byte may equal the old one, so some records come out unchanged and are rightly
        // accepted.
        const int flips = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int f = 0; f < flips; ++f) {
            const auto at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng);
            bytes[at] = static_cast<std::uint8_t>(rng());
        }
        // The untyped reader is used because the damage can hit the class name as well.
        auto r = RecordSerializer::Read(bytes);
        if (!r) {
            EXPECT_FALSE(r.error().empty());
            continue;
        }
        auto again = std::visit([](const auto& record) { return RecordSerializer::Write(record); },
                                r.value());
        ASSERT_TRUE(again) << again.error();
        // An accepted version-1 player record would be written back as version 2 and fail here.
        // That does not arise from these bytes: they carry ten fields, and a header altered to
        // version 1 with nine fields would leave the tenth over at the end.
        EXPECT_EQ(again.value(), bytes) << "case " << i;
    }
}

// With no class asked for, the message cannot name an expected one as the typed reader's does, so
// it has its own wording.
TEST(RecordSerializerTest, UntypedReaderRejectsAnUnknownClass) {
    auto r =
        RecordSerializer::Read(test::Assemble(test::PlayerFields(SampleRecord()), "Inventory"));
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("unknown record class 'Inventory'"), std::string::npos) << r.error();
}

// A later version of the player record, as a test imagines it: one field appended.
struct PlayerStatisticsV3 : PlayerStatistics {
    // The default is not zero, so a field left alone can be told from one read as 0.
    std::int32_t _coinCount = 40;
    // The defaulted comparison includes the base record, so the inherited fields count too.
    bool operator==(const PlayerStatisticsV3&) const = default;
};

// The game's table with that field appended in version 3.
RecordTable<PlayerStatisticsV3> TableWithAppendedField() {
    const auto& game = RecordSerializer::PlayerStatisticsTable();
    // The class name is kept, since a reader refuses records that name another class.
    RecordTable<PlayerStatisticsV3> table{game.className, {}};
    // The entries are rebuilt one by one because a field of the base record's table is a different
    // type. Their read and write functions work on the base part of the derived record, and since
    // is carried over so that older versions keep their field counts.
    for (const auto& f : game.fields)
        table.fields.push_back({f.name, f.since, f.type, f.write, f.read});
    // It must come last: fields are stored in table order, and older records have to remain a
    // prefix of the new layout.
    table.fields.push_back(
        MakeRecordField<PlayerStatisticsV3>("_coinCount", &PlayerStatisticsV3::_coinCount, {}, 3));
    return table;
}

TEST(RecordSerializerTest, ALaterVersionAppendsAFieldAndStillReadsTheOlderOnes) {
    const auto v3 = TableWithAppendedField();
    // No version was set on the table; it follows from the appended field, the only one marked 3.
    EXPECT_EQ(v3.Version(), 3);

    // What this game stores reads, with the new field at its default.
    auto old = ReadRecord(v3, RecordSerializer::Write(SampleRecord()).value());
    ASSERT_TRUE(old) << old.error();
    // The cast limits the comparison to the fields the game itself knows.
    EXPECT_EQ(static_cast<const PlayerStatistics&>(old.value()), SampleRecord());
    EXPECT_EQ(old.value()._coinCount, 40);

    // Version 3 is the version-2 layout with the field after the others.
    PlayerStatisticsV3 newer;
    // Assigning through the base reference copies the sample's fields and leaves _coinCount alone.
    static_cast<PlayerStatistics&>(newer) = SampleRecord();
    newer._coinCount = -7;
    auto written = WriteRecord(v3, newer);
    ASSERT_TRUE(written) << written.error();
    auto fields = test::PlayerFields(SampleRecord());
    fields.push_back({"_coinCount", test::RecordBytes().Int32().bytes, test::Int32Payload(-7)});
    EXPECT_EQ(written.value(), test::Assemble(fields, "PlayerStatistics", 3));
    auto back = ReadRecord(v3, written.value());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), newer);

    // A version-3 record without the new field is damage; this game refuses version 3 whole.
    auto missing = ReadRecord(v3, test::PlayerRecordBytes(SampleRecord(), 3));
    ASSERT_FALSE(missing);
    // The default stands in only for versions older than the field. Here the header says 3 but ten
    // fields follow, and the table expects eleven.
    EXPECT_NE(missing.error().find("10 fields where 11"), std::string::npos) << missing.error();
    auto refused = RecordSerializer::ReadPlayerStatistics(written.value());
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("format version 3 is newer"), std::string::npos)
        << refused.error();
}

// The first version had no change time: such a record reads as never changed, and is written
// back as the current version.
TEST(RecordSerializerTest, AVersionOneRecordReadsWithoutAChangeTime) {
    PlayerStatistics sample = SampleRecord();
    // The hand-built version-1 record leaves this field out, so it must be 0 here for the
    // comparison with what was read to hold.
    sample._lastChangedTime = 0;
    auto old = RecordSerializer::ReadPlayerStatistics(test::PlayerRecordBytes(sample, 1));
    ASSERT_TRUE(old) << old.error();
    EXPECT_EQ(old.value(), sample);
    // Nine fields were read and ten are written, the last one a change time of 0.
    EXPECT_EQ(RecordSerializer::Write(old.value()).value(), test::PlayerRecordBytes(sample, 2));
}

// The writer keeps to the reader's limits, so the game never stores what it cannot read back.
TEST(RecordSerializerTest, WriterRefusesWhatTheReaderWouldReject) {
    struct Case {
        const char* name;
        std::function<Result<Bytes>()> write;
        const char* expected;
    };
    auto player = [](const std::function<void(PlayerStatistics&)>& change) {
        // Captured by copy because change refers to a temporary std::function made for the call,
        // which is gone by the time the loop below runs the returned function.
        return [change] {
            PlayerStatistics p = SampleRecord();
            change(p);
            return RecordSerializer::Write(p);
        };
    };
    auto prev = [](const std::function<void(PrevData&)>& change) {
        return [change] {
            PrevData d = SampleSnapshots();
            change(d);
            return RecordSerializer::Write(d);
        };
    };
    // Lengths go one past their limits, 65 for 64 and 26 for 25, and the enumeration values lie on
    // both sides of the range: 9 above it and -1 below.
    const Case cases[] = {
        {"countries", player([](auto& p) { p._countryDifficulty.assign(65, DS::None); }),
         "more than the limit of 64"},
        {"found tiers", player([](auto& p) { p._countryFoundTier.assign(65, 1); }),
         "more than the limit of 64"},
        {"country value", player([](auto& p) { p._selectedCountry = Country{9}; }),
         "not a value of its enumeration"},
        {"difficulty value", player([](auto& p) { p._countryDifficulty[0] = DS{-1}; }),
         "not a value of its enumeration"},
        {"snapshots", prev([](auto& d) { d._prevRideIndexList.assign(26, {}); }),
         "more than the limit of 25"},
        {"tiles", prev([](auto& d) { d._prevRideIndexList[0].resize(65); }),
         "more than the limit of 64"},
        {"scores", prev([](auto& d) { d._prevScoreList.assign(26, 0); }),
         "more than the limit of 25"},
    };
    for (const auto& c : cases) {
        auto r = c.write();
        // One test runs the whole table, so the name is printed to tell which case failed. An
        // accepted record ends the test here, because there is no error text to look at.
        ASSERT_FALSE(r) << c.name;
        EXPECT_NE(r.error().find(c.expected), std::string::npos) << c.name << ": " << r.error();
    }
}

}  // namespace
}  // namespace tg
