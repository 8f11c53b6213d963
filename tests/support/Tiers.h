#pragma once
// Tiers: a board's tiers in snapshot order, entry i * 4 + j for tile (i, j), 0 when empty.
#include <vector>

namespace tg::test {

using Tiers = std::vector<int>;

// The entry of tile (i, j) in a board's tiers.
constexpr int Index(int i, int j) {
    return i * 4 + j;
}

}  // namespace tg::test
