/*
 * Keeps a list of live renderers and copies a shared material only when someone asks to change it.
 * Both constructors add the object to the list and the destructor takes it out, so its raw
 * pointers hold only while their renderers live.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace tg {
namespace {
std::vector<MeshRenderer*>& Registry() {
    // Never destroyed, so objects going away during exit still find it.
    static auto* all = new std::vector<MeshRenderer*>;
    return *all;
}
}  // namespace

MeshRenderer::MeshRenderer() {
    Registry().push_back(this);
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)), _material(std::move(material)) {
    Registry().push_back(this);
}

MeshRenderer::~MeshRenderer() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}

Material* MeshRenderer::material() {
    if (!_material) {
        _material = std::make_shared<Material>();
        _ownsMaterial = true;
    } else if (!_ownsMaterial) {
        _material = _material->Clone();
        _ownsMaterial = true;
    }
    return _material.get();
}

Bounds MeshRenderer::worldBounds() const {
    if (!_mesh) return {};
    return _mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

float MeshRenderer::GetAlpha() const {
    return _material ? _material->GetAlpha() : 1.0f;
}

// Goes through material(), so the first fade detaches a shared material, or creates one where none
// was set, before the alpha changes.
void MeshRenderer::SetAlpha(float alpha) {
    material()->SetAlpha(alpha);
}

}  // namespace tg
