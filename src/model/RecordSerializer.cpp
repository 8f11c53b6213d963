// The stored record format. Integers are little-endian and fixed width.
//
//   record   := magic "TGRB" | version u16 | class str | fieldCount u8 | field x fieldCount
//   field    := name str | type | payload(type)
//   str      := length u8 (1..64) | that many bytes of printable ASCII
//   type     := 0x01            Int32
//             | 0x02            Bool
//             | 0x03 str        Enum, with the name of its enumeration
//             | 0x04 type       List, with the type of its elements
//             | 0x05            Int64
//   payload  := Int32: i32 | Int64: i64 | Bool: u8, 0 or 1 | Enum: i32, a defined value
//             | List: count u32 | payload(element) x count
//
// The fields of each class are the tables below, in stored order. A record of version v holds
// the fields that appeared in v or before, so a later version appends fields (and so bumps the
// version) and a reader keeps reading every older one.
//
// Reading is strict: the mark, a known version, the class, the field count, every name and
// type in order, each length within its limit, each enumeration value defined and not one byte
// after the last field.
#include "model/RecordSerializer.h"

#include <string_view>

namespace tg {

const RecordTable<PlayerStatistics>& RecordSerializer::PlayerStatisticsTable() {
    using P = PlayerStatistics;
    static const RecordTable<P> table{
        "PlayerStatistics",
        {
            MakeRecordField<P>("_countryDifficulty", &P::_countryDifficulty, {kMaxCountries}),
            MakeRecordField<P>("_countryFoundTier", &P::_countryFoundTier, {kMaxCountries}),
            MakeRecordField<P>("_selectedCountry", &P::_selectedCountry),
            MakeRecordField<P>("_selectedDifficulty", &P::_selectedDifficulty),
            MakeRecordField<P>("_undoItemCount", &P::_undoItemCount),
            MakeRecordField<P>("_cleanerItemCount", &P::_cleanerItemCount),
            MakeRecordField<P>("_clearLowTierItemCount", &P::_clearLowTierItemCount),
            MakeRecordField<P>("_magicStickItemCount", &P::_magicStickItemCount),
            MakeRecordField<P>("_isShowSortAd", &P::_isShowSortAd),
            // Version 2: when the record last changed, so two copies can tell which is newer.
            MakeRecordField<P>("_lastChangedTime", &P::_lastChangedTime, {}, 2),
        }};
    return table;
}

const RecordTable<PrevData>& RecordSerializer::PrevDataTable() {
    using D = PrevData;
    static const RecordTable<D> table{
        "PrevData",
        {
            MakeRecordField<D>("_prevRideIndexList", &D::_prevRideIndexList,
                               {kMaxSnapshots, kMaxTilesPerSnapshot}),
            MakeRecordField<D>("_prevScoreList", &D::_prevScoreList, {kMaxSnapshots}),
        }};
    return table;
}

Result<Bytes> RecordSerializer::Write(const PlayerStatistics& record) {
    return WriteRecord(PlayerStatisticsTable(), record);
}

Result<Bytes> RecordSerializer::Write(const PrevData& record) {
    return WriteRecord(PrevDataTable(), record);
}

Result<PlayerStatistics> RecordSerializer::ReadPlayerStatistics(
    std::span<const std::uint8_t> bytes) {
    return ReadRecord(PlayerStatisticsTable(), bytes);
}

Result<PrevData> RecordSerializer::ReadPrevData(std::span<const std::uint8_t> bytes) {
    return ReadRecord(PrevDataTable(), bytes);
}

Result<RecordSerializer::Record> RecordSerializer::Read(std::span<const std::uint8_t> bytes) {
    return ReadGuarded<Record>(bytes, [](RecordReader& r) -> Record {
        const RecordReader::Preamble preamble = r.ReadPreamble();
        if (preamble.className == PlayerStatisticsTable().className)
            return PlayerStatisticsTable().ReadBody(r, preamble);
        if (preamble.className == PrevDataTable().className)
            return PrevDataTable().ReadBody(r, preamble);
        r.Fail("unknown record class " + RecordReader::Shown(preamble.className));
    });
}

}  // namespace tg
