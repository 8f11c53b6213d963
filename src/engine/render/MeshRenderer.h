#pragma once
// MeshRenderer: draws a mesh with a material at its object's place, on its object's layer.
// It is Fadeable through its material, so Tween::Fade(renderer, 0, 0.3f) fades a 3D object.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tween.h"

namespace tg {

class MeshRenderer : public Component, public Fadeable {
public:
    MeshRenderer();
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    // The material as set, possibly shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        _material = std::move(m);
        _ownsMaterial = false;
    }
    // Gives the renderer a material of its own (nobody else draws with it).
    void SetMaterial(std::shared_ptr<Material> m) {
        _material = std::move(m);
        _ownsMaterial = true;
    }
    // This renderer's own material: the first call swaps a shared one for a private copy, so
    // changing it never touches another renderer.
    Material* material();

    bool castShadows() const { return _castShadows; }
    void SetCastShadows(bool on) { _castShadows = on; }
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool on) { _receiveShadows = on; }

    // The mesh bounds in world space (empty without a mesh).
    Bounds worldBounds() const;

    float GetAlpha() const override;
    void SetAlpha(float alpha) override;

    // Every renderer in existence, for the renderer's gather pass.
    static const std::vector<MeshRenderer*>& All();

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    bool _castShadows = true;
    bool _receiveShadows = true;
};

}  // namespace tg
