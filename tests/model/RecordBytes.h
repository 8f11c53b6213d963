#pragma once
// RecordBytes: writes the stored record format by hand, independently of the game's writer,
// so tests can check the layout byte for byte and build records the game never writes
// (other versions, reordered or retyped fields, values outside their enumerations).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Bytes.h"
#include "model/PlayerStatistics.h"
#include "model/PrevData.h"

namespace tg::test {

class RecordBytes {
public:
    RecordBytes& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    RecordBytes& U16(std::uint16_t v) {
        return U8(static_cast<std::uint8_t>(v & 0xff)).U8(static_cast<std::uint8_t>(v >> 8));
    }
    RecordBytes& U32(std::uint32_t v) {
        return U16(static_cast<std::uint16_t>(v & 0xffff)).U16(static_cast<std::uint16_t>(v >> 16));
    }
    RecordBytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    RecordBytes& I64(std::int64_t v) {
        const auto bits = static_cast<std::uint64_t>(v);
        return U32(static_cast<std::uint32_t>(bits)).U32(static_cast<std::uint32_t>(bits >> 32));
    }
    RecordBytes& Str(std::string_view s) {
        U8(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    RecordBytes& Append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // Type descriptors.
    RecordBytes& Int32() { return U8(0x01); }
    RecordBytes& Bool() { return U8(0x02); }
    RecordBytes& Enum(std::string_view name) { return U8(0x03).Str(name); }
    RecordBytes& List() { return U8(0x04); }
    RecordBytes& Int64() { return U8(0x05); }

    Bytes bytes;
};

// One field: its name, its type descriptor and its value, each as bytes.
struct FieldBytes {
    std::string name;
    Bytes type;
    Bytes payload;
};

// The header and the fields, with the field count given apart so it can be wrong.
inline Bytes Assemble(const std::vector<FieldBytes>& fields, std::string_view className,
                      std::uint16_t version = 1, int fieldCount = -1) {
    RecordBytes b;
    b.bytes = {'T', 'G', 'R', 'B'};
    b.U16(version).Str(className);
    b.U8(static_cast<std::uint8_t>(fieldCount < 0 ? static_cast<int>(fields.size()) : fieldCount));
    for (const auto& f : fields) b.Str(f.name).Append(f.type).Append(f.payload);
    return b.bytes;
}

inline Bytes Int32Payload(std::int32_t v) {
    return RecordBytes().I32(v).bytes;
}

template <class T>
Bytes ListPayload(const std::vector<T>& values) {
    RecordBytes b;
    b.U32(static_cast<std::uint32_t>(values.size()));
    for (auto v : values) b.I32(static_cast<std::int32_t>(v));
    return b.bytes;
}

// The fields of a player record of `version` in their stored order.
inline std::vector<FieldBytes> PlayerFields(const PlayerStatistics& p, std::uint16_t version = 2) {
    const Bytes int32 = RecordBytes().Int32().bytes;
    std::vector<FieldBytes> fields = {
        {"_countryDifficulty", RecordBytes().List().Enum("DifficultyState").bytes,
         ListPayload(p._countryDifficulty)},
        {"_countryFoundTier", RecordBytes().List().Int32().bytes, ListPayload(p._countryFoundTier)},
        {"_selectedCountry", RecordBytes().Enum("Country").bytes,
         Int32Payload(static_cast<std::int32_t>(p._selectedCountry))},
        {"_selectedDifficulty", RecordBytes().Enum("DifficultyState").bytes,
         Int32Payload(static_cast<std::int32_t>(p._selectedDifficulty))},
        {"_undoItemCount", int32, Int32Payload(p._undoItemCount)},
        {"_cleanerItemCount", int32, Int32Payload(p._cleanerItemCount)},
        {"_clearLowTierItemCount", int32, Int32Payload(p._clearLowTierItemCount)},
        {"_magicStickItemCount", int32, Int32Payload(p._magicStickItemCount)},
        {"_isShowSortAd", RecordBytes().Bool().bytes, Bytes{std::uint8_t(p._isShowSortAd ? 1 : 0)}},
    };
    if (version >= 2)
        fields.push_back({"_lastChangedTime", RecordBytes().Int64().bytes,
                          RecordBytes().I64(p._lastChangedTime).bytes});
    return fields;
}

// The fields of a snapshot list in their stored order.
inline std::vector<FieldBytes> PrevFields(const PrevData& d) {
    RecordBytes snapshots;
    snapshots.U32(static_cast<std::uint32_t>(d._prevRideIndexList.size()));
    for (const auto& snapshot : d._prevRideIndexList) snapshots.Append(ListPayload(snapshot));
    return {
        {"_prevRideIndexList", RecordBytes().List().List().Int32().bytes, snapshots.bytes},
        {"_prevScoreList", RecordBytes().List().Int32().bytes, ListPayload(d._prevScoreList)},
    };
}

inline Bytes PlayerRecordBytes(const PlayerStatistics& p, std::uint16_t version = 2) {
    return Assemble(PlayerFields(p, version), "PlayerStatistics", version);
}

inline Bytes PrevRecordBytes(const PrevData& d, std::uint16_t version = 1) {
    return Assemble(PrevFields(d), "PrevData", version);
}

}  // namespace tg::test
