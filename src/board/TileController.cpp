#include "board/TileController.h"

#include "board/BlockController.h"
#include "engine/render/BoxCollider.h"

namespace tg {
namespace {

// Blocks rest this far above their tile.
constexpr float kBlockHeight = 0.2f;
// The tap collider of a tile: the cell, 1.0 wide, and as thick as the gap under a block.
const Vec3 kColliderSize{1.0f, kBlockHeight, 1.0f};

bool IsNeighbourIndex(Direction dir) {
    const auto i = static_cast<int>(dir);
    return i >= 0 && i < 4;
}

}  // namespace

TileController* TileController::CreateTile(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetTag(kTileTag);
    // A thin slab over the whole cell: a tap anywhere on the cell finds it, and rays to other
    // cells pass over it.
    object->AddComponent<BoxCollider>(Vec3(0.0f), kColliderSize);
    return object->AddComponent<TileController>();
}

void TileController::SetBlock(BlockController* block, bool isSetPos) {
    _block = block;
    if (!block) return;
    block->_tile = this;
    if (isSetPos)
        block->transform()->SetLocalPosition(transform()->localPosition() +
                                             Vec3(0.0f, kBlockHeight, 0.0f));
}

void TileController::SetNearbyTile(Direction dir, TileController* tile) {
    if (IsNeighbourIndex(dir)) _nearbyTile[static_cast<std::size_t>(dir)] = tile;
}

TileController* TileController::GetNearbyTile(Direction dir) const {
    return IsNeighbourIndex(dir) ? _nearbyTile[static_cast<std::size_t>(dir)] : nullptr;
}

}  // namespace tg
