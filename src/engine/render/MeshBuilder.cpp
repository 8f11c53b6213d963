/*
 * Collects coloured triangles under a stack of matrices and hands them to a Mesh. Shapes place
 * their corners with the current matrix and end in RawTriangle, which stores vertices, indices and
 * bounds together, so matrix and colour must be set before a shape is added. The solids go through
 * Facer, which turns each triangle outwards, while Triangle, Quad and Polygon keep the caller's
 * winding. Append bypasses this path and copies finished geometry.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace tg {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

MeshBuilder::MeshBuilder() {
    // Starts with the identity. Pop never removes the last matrix, so back() is valid even after
    // unbalanced calls.
    _stack.emplace_back(1.0f);
}

void MeshBuilder::Push() {
    _stack.push_back(_stack.back());
}
void MeshBuilder::Pop() {
    if (_stack.size() > 1) _stack.pop_back();
}
void MeshBuilder::Translate(const Vec3& t) {
    // Each new transform is multiplied on the right, so the latest call acts on a point first:
    // Translate by x = 5, then Scale by 2, takes x = 1 to 2 and then to 7.
    _stack.back() = glm::translate(_stack.back(), t);
}
void MeshBuilder::RotateX(float d) {
    _stack.back() = glm::rotate(_stack.back(), glm::radians(d), Vec3(1, 0, 0));
}
void MeshBuilder::RotateY(float d) {
    _stack.back() = glm::rotate(_stack.back(), glm::radians(d), Vec3(0, 1, 0));
}
void MeshBuilder::RotateZ(float d) {
    _stack.back() = glm::rotate(_stack.back(), glm::radians(d), Vec3(0, 0, 1));
}
void MeshBuilder::Scale(const Vec3& s) {
    _stack.back() = glm::scale(_stack.back(), s);
}
void MeshBuilder::MultMatrix(const Mat4& m) {
    _stack.back() = _stack.back() * m;
}

void MeshBuilder::RawTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    // Corners already placed; degenerate slivers add nothing but cost.
    Vec3 cr = glm::cross(b - a, c - a);
    // The cross product is twice the triangle's area long, so this compares a squared length. It
    // also keeps a zero vector away from normalize below.
    if (glm::dot(cr, cr) < 1e-16f) return;
    Vec3 n = glm::normalize(cr);
    // No vertex is shared between triangles: each has three of its own with the face normal, which
    // gives flat shading and hard edges.
    auto base = static_cast<std::uint32_t>(_vertices.size());
    for (const Vec3* p : {&a, &b, &c}) {
        _vertices.push_back({*p, n, _color});
        _bounds.Encapsulate(*p);
    }
    _indices.insert(_indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    RawTriangle(Place(a), Place(b), Place(c));
}

void MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Vec3 pa = Place(a), pb = Place(b), pc = Place(c), pd = Place(d);
    // Split along the a-c diagonal. If the corners are not in one plane, each half gets its own
    // normal.
    RawTriangle(pa, pb, pc);
    RawTriangle(pa, pc, pd);
}

void MeshBuilder::Polygon(const std::vector<Vec3>& corners) {
    // A fan around the first corner: five corners give three triangles, fewer than three give
    // none. The outline should be convex, or the fan may cover area outside it. Writing i + 1 <
    // size avoids the unsigned wrap that size - 1 would have on an empty list.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        Triangle(corners[0], corners[i], corners[i + 1]);
}

// Faces of the solids below are given in any winding and turned to face away from a point
// inside the solid, after placement, so every normal points out whatever the matrix does
// (mirrors included).
struct MeshBuilder::Facer {
    MeshBuilder* b;
    Vec3 inside;  // placed
    // The inside point is placed once, here, so the matrix must not change while this Facer is in
    // use.
    Facer(MeshBuilder* builder, const Vec3& unplacedInside)
        : b(builder), inside(builder->Place(unplacedInside)) {}
    void Tri(const Vec3& u0, const Vec3& u1, const Vec3& u2) const {
        Vec3 p0 = b->Place(u0), p1 = b->Place(u1), p2 = b->Place(u2);
        Vec3 n = glm::cross(p1 - p0, p2 - p0);
        // A negative dot product means the normal points towards the inside point; swapping two
        // corners reverses it. This relies on the inside point lying behind the plane of every
        // face.
        if (glm::dot(n, (p0 + p1 + p2) / 3.0f - inside) < 0) std::swap(p1, p2);
        b->RawTriangle(p0, p1, p2);
    }
    void Quad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3) const {
        // Each half is tested and turned separately, so the corners need only go round the quad in
        // order, in either direction.
        Tri(p0, p1, p2);
        Tri(p0, p2, p3);
    }
};

void MeshBuilder::Box(const Vec3& center, const Vec3& size) {
    Box(center, size, color());
}

void MeshBuilder::Box(const Vec3& c, const Vec3& size, const Color& top) {
    Vec3 h = size * 0.5f;
    Facer f{this, c};
    // Turns factors of -1 and 1 into corners: with centre 0 and size 4, x = 1 gives 2.
    auto P = [&](float x, float y, float z) { return c + Vec3(x * h.x, y * h.y, z * h.z); };
    Vec4 side = _color;
    // sides and bottom
    f.Quad(P(-1, -1, -1), P(1, -1, -1), P(1, 1, -1), P(-1, 1, -1));
    f.Quad(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1));
    f.Quad(P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1));
    f.Quad(P(1, -1, -1), P(1, -1, 1), P(1, 1, 1), P(1, 1, -1));
    f.Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1));
    SetColor(top);
    f.Quad(P(-1, 1, -1), P(1, 1, -1), P(1, 1, 1), P(-1, 1, 1));
    // Only the top face uses the other colour; the caller's current colour is put back for later
    // shapes.
    _color = side;
}

void MeshBuilder::Frustum(const Vec3& base, const Vec2& bottom, const Vec2& top, float height,
                          const Vec2& topOffset) {
    Vec2 hb = bottom * 0.5f, ht = top * 0.5f;
    // The inside point follows the slant by the same 35% as the height: height 10 with offset x =
    // 4 puts it at x = 1.4, y = 3.5. Staying below half way keeps it inside a shape that narrows
    // to a point.
    Facer f{this, base + Vec3(topOffset.x * 0.35f, height * 0.35f, topOffset.y * 0.35f)};
    Vec3 b[4] = {base + Vec3(-hb.x, 0, -hb.y), base + Vec3(hb.x, 0, -hb.y),
                 base + Vec3(hb.x, 0, hb.y), base + Vec3(-hb.x, 0, hb.y)};
    Vec3 tc = base + Vec3(topOffset.x, height, topOffset.y);
    Vec3 t[4] = {tc + Vec3(-ht.x, 0, -ht.y), tc + Vec3(ht.x, 0, -ht.y), tc + Vec3(ht.x, 0, ht.y),
                 tc + Vec3(-ht.x, 0, ht.y)};
    // Both top sizes must be zero for a pyramid. With only one at zero the top is a ridge: the
    // quads stay, and their halves without area are dropped in RawTriangle.
    bool point = ht.x <= 0 && ht.y <= 0;
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        if (point)
            f.Tri(b[i], b[j], tc);
        else
            f.Quad(b[i], b[j], t[j], t[i]);
    }
    f.Quad(b[0], b[1], b[2], b[3]);
    if (!point) f.Quad(t[0], t[1], t[2], t[3]);
}

void MeshBuilder::Cylinder(const Vec3& base, float r0, float r1, float height, int sides,
                           bool capTop, bool capBottom, float startDegrees) {
    // Fewer than three sides could not enclose a volume.
    sides = sides < 3 ? 3 : sides;
    Facer f{this, base + Vec3(0, height * 0.35f, 0)};
    Vec3 top = base + Vec3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        // Each side computes both of its edges from the index, so the end of one side has the same
        // angle as the start of the next.
        float a0 = glm::radians(startDegrees) + 2 * kPi * static_cast<float>(i) / sides;
        float a1 = glm::radians(startDegrees) + 2 * kPi * static_cast<float>(i + 1) / sides;
        Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        Vec3 b0 = base + d0 * r0, b1 = base + d1 * r0;
        Vec3 t0 = top + d0 * r1, t1 = top + d1 * r1;
        // A radius of zero or less makes that end a single point, with one triangle per side
        // instead of a quad and no cap there.
        if (r1 <= 0)
            f.Tri(b0, b1, top);
        else if (r0 <= 0)
            f.Tri(t0, t1, base);
        else
            f.Quad(b0, b1, t1, t0);
        // Each cap is a fan around the centre of its end, with one triangle added per side.
        if (capBottom && r0 > 0) f.Tri(base, b0, b1);
        if (capTop && r1 > 0) f.Tri(top, t0, t1);
    }
}

void MeshBuilder::Dome(const Vec3& base, float radius, float height, int sides, int rings) {
    sides = sides < 3 ? 3 : sides;
    rings = rings < 1 ? 1 : rings;
    Facer f{this, base + Vec3(0, height * 0.3f, 0)};
    auto P = [&](int ring, int i) {
        // The angle climbs from 0 at the rim to 90 degrees at the top. With two rings, the middle
        // one is at 45 degrees, with about 0.71 of the radius and 0.71 of the height.
        float phi = (kPi / 2) * static_cast<float>(ring) / rings;
        float a = 2 * kPi * static_cast<float>(i) / sides;
        float r = radius * std::cos(phi);
        return base + Vec3(r * std::cos(a), height * std::sin(phi), r * std::sin(a));
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int i = 0; i < sides; ++i) {
            // The last ring closes on one exact top point, because the cosine of a rounded 90
            // degrees is not quite zero and would leave tiny slivers.
            if (ring == rings - 1)
                f.Tri(P(ring, i), P(ring, i + 1), base + Vec3(0, height, 0));
            else
                f.Quad(P(ring, i), P(ring, i + 1), P(ring + 1, i + 1), P(ring + 1, i));
        }
    // A flat disc closes the dome from below.
    for (int i = 0; i < sides; ++i) f.Tri(base, P(0, i), P(0, i + 1));
}

void MeshBuilder::Sphere(const Vec3& c, float radius, int sides, int rings) {
    sides = sides < 3 ? 3 : sides;
    // The first and last rings are fans to the poles, so two is the least that gives both a bottom
    // and a top.
    rings = rings < 2 ? 2 : rings;
    Facer f{this, c};
    auto P = [&](int ring, int i) {
        // Runs from -90 to 90 degrees: with four rings, the edges lie at -90, -45, 0, 45 and 90.
        float phi = -kPi / 2 + kPi * static_cast<float>(ring) / rings;
        float a = 2 * kPi * static_cast<float>(i) / sides;
        float r = radius * std::cos(phi);
        return c + Vec3(r * std::cos(a), radius * std::sin(phi), r * std::sin(a));
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int i = 0; i < sides; ++i) {
            if (ring == 0)
                f.Tri(c - Vec3(0, radius, 0), P(1, i), P(1, i + 1));
            else if (ring == rings - 1)
                f.Tri(P(ring, i), P(ring, i + 1), c + Vec3(0, radius, 0));
            else
                f.Quad(P(ring, i), P(ring, i + 1), P(ring + 1, i + 1), P(ring + 1, i));
        }
}

void MeshBuilder::GableRoof(const Vec3& base, float width, float depth, float height) {
    float hw = width / 2, hd = depth / 2;
    Facer f{this, base + Vec3(0, height * 0.3f, 0)};
    Vec3 a = base + Vec3(-hw, 0, -hd), b = base + Vec3(hw, 0, -hd);
    Vec3 c = base + Vec3(hw, 0, hd), d = base + Vec3(-hw, 0, hd);
    // The ridge runs along x over the full width, which leaves an upright triangle at each end.
    Vec3 r0 = base + Vec3(-hw, height, 0), r1 = base + Vec3(hw, height, 0);
    f.Quad(a, b, r1, r0);
    f.Quad(d, c, r1, r0);
    f.Tri(a, d, r0);
    f.Tri(b, c, r1);
    f.Quad(a, b, c, d);
}

void MeshBuilder::HipRoof(const Vec3& base, float width, float depth, float height, float ridge) {
    // Without lift and sag, the middle ring lies in the plane of each slope, so the slopes stay
    // flat though they are cut into more triangles.
    FlaredRoof(base, width, depth, height, ridge, 0, 0);
}

void MeshBuilder::FlaredRoof(const Vec3& base, float width, float depth, float height, float ridge,
                             float lift, float sag) {
    float hw = width / 2, hd = depth / 2;
    // The ridge cannot be longer than the roof: width 6 with ridge 10 gives a half length of 3.
    float hr = std::min(ridge, width) / 2;
    Facer f{this, base + Vec3(0, height * 0.3f, 0)};
    // Eave ring: corners lifted, edge middles at the base.
    Vec3 c[4] = {base + Vec3(-hw, lift, -hd), base + Vec3(hw, lift, -hd), base + Vec3(hw, lift, hd),
                 base + Vec3(-hw, lift, hd)};
    Vec3 m[4] = {base + Vec3(0, 0, -hd), base + Vec3(hw, 0, 0), base + Vec3(0, 0, hd),
                 base + Vec3(-hw, 0, 0)};
    // Ridge ends.
    Vec3 r0 = base + Vec3(-hr, height, 0), r1 = base + Vec3(hr, height, 0);
    // A middle ring makes the slopes concave: half way up, pulled in and down.
    auto mid = [&](const Vec3& eave, const Vec3& top) {
        // An eave at y = 0 under a ridge at y = 2 gives 0.9, and a sag of 0.1 lowers that to 0.8.
        Vec3 p = glm::mix(eave, top, 0.45f);
        p.y -= sag;
        return p;
    };
    // Each slope: eave corner, eave middle, next eave corner, up to the ridge.
    auto slope = [&](const Vec3& e0, const Vec3& em, const Vec3& e1, const Vec3& t0,
                     const Vec3& t1) {
        // k0 and k1 depend only on a corner and its ridge end. Neighbouring slopes pass the same
        // pair, so they meet along the hip without a gap.
        Vec3 k0 = mid(e0, t0), km = mid(em, (t0 + t1) * 0.5f), k1 = mid(e1, t1);
        f.Quad(e0, em, km, k0);
        f.Quad(em, e1, k1, km);
        f.Quad(k0, km, (t0 + t1) * 0.5f, t0);
        f.Quad(km, k1, t1, (t0 + t1) * 0.5f);
    };
    slope(c[0], m[0], c[1], r0, r1);  // front (-z)
    slope(c[2], m[2], c[3], r1, r0);  // back (+z)
    // At the ends the slope runs up to a single ridge point, passed twice. The upper quads then
    // shrink to triangles, and their empty halves are dropped.
    slope(c[1], m[1], c[2], r1, r1);  // right end
    slope(c[3], m[3], c[0], r0, r0);  // left end
    // Underside, so the roof is closed from below.
    f.Quad(c[0], c[1], c[2], c[3]);
}

void MeshBuilder::Panel(const Vec3& center, const Vec3& right, const Vec3& up, const Vec2& size) {
    // Only the directions of right and up count, since size sets the extent; neither may be zero,
    // as it could not be normalized.
    Vec3 r = glm::normalize(right) * (size.x / 2), u = glm::normalize(up) * (size.y / 2);
    // Faces cross(up, right): a panel spanned by +x and +y faces -z, the viewer's side.
    Vec3 a = center - r - u, b = center + r - u, c = center + r + u, d = center - r + u;
    Vec3 n = glm::cross(u, r);
    // Corners a, b, c wind towards cross(right, up), the opposite side, so the order is reversed.
    // This is settled before placement: unlike the solids, a panel under a mirroring matrix shows
    // its other side.
    if (glm::dot(glm::cross(b - a, c - a), n) < 0) {
        Quad(a, d, c, b);
    } else {
        Quad(a, b, c, d);
    }
}

void MeshBuilder::Append(const MeshBuilder& other) {
    // Taken before the insert, because the other builder's indices count from zero: with 6
    // vertices here, its index 2 becomes 8. Its vertices are already placed, so the current matrix
    // and colour do not affect them.
    auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
    for (auto i : other._indices) _indices.push_back(base + i);
    _bounds.Encapsulate(other._bounds);
}

void MeshBuilder::Reserve(std::size_t triangles) {
    // Three of each per triangle, since vertices are not shared.
    _vertices.reserve(_vertices.size() + triangles * 3);
    _indices.reserve(_indices.size() + triangles * 3);
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const& {
    auto mesh = std::make_shared<Mesh>(name);
    // Copies the geometry, so this builder can add more shapes and build again.
    mesh->SetGeometry(_vertices, _indices);
    return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) && {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetGeometry(std::move(_vertices), std::move(_indices));
    // A moved-from vector has no guaranteed content, so both are cleared, and the bounds with
    // them. The matrix stack and colour stay as they were.
    _vertices.clear();
    _indices.clear();
    _bounds = {};
    return mesh;
}

}  // namespace tg
