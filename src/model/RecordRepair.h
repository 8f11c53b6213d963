#pragma once
// RecordRepair: makes a record read from the store, or about to be stored, one the game can
// play and store again, and says what it changed. Every record loaded goes through it, so no
// scene ever sees a selection without a landmark or a count below 0.
#include <string>
#include <vector>

#include "model/PlayerStatistics.h"
#include "model/PrevData.h"

namespace tg {

class RecordRepair {
public:
    // What was changed, one phrase each; empty when the record was sound.
    using Repairs = std::vector<std::string>;

    // Pads short country lists (a record of an older version, not damage) without a word;
    // cuts lists past the format's limit, locks a country whose progress is no value, selects
    // the first difficulty of the first open country (Egypt when none is open) in place of a
    // selection without a landmark, and raises counts below 0 to 0.
    static Repairs Repair(PlayerStatistics& record);
    // Keeps the newest snapshots within the format's limit, gives up a game whose snapshot
    // the format cannot hold, and gives every snapshot one score.
    static Repairs Repair(PrevData& record);
    // The repairs as one line.
    static std::string Joined(const Repairs& repairs);
};

}  // namespace tg
