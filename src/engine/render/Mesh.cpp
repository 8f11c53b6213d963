#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/render/Renderer.h"

namespace tg {
namespace {
std::atomic<std::uint64_t> g_nextMeshId{1};
}

void Bounds::Encapsulate(const Vec3& p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& b) {
    if (b.empty) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
}

Bounds Bounds::Transformed(const Mat4& m) const {
    Bounds out;
    if (empty) return out;
    for (int i = 0; i < 8; ++i) {
        Vec3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.Encapsulate(Vec3(m * Vec4(c, 1)));
    }
    return out;
}

Mesh::Mesh(std::string name) : _name(std::move(name)), _id(g_nextMeshId++) {}

Mesh::~Mesh() {
    Renderer::ForgetMesh(_id);
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    // A stray index would read past the vertex buffer on the GPU: drop incomplete triangles
    // and any triangle naming a vertex that does not exist (kept ones close up in place).
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        if (_indices[i] < _vertices.size() && _indices[i + 1] < _vertices.size() &&
            _indices[i + 2] < _vertices.size()) {
            for (std::size_t k = 0; k < 3; ++k) _indices[kept++] = _indices[i + k];
        }
    }
    _indices.resize(kept);
    _bounds = {};
    for (const auto& v : _vertices) _bounds.Encapsulate(v.position);
    ++_version;
}

}  // namespace tg
