#pragma once
// RecordMerge: how two copies of one player's record become one, wherever they meet (the backup
// server's save, a machine catching up with its backup, a restore). Progress only goes up: each
// country's progress and found tier is the higher of the two. What is spent and chosen again
// (item stocks, the selection, the sort of the current game) comes from the copy that changed
// last, or from `incoming` when both changed at the same second.
#include "model/PlayerStatistics.h"

namespace tg {

// The join of `kept` and `incoming`; neither is changed. Lists of different lengths join to
// the longer, the missing entries taken from the copy that has them.
PlayerStatistics MergeRecords(const PlayerStatistics& kept, const PlayerStatistics& incoming);

// Whether `record` holds every clear and found tier of `other`, so joining `other` into it
// would lower or lose nothing of its progress.
bool HoldsProgressOf(const PlayerStatistics& record, const PlayerStatistics& other);

}  // namespace tg
