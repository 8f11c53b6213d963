#pragma once
// Tiers: a board's tiers in snapshot order, entry i * 4 + j for tile (i, j), 0 when empty.
#include <vector>

namespace tg::test {

using Tiers = std::vector<int>;

}  // namespace tg::test
