#pragma once
// RecordSerializer: the binary form of the player record and the snapshot list, as stored
// (in Base64) under "GameData" and "PrevData" and sent to the backup server. The layout is
// described at the top of RecordSerializer.cpp; each record's fields are listed once, in its
// table.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "model/Bytes.h"
#include "model/PlayerStatistics.h"
#include "model/PrevData.h"
#include "model/RecordFormat.h"
#include "model/RecordTable.h"
#include "model/Result.h"

namespace tg {

class RecordSerializer {
public:
    using Record = std::variant<PlayerStatistics, PrevData>;

    // Sane limits; anything longer is damage, not a record. Writing checks them too, so the
    // game never stores what it could not read back.
    static constexpr std::size_t kMaxCountries = 64;
    static constexpr std::size_t kMaxSnapshots = 25;
    static constexpr std::size_t kMaxTilesPerSnapshot = 64;
    // The largest record the limits allow, with room to spare; bigger input is not read.
    static constexpr std::size_t kMaxRecordBytes = tg::kMaxRecordBytes;

    // The stored fields of each record, in stored order, with the version each appeared in.
    static const RecordTable<PlayerStatistics>& PlayerStatisticsTable();
    static const RecordTable<PrevData>& PrevDataTable();

    static Result<Bytes> Write(const PlayerStatistics& record);
    static Result<Bytes> Write(const PrevData& record);

    // Strict readers: every length, type, name, enumeration value and the end of the data are
    // checked. They never throw; a failure says where and why.
    static Result<PlayerStatistics> ReadPlayerStatistics(std::span<const std::uint8_t> bytes);
    static Result<PrevData> ReadPrevData(std::span<const std::uint8_t> bytes);
    // Either record, chosen by the class name it carries.
    static Result<Record> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace tg
