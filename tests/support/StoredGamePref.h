#pragma once
// StoredGamePref: the script line that stores a game in progress before the first scene
// loads, for runs of the program.
#include <string>
#include <vector>

#include "support/Tiers.h"

namespace tg::test {

// "pref string PrevData <encoded list>\n" for a snapshot list of `snapshots` (oldest first,
// the last one on the board), each with a score of 0.
std::string StoredGamePref(const std::vector<Tiers>& snapshots);

}  // namespace tg::test
