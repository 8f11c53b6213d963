/*
 * Turns a game object into a board tile by giving it a tag, a shared slab mesh, a material and a
 * collider; Create makes the object first and then hands it to Build.
 */
#include "content/TileSlab.h"

#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace tg {

const std::shared_ptr<Mesh>& TileSlab::SlabMesh() {
    // Built on the first call and never freed, so it outlives static destruction at exit.
    static auto* mesh = new std::shared_ptr<Mesh>([] {
        MeshBuilder b;
        const float bevel = 0.035f;
        b.SetColor(palette::kSlabSide);
        b.Box({0, (kHeight - bevel) / 2, 0}, {kSize, kHeight - bevel, kSize});
        b.SetColor(palette::kSlabTop);
        // The body ends at 0.165; the bevel fills the last 0.035 up to 0.2 and narrows the top
        // from 0.94 to 0.87.
        b.Frustum({0, kHeight - bevel, 0}, {kSize, kSize}, {kSize - 2 * bevel, kSize - 2 * bevel},
                  bevel);
        return b.Build("TileSlab");
    }());
    return *mesh;
}

void TileSlab::Build(GameObject* tile) {
    if (!tile) return;
    tile->SetTag("TileTag");
    auto* r = tile->GetComponent<MeshRenderer>();
    // Components already on the tile are reused, so building it twice does not stack a second
    // renderer.
    if (!r) r = tile->AddComponent<MeshRenderer>();
    r->SetMesh(SlabMesh());
    r->SetMaterial(Material::Create(ShaderKind::Lit, Color::White(), "TileSlab"));
    auto* c = tile->GetComponent<BoxCollider>();
    if (!c) c = tile->AddComponent<BoxCollider>();
    c->SetCenter({0, kHeight / 2, 0});
    c->SetSize({kSize, kHeight, kSize});
}

GameObject* TileSlab::Create(const std::string& name, Transform* parent) {
    GameObject* tile = GameObject::Create(name, parent);
    Build(tile);
    return tile;
}

}  // namespace tg
