#pragma once
// UiDrawList: the interface's geometry for one frame, in screen pixels, split into batches
// that share a texture, a glyph atlas page, a clip rectangle and a program: textured quads and
// soft shadows each have a cheap one of their own, text and rounded shapes share the full one.
// Graphics add shapes in their local canvas units; the list maps them to pixels with the current
// transform. Kept between frames so steady-state frames reuse its memory.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace tg {

class UiTexture;

// How the fragment shader colours a vertex's triangles.
enum class UiDrawMode : int {
    Textured = 0,     // colour x texture
    Glyph = 1,        // colour x coverage from the glyph atlas
    RoundedRect = 2,  // colour x texture inside a rounded rectangle, with a border
    Shadow = 3,       // a soft rounded shadow
};

// Which program draws a batch. A software rasteriser runs every branch of a shader for every
// pixel, so the large, simple areas (pictures, panels, dimmers, shadows) keep out of the full one.
enum class UiProgramKind : int {
    Full = 0,    // text and rounded rectangles (any mode)
    Plain = 1,   // UiDrawMode::Textured alone
    Shadow = 2,  // UiDrawMode::Shadow alone
};

struct UiVertex {
    Vec2 pos;  // pixels
    Vec2 uv;
    Vec4 color;   // straight alpha
    Vec4 color2;  // border colour (rounded rectangles)
    Vec2 local;   // pixels from the shape's centre (rounded shapes)
    Vec4 shape;   // half width, half height, corner radius, border width or blur (pixels)
    Vec2 flags;   // UiDrawMode, and 1 when the texture is sampled (0: plain white)
};

class UiDrawList {
public:
    struct Batch {
        UiTexture* texture = nullptr;             // null: plain white
        int atlasPage = -1;                       // glyph atlas page, -1: none needed
        std::optional<RectTransform::Rect> clip;  // pixels
        UiProgramKind program = UiProgramKind::Full;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void Clear();
    // Local canvas units -> pixels for the shapes that follow.
    void SetTransform(const glm::mat3& localToCanvas, float pixelsPerUnit);
    const glm::mat3& toPixels() const { return _toPixels; }
    // Clip in canvas units (null: none) for the shapes that follow.
    void SetClip(const std::optional<RectTransform::Rect>& canvasClip);

    // A quad given by its corners in local units (bottom left, top left, top right, bottom
    // right) and the matching texture coordinates.
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color,
                 UiTexture* texture = nullptr);
    // An axis-aligned quad in local units.
    void AddRect(const RectTransform::Rect& rect, const RectTransform::Rect& uv, const Color& color,
                 UiTexture* texture = nullptr);
    // A convex polygon (a fan around points[0]) in local units.
    void AddFan(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, const Color& color,
                UiTexture* texture = nullptr);
    // A glyph quad already in pixels (text is laid out in pixels for crisp edges); the atlas uv
    // rectangle has its rows top first.
    void AddGlyph(const RectTransform::Rect& pixels, const RectTransform::Rect& uv,
                  const Color& color, int atlasPage);
    // The same with free corners in pixels (turned or scaled text): bottom left, top left, top
    // right, bottom right.
    void AddGlyphQuad(const Vec2 cornersPx[4], const RectTransform::Rect& uv, const Color& color,
                      int atlasPage);
    // A rounded rectangle in local units: fill and border (sizes in local units, border 0 for
    // none). The corners are cut by the shader, smooth at any scale.
    // `visible` cuts the quad (a partly filled bar) while the shape stays the whole `rect`.
    void AddRoundedRect(const RectTransform::Rect& rect, float radius, float border,
                        const Color& fill, const Color& borderColor, UiTexture* texture = nullptr,
                        const RectTransform::Rect& uv = {0, 0, 1, 1},
                        const std::optional<RectTransform::Rect>& visible = std::nullopt);
    // A soft shadow of such a rectangle, moved by `offset` and blurred over `blur` (local units).
    void AddShadow(const RectTransform::Rect& rect, float radius, float blur, const Vec2& offset,
                   const Color& color);

    // Pixels for a point in local units.
    Vec2 ToPixels(const Vec2& local) const { return Vec2(_toPixels * Vec3(local, 1)); }

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    const std::vector<Batch>& batches() const { return _batches; }

private:
    void Reserve(UiTexture* texture, int atlasPage, UiProgramKind program);
    void PushQuadIndices(std::uint32_t base);

    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Batch> _batches;
    glm::mat3 _toPixels{1.0f};
    float _pixelsPerUnit = 1;
    std::optional<RectTransform::Rect> _clip;
};

}  // namespace tg
