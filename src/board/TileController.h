#pragma once
// TileController: one cell of the board. It knows its neighbour in each direction and the
// block lying on it.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "model/Direction.h"

namespace tg {

class BlockController;

class TileController : public Component {
public:
    using Direction = tg::Direction;
    // The tag of a tile's object, by which a tap on the board finds its tile.
    static inline const std::string kTileTag = "TileTag";

    // A tile as the tile template makes it: an object `name` under `parent`, tagged "TileTag",
    // with a box collider over its cell for taps.
    static TileController* CreateTile(const std::string& name, Transform* parent);

    // The block lying on the tile, or null.
    BlockController* _block = nullptr;

    // Sets the block lying here. A block gets this tile as its own and, with isSetPos, is put
    // 0.2 above the tile. Null only clears the tile; the former block keeps its _tile.
    void SetBlock(BlockController* block, bool isSetPos);
    BlockController* GetBlock() const { return _block; }
    // Directions outside Upper..Lower are ignored (and read as no neighbour).
    void SetNearbyTile(Direction dir, TileController* tile);
    TileController* GetNearbyTile(Direction dir) const;

private:
    // By Direction: Upper 0, Left 1, Right 2, Lower 3; null at the border.
    std::array<TileController*, 4> _nearbyTile{};
};

}  // namespace tg
