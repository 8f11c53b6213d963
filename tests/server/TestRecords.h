#pragma once
// TestRecords: valid player records as the game sends them, in Base64, told apart by their
// item counts.
#include <string>
#include <vector>

#include "model/Base64.h"
#include "model/RecordSerializer.h"

namespace tg::server::test {

// The Base64 text of `record`.
inline std::string TextOf(const PlayerStatistics& record) {
    return Base64::Encode(RecordSerializer::Write(record).value());
}

// The record a Base64 text holds; an empty record when it holds none.
inline PlayerStatistics RecordOf(const std::string& text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) return {};
    auto record = RecordSerializer::ReadPlayerStatistics(bytes.value());
    return record ? record.value() : PlayerStatistics{};
}

// A three-country record with these found tiers and no clears; its undo count is `undo`.
inline PlayerStatistics FoundRecord(std::vector<std::int32_t> found, int undo = 3) {
    PlayerStatistics record;
    record._countryDifficulty.assign(3, PlayerStatistics::DifficultyState::None);
    record._countryFoundTier = std::move(found);
    record._undoItemCount = undo;
    return record;
}

// The Base64 text of a three-country record whose undo count is `undo`.
inline std::string RecordText(int undo) {
    return TextOf(FoundRecord({1, 1, 1}, undo));
}

}  // namespace tg::server::test
