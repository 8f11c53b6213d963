#pragma once
// MeshBuilder: makes low-poly, flat-shaded meshes out of simple solids. Every face gets its
// own vertices and normal, so the light shows each facet. Solids are placed through a matrix
// stack (Translate, RotateY, Scale, Push/Pop) and coloured with the current colour.
//
//   MeshBuilder b;
//   b.SetColor({0.85f, 0.72f, 0.5f, 1});
//   b.Box({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
//   b.Translate({0, 0.5f, 0});
//   b.Frustum({0, 0, 0}, {0.5f, 0.5f}, {0, 0}, 0.3f);   // a pyramid roof
//   auto mesh = b.Build("Hut");
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace tg {

class MeshBuilder {
public:
    MeshBuilder();

    // Current colour of new faces.
    void SetColor(const Color& c) { _color = {c.r, c.g, c.b, c.a}; }
    Color color() const { return {_color.r, _color.g, _color.b, _color.a}; }

    // Matrix stack: later solids are placed through the current matrix.
    void Push();
    void Pop();
    void Translate(const Vec3& t);
    void RotateX(float degrees);
    void RotateY(float degrees);
    void RotateZ(float degrees);
    void Scale(const Vec3& s);
    // Multiplies the current matrix by `m` (applied to later solids before it).
    void MultMatrix(const Mat4& m);
    const Mat4& matrix() const { return _stack.back(); }

    // One flat triangle or quad (corners in order around the face).
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    // A convex polygon, fanned from its first corner.
    void Polygon(const std::vector<Vec3>& corners);

    // A box around `center`; the top face may take its own colour.
    void Box(const Vec3& center, const Vec3& size);
    void Box(const Vec3& center, const Vec3& size, const Color& top);
    // A four-sided solid standing on `baseCenter`: bottom and top rectangles (x, z sizes), the
    // top shifted by `topOffset`. A zero top makes a pyramid.
    void Frustum(const Vec3& baseCenter, const Vec2& bottom, const Vec2& top, float height,
                 const Vec2& topOffset = {0, 0});
    // A prism or cone standing on `baseCenter` with `sides` facets; radii may differ, zero top
    // radius makes a cone.
    void Cylinder(const Vec3& baseCenter, float bottomRadius, float topRadius, float height,
                  int sides, bool capTop = true, bool capBottom = true, float startDegrees = 0);
    // Half a sphere standing on `baseCenter`, `rings` bands high.
    void Dome(const Vec3& baseCenter, float radius, float height, int sides, int rings);
    // A whole low-poly ball.
    void Sphere(const Vec3& center, float radius, int sides, int rings);
    // A saddle roof on `baseCenter`: width along x, depth along z, ridge along x.
    void GableRoof(const Vec3& baseCenter, float width, float depth, float height);
    // A hipped roof: four slopes meeting in a ridge of `ridge` length along x (0: a point).
    void HipRoof(const Vec3& baseCenter, float width, float depth, float height, float ridge);
    // A hipped roof whose eaves curve up at the corners, as on temple halls: `lift` raises the
    // corners, `sag` pulls the middle of the slopes down.
    void FlaredRoof(const Vec3& baseCenter, float width, float depth, float height, float ridge,
                    float lift, float sag);
    // A flat rectangle facing `normal` (right and up span it); for windows and signs.
    void Panel(const Vec3& center, const Vec3& right, const Vec3& up, const Vec2& size);

    // Adds everything of another builder (already placed) to this one.
    void Append(const MeshBuilder& other);
    bool empty() const { return _vertices.empty(); }
    std::size_t vertexCount() const { return _vertices.size(); }
    const Bounds& bounds() const { return _bounds; }

    // Room for this many more triangles, for a builder that knows its count up front.
    void Reserve(std::size_t triangles);
    // The geometry as a mesh; the builder keeps its contents.
    std::shared_ptr<Mesh> Build(const std::string& name = {}) const&;
    // The same for a builder done with: its buffers move into the mesh instead of a copy.
    std::shared_ptr<Mesh> Build(const std::string& name = {}) &&;

private:
    struct Facer;
    Vec3 Place(const Vec3& p) const { return Vec3(_stack.back() * Vec4(p, 1)); }
    void RawTriangle(const Vec3& a, const Vec3& b, const Vec3& c);

    std::vector<Mat4> _stack;
    Vec4 _color{1};
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
};

}  // namespace tg
