#pragma once
// TestRecords: valid player records as the game sends them, in Base64, told apart by their
// item counts.
#include <string>

#include "model/Base64.h"
#include "model/RecordSerializer.h"

namespace tg::server::test {

// The Base64 text of a three-country record whose undo count is `undo`.
inline std::string RecordText(int undo) {
    PlayerStatistics record;
    record._countryDifficulty.assign(3, PlayerStatistics::DifficultyState::None);
    record._countryFoundTier.assign(3, 1);
    record._undoItemCount = undo;
    return Base64::Encode(RecordSerializer::Write(record).value());
}

}  // namespace tg::server::test
