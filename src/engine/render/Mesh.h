#pragma once
// Mesh: triangles with per-vertex position, normal and colour, in the object's local space.
// The renderer uploads a mesh the first time it draws it and again after each change, so a
// mesh can be shared by any number of renderers and outlive the GL context.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tg {

// One vertex as the GPU sees it (tightly packed floats).
struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec4 color{1};
};

// An axis-aligned box; empty until something is added to it.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    bool empty = true;

    void Encapsulate(const Vec3& p);
    void Encapsulate(const Bounds& b);
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    // The box around this one after a transform (its eight corners moved).
    Bounds Transformed(const Mat4& m) const;
};

class Mesh {
public:
    explicit Mesh(std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return _name; }
    const std::vector<MeshVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    // Replaces the geometry; indices are triangles (three per face).
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    void Clear() { SetGeometry({}, {}); }
    const Bounds& bounds() const { return _bounds; }
    int triangleCount() const { return static_cast<int>(_indices.size() / 3); }

    // Identity for the GPU copy: the id never repeats, the version grows with each change.
    std::uint64_t id() const { return _id; }
    std::uint32_t version() const { return _version; }

private:
    std::string _name;
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
    std::uint64_t _id;
    std::uint32_t _version = 0;
};

}  // namespace tg
