#include "board/TileController.h"

#include "board/BlockController.h"

namespace tg {
namespace {

// Blocks rest this far above their tile.
constexpr float kBlockHeight = 0.2f;

bool IsNeighbourIndex(Direction dir) {
    const auto i = static_cast<int>(dir);
    return i >= 0 && i < 4;
}

}  // namespace

TileController* TileController::CreateTile(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetTag(kTileTag);
    // The tap collider joins here once the engine has colliders.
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
