#pragma once
// TileSlab: the look of one board cell: a bevelled stone slab whose top lies 0.2 above the
// tile's origin (where a block stands), with a box collider of the same size for taps.
#include <memory>
#include <string>

namespace tg {

class GameObject;
class Mesh;
class Transform;

class TileSlab {
public:
    static constexpr float kSize = 0.94f;   // across; tiles are 1.0 apart
    static constexpr float kHeight = 0.2f;  // the block sits this high

    // Gives an existing tile object its slab, collider and the tag "TileTag".
    static void Build(GameObject* tile);
    // A new tile object `name` under `parent` with all of the above.
    static GameObject* Create(const std::string& name, Transform* parent);
    // The slab mesh (shared by every tile).
    static const std::shared_ptr<Mesh>& SlabMesh();
};

}  // namespace tg
