#pragma once
// BoardDiorama: a complete board scene made from the content alone: sky, the country's
// floating island, 4 x 4 tile slabs ("Tile_i_j", tiles 1.0 apart as on the play board) with
// a building of the given tier on each, a sun and a camera looking from a corner. The docs'
// screenshots, the renderer's picture tests and the frame benchmark use it.
#include <array>

#include "model/Country.h"

namespace tg {

class Camera;
class GameObject;
class Light;

class BoardDiorama {
public:
    struct Parts {
        GameObject* root = nullptr;
        Camera* camera = nullptr;
        Light* sun = nullptr;
        // Tile (i, j) at index i * 4 + j, i the column (x), j the row (z), as the board does.
        std::array<GameObject*, 16> tiles{};
        // The building anchor on each tile (its tier shown), same indexing.
        std::array<GameObject*, 16> anchors{};
    };

    // `tiers[i * 4 + j]` is the tier on tile (i, j); 0 leaves the tile empty. At night the
    // sun is low and blue and the buildings' night lights are on.
    static Parts Create(Country country, const std::array<int, 16>& tiers, bool night = false);
};

}  // namespace tg
