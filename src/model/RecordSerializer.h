#pragma once
// RecordSerializer: the binary form of the player record and the snapshot list, as stored
// (in Base64) under "GameData" and "PrevData" and sent to the backup server. The layout is
// described at the top of RecordSerializer.cpp.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "model/Bytes.h"
#include "model/PlayerStatistics.h"
#include "model/PrevData.h"
#include "model/Result.h"

namespace tg {

class RecordSerializer {
public:
    using Record = std::variant<PlayerStatistics, PrevData>;

    // Versions are only ever added; a reader knows every version up to its own.
    static constexpr std::uint16_t kFormatVersion = 1;
    static constexpr char kMagic[4] = {'T', 'G', 'R', 'B'};

    // Sane limits; anything longer is damage, not a record. Writing checks them too, so the
    // game never stores what it could not read back.
    static constexpr std::size_t kMaxCountries = 64;
    static constexpr std::size_t kMaxSnapshots = 25;
    static constexpr std::size_t kMaxTilesPerSnapshot = 64;
    // The largest record the limits allow, with room to spare; bigger input is not read.
    static constexpr std::size_t kMaxRecordBytes = 16 * 1024;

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
