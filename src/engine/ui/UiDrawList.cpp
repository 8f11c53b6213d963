/*
 * Turns rectangles, fans, glyphs, rounded boxes and shadows into one shared vertex and index list,
 * cut into batches that can each go out as one draw call. An Add method drops input that would not
 * show, lets Reserve extend the last batch or open a new one, then appends vertices and the
 * indices that point at them. Transform and clip stay in force for the shapes added after them,
 * and SetClip relies on the scale left by SetTransform. Shapes are not reordered, so later ones
 * land on top.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace tg {
namespace {

Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The mode travels as a float vertex attribute; the full shader adds 0.5 and truncates to get the
// integer back.
float Flag(UiDrawMode m) {
    return static_cast<float>(static_cast<int>(m));
}

}  // namespace

// Also resets transform and clip, so nothing set for the previous frame leaks into the first
// shapes of the next.
void UiDrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _clip.reset();
    _toPixels = glm::mat3(1.0f);
    _pixelsPerUnit = 1;
}

// The scale is applied after localToCanvas: with 2 pixels per unit, a point that lands on canvas
// (10, 5) becomes pixel (20, 10).
void UiDrawList::SetTransform(const glm::mat3& localToCanvas, float pixelsPerUnit) {
    glm::mat3 scale(1.0f);
    scale[0][0] = scale[1][1] = pixelsPerUnit;
    _toPixels = scale * localToCanvas;
    _pixelsPerUnit = pixelsPerUnit;
}

// Call it after SetTransform: the clip is converted to pixels here with the current scale and is
// not converted again if the scale changes later. It is in canvas units, so only the scale
// applies, not the local transform.
void UiDrawList::SetClip(const std::optional<RectTransform::Rect>& canvasClip) {
    if (!canvasClip) {
        _clip.reset();
        return;
    }
    float s = _pixelsPerUnit;
    _clip = RectTransform::Rect{canvasClip->x * s, canvasClip->y * s, canvasClip->width * s,
                                canvasClip->height * s};
}

// Must run before a shape pushes its indices, because a new batch starts at the current end of
// _indices. Only the last batch is a candidate for merging, which keeps the drawing order. A
// missing texture or page fits any batch, since the vertex flags say what is sampled: a plain
// rounded box, a textured one and a glyph can share one batch, which picks up the texture and page
// as they arrive.
void UiDrawList::Reserve(UiTexture* texture, int atlasPage, UiProgramKind program) {
    if (!_batches.empty()) {
        Batch& b = _batches.back();
        bool texOk = !texture || !b.texture || b.texture == texture;
        bool pageOk = atlasPage < 0 || b.atlasPage < 0 || b.atlasPage == atlasPage;
        if (texOk && pageOk && b.clip == _clip && b.program == program) {
            if (texture) b.texture = texture;
            if (atlasPage >= 0) b.atlasPage = atlasPage;
            return;
        }
    }
    Batch b;
    b.texture = texture;
    b.atlasPage = atlasPage;
    b.clip = _clip;
    b.program = program;
    b.firstIndex = static_cast<std::uint32_t>(_indices.size());
    _batches.push_back(b);
}

// Splits the four corners into two triangles along the diagonal from corner 0 to corner 2: base 8
// gives 8, 9, 10 and 8, 10, 11. Needs the batch that Reserve left at the back.
void UiDrawList::PushQuadIndices(std::uint32_t base) {
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
    _batches.back().indexCount += 6;
}

void UiDrawList::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color,
                         UiTexture* texture) {
    if (color.a <= 0) return;
    Reserve(texture, -1, UiProgramKind::Plain);
    auto base = static_cast<std::uint32_t>(_vertices.size());
    for (int i = 0; i < 4; ++i) {
        UiVertex v{};
        v.pos = ToPixels(corners[i]);
        v.uv = uvs[i];
        v.color = ToVec4(color);
        v.flags = {Flag(UiDrawMode::Textured), texture ? 1.0f : 0.0f};
        _vertices.push_back(v);
    }
    PushQuadIndices(base);
}

void UiDrawList::AddRect(const RectTransform::Rect& r, const RectTransform::Rect& uv,
                         const Color& color, UiTexture* texture) {
    const Vec2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    const Vec2 uvs[4] = {uv.min(), {uv.xMin(), uv.yMax()}, uv.max(), {uv.xMax(), uv.yMin()}};
    AddQuad(corners, uvs, color, texture);
}

// Fewer than three points, or a different number of texture coordinates, adds nothing.
void UiDrawList::AddFan(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                        const Color& color, UiTexture* texture) {
    if (points.size() < 3 || uvs.size() != points.size() || color.a <= 0) return;
    Reserve(texture, -1, UiProgramKind::Plain);
    auto base = static_cast<std::uint32_t>(_vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        UiVertex v{};
        v.pos = ToPixels(points[i]);
        v.uv = uvs[i];
        v.color = ToVec4(color);
        v.flags = {Flag(UiDrawMode::Textured), texture ? 1.0f : 0.0f};
        _vertices.push_back(v);
    }
    // n points make n - 2 triangles, all sharing points[0]: five points give (0,1,2), (0,2,3) and
    // (0,3,4).
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        _indices.push_back(base);
        _indices.push_back(base + i);
        _indices.push_back(base + i + 1);
        _batches.back().indexCount += 3;
    }
}

void UiDrawList::AddGlyph(const RectTransform::Rect& px, const RectTransform::Rect& uv,
                          const Color& color, int atlasPage) {
    const Vec2 corners[4] = {px.min(), {px.xMin(), px.yMax()}, px.max(), {px.xMax(), px.yMin()}};
    AddGlyphQuad(corners, uv, color, atlasPage);
}

void UiDrawList::AddGlyphQuad(const Vec2 corners[4], const RectTransform::Rect& uv,
                              const Color& color, int atlasPage) {
    if (color.a <= 0) return;
    Reserve(nullptr, atlasPage, UiProgramKind::Full);
    auto base = static_cast<std::uint32_t>(_vertices.size());
    // Atlas rows are stored top first: v grows downwards.
    const Vec2 uvs[4] = {{uv.xMin(), uv.yMax()}, uv.min(), {uv.xMax(), uv.yMin()}, uv.max()};
    for (int i = 0; i < 4; ++i) {
        UiVertex v{};
        // Taken as it is, without ToPixels; the current transform has no effect on glyphs, but the
        // current clip still does.
        v.pos = corners[i];
        v.uv = uvs[i];
        v.color = ToVec4(color);
        v.flags = {Flag(UiDrawMode::Glyph), 0.0f};
        _vertices.push_back(v);
    }
    PushQuadIndices(base);
}

// A transparent fill is still drawn when a visible border remains. The shader works in unrotated
// pixels around the centre, so each vertex carries its offset from there plus the same shape
// values.
void UiDrawList::AddRoundedRect(const RectTransform::Rect& r, float radius, float border,
                                const Color& fill, const Color& borderColor, UiTexture* texture,
                                const RectTransform::Rect& uv,
                                const std::optional<RectTransform::Rect>& visible) {
    if (fill.a <= 0 && (border <= 0 || borderColor.a <= 0)) return;
    Reserve(texture, -1, UiProgramKind::Full);
    // The lengths of the matrix columns are the pixels per local unit along each axis, whatever
    // the rotation. Radius and border take the smaller one, so they stay even under uneven
    // scaling: with sx 2 and sy 1, a radius of 8 becomes 8 pixels.
    float sx = glm::length(Vec2(_toPixels[0])), sy = glm::length(Vec2(_toPixels[1]));
    float s = std::min(sx, sy);
    Vec2 c = r.center();
    Vec2 half = r.size() * 0.5f;
    Vec4 shape{half.x * sx, half.y * sy, radius * s, border * s};
    auto base = static_cast<std::uint32_t>(_vertices.size());
    const RectTransform::Rect q = visible ? *visible : r;
    const Vec2 corners[4] = {q.min(), {q.xMin(), q.yMax()}, q.max(), {q.xMax(), q.yMin()}};
    for (int i = 0; i < 4; ++i) {
        UiVertex v{};
        v.pos = ToPixels(corners[i]);
        // Texture coordinates follow the whole shape, so a cut keeps the picture in place.
        Vec2 f = r.width > 0 && r.height > 0 ? (corners[i] - r.min()) / r.size() : Vec2(0);
        v.uv = uv.min() + f * uv.size();
        v.color = ToVec4(fill);
        v.color2 = ToVec4(borderColor);
        // Measured from the centre of the whole rectangle, not of the cut: a bar 200 wide shown up
        // to 50 gets -50 * sx at its right edge, still inside the shape, so that edge is straight.
        v.local = (corners[i] - c) * Vec2(sx, sy);
        v.shape = shape;
        v.flags = {Flag(UiDrawMode::RoundedRect), texture ? 1.0f : 0.0f};
        _vertices.push_back(v);
    }
    PushQuadIndices(base);
}

// The quad is larger than the rectangle, while shape keeps the rectangle's own half size. The
// shader's fade ends one blur outside the edge, so a margin of 1.5 blurs leaves room for it.
void UiDrawList::AddShadow(const RectTransform::Rect& r, float radius, float blur,
                           const Vec2& offset, const Color& color) {
    if (color.a <= 0) return;
    Reserve(nullptr, -1, UiProgramKind::Shadow);
    float sx = glm::length(Vec2(_toPixels[0])), sy = glm::length(Vec2(_toPixels[1]));
    float s = std::min(sx, sy);
    Vec2 c = r.center() + offset;
    Vec2 half = r.size() * 0.5f;
    Vec2 reach = half + Vec2(blur * 1.5f);  // the soft edge runs past the rectangle
    // The floor of half a pixel keeps the two edges of the shader's smoothstep apart when blur is
    // 0.
    Vec4 shape{half.x * sx, half.y * sy, radius * s, std::max(blur * s, 0.5f)};
    auto base = static_cast<std::uint32_t>(_vertices.size());
    const Vec2 corners[4] = {
        c - reach, {c.x - reach.x, c.y + reach.y}, c + reach, {c.x + reach.x, c.y - reach.y}};
    for (int i = 0; i < 4; ++i) {
        UiVertex v{};
        v.pos = ToPixels(corners[i]);
        v.color = ToVec4(color);
        v.local = (corners[i] - c) * Vec2(sx, sy);
        v.shape = shape;
        v.flags = {Flag(UiDrawMode::Shadow), 0.0f};
        _vertices.push_back(v);
    }
    PushQuadIndices(base);
}

}  // namespace tg
