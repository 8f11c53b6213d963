/*
 * Lays out a string in screen pixels and emits its glyphs as atlas quads. Setters only store
 * values or drop the cached layout; the font is fetched and the layout built when first needed.
 * LayoutFor is the centre: it compares a key of the layout inputs, searches for a best-fit size if
 * asked, and rebuilds only on a difference. Populate draws from that layout, while the preferred
 * sizes build temporary layouts of their own and leave the cache alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace tg {
namespace {

int PixelSize(int units, float scale) {
    // Rounds to the nearest pixel and never goes below 1: size 14 at scale 1.5 gives 21.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(units) * scale)));
}

}  // namespace

void Text::SetText(std::string utf8) {
    if (utf8 == _text) return;
    _text = std::move(utf8);
    TextLayout::DecodeUtf8(_text, _codepoints);
    // The cache key doesn't contain the text, so the layout has to be dropped by hand; the same
    // goes for the font in SetFont.
    _key.reset();
}

void Text::SetFont(std::string resourcePath) {
    // The same path does nothing only once its font is loaded.
    if (resourcePath == _fontPath && _font) return;
    _fontPath = std::move(resourcePath);
    _font.reset();
    _key.reset();
}

void Text::SetResizeTextSizes(int min, int max) {
    // Keeps 1 <= min <= max. Both sizes are part of the cache key, so no reset is needed.
    _minSize = std::max(1, min);
    _maxSize = std::max(_minSize, max);
}

int Text::StyleBits() const {
    switch (_fontStyle) {
        case FontStyle::Bold:
            return FontFace::kBold;
        case FontStyle::Italic:
            return FontFace::kItalic;
        case FontStyle::BoldAndItalic:
            return FontFace::kBold | FontFace::kItalic;
        default:
            return 0;
    }
}

TextLayoutSettings Text::Settings(int pixelSize, const Vec2& boxPx) const {
    TextLayoutSettings s;
    s.pixelSize = pixelSize;
    s.style = StyleBits();
    s.lineSpacing = _lineSpacing;
    s.alignment = _alignment;
    s.wrap = _horizontal == HorizontalWrapMode::Wrap;
    s.truncate = _vertical == VerticalWrapMode::Truncate;
    s.box = boxPx;
    return s;
}

const TextLayout& Text::LayoutFor(const Vec2& boxUnits) {
    if (!_font) _font = FontLibrary::Get(_fontPath);
    float scale = RectTransform::CanvasScale();
    // Everything the layout depends on, except text and font, must be listed here, or a change to
    // it would keep showing the old layout. Colour and shadow are left out because they only
    // matter when drawing.
    CacheKey key{_fontSize,
                 _minSize,
                 _maxSize,
                 StyleBits(),
                 _bestFit,
                 _horizontal == HorizontalWrapMode::Wrap,
                 _vertical == VerticalWrapMode::Truncate,
                 _alignment,
                 _lineSpacing,
                 scale,
                 boxUnits};
    // The returned reference is to the member, so its content changes when a later call rebuilds
    // the layout.
    if (_key && *_key == key) return _layout;
    _key = key;
    Vec2 boxPx = boxUnits * scale;
    int size = PixelSize(_fontSize, scale);
    if (_bestFit) {
        // The largest size that fits, found by halving the range.
        int lo = PixelSize(_minSize, scale), hi = std::max(lo, PixelSize(_maxSize, scale));
        auto fits = [&](int px) {
            TextLayoutSettings s = Settings(px, boxPx);
            // The whole text has to be measured; a truncated layout could seem to fit at too large
            // a size.
            s.truncate = false;
            return TextLayout::Build(*_font, _codepoints, s).Fits(boxPx);
        };
        // Remains the answer if not even the smallest size fits.
        size = lo;
        // For 10..40 it tries 25 first, then goes on in 26..40 if that fits or 10..24 if not. This
        // relies on smaller sizes fitting whenever a larger one does.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    _layout = TextLayout::Build(*_font, _codepoints, Settings(size, boxPx));
    return _layout;
}

const TextLayout& Text::Layout() {
    RectTransform* r = rectTransform();
    return LayoutFor(r ? r->rect().size() : Vec2(0));
}

float Text::preferredWidth() {
    if (!_font) _font = FontLibrary::Get(_fontPath);
    float scale = RectTransform::CanvasScale();
    // A box of a million pixels stands for no limit. The plain font size is used even with best
    // fit on, and dividing by the scale returns canvas units.
    TextLayoutSettings s = Settings(PixelSize(_fontSize, scale), Vec2(1e6f));
    s.wrap = false;
    return static_cast<float>(TextLayout::Build(*_font, _codepoints, s).width) / scale;
}

float Text::preferredHeight() {
    if (!_font) _font = FontLibrary::Get(_fontPath);
    float scale = RectTransform::CanvasScale();
    RectTransform* r = rectTransform();
    Vec2 box = r ? r->rect().size() * scale : Vec2(1e6f);
    // The width stays that of the rectangle, so wrapped lines count, and only the height is left
    // open.
    TextLayoutSettings s = Settings(PixelSize(_fontSize, scale), {box.x, 1e6f});
    s.truncate = false;
    return static_cast<float>(TextLayout::Build(*_font, _codepoints, s).height) / scale;
}

int Text::fontSizeUsed() {
    const TextLayout& l = Layout();
    // The layout holds the pixel size really used, best fit included; 21 pixels at scale 1.5 come
    // back as 14.
    return static_cast<int>(
        std::lround(static_cast<float>(l.pixelSize) / RectTransform::CanvasScale()));
}

void Text::Populate(UiDrawList& list, const UiNode& node) {
    if (_codepoints.empty()) return;
    const TextLayout& layout = LayoutFor(node.localRect.size());
    if (layout.glyphs.empty()) return;
    Color color = DrawColor(node);
    if (color.a <= 0) return;
    const float s = RectTransform::CanvasScale();
    const int style = StyleBits();
    const glm::mat3& m = list.toPixels();
    // Upright at the canvas scale: snap to whole pixels, the glyphs then map 1:1 to the screen.
    bool crisp = std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f &&
                 std::abs(m[0][0] - s) < 1e-3f * s && std::abs(m[1][1] - s) < 1e-3f * s;
    Vec2 origin = list.ToPixels(node.localRect.min());
    // Rounds to the nearest whole pixel, so 10.6 becomes 11.
    if (crisp) origin = glm::floor(origin + Vec2(0.5f));

    auto draw = [&](const Color& c, const Vec2& shiftPx) {
        for (const TextLayout::PlacedGlyph& g : layout.glyphs) {
            const GlyphAtlas::Entry* e =
                GlyphAtlas::Get(_font->Face(g.face, layout.pixelSize, style), g.glyph);
            // A glyph without an atlas entry or page has nothing to draw and is skipped; the
            // others keep their places.
            if (!e || e->page < 0) continue;
            Vec2 topLeft{static_cast<float>(g.x + e->left), static_cast<float>(g.y + e->top)};
            Vec2 size{static_cast<float>(e->width), static_cast<float>(e->height)};
            if (crisp) {
                Vec2 p = origin + shiftPx + topLeft;
                // Glyph positions name the top edge with y pointing up, while the rectangle starts
                // at its bottom: top 30 and height 12 give a rectangle from 18.
                list.AddGlyph({p.x, p.y - size.y, size.x, size.y}, e->uv, c, e->page);
            } else {
                // Back to local units, then through the element's full transform.
                auto at = [&](float dx, float dy) {
                    Vec2 px = topLeft + shiftPx + Vec2(dx, dy);
                    return list.ToPixels(node.localRect.min() + px / s);
                };
                // Corner order is bottom left, top left, top right, bottom right.
                const Vec2 corners[4] = {at(0, -size.y), at(0, 0), at(size.x, 0),
                                         at(size.x, -size.y)};
                list.AddGlyphQuad(corners, e->uv, c, e->page);
            }
        }
    };
    // The shadow is added before the text. Its alpha is multiplied by the text's, so it fades
    // along with it: 0.5 and 0.5 give 0.25.
    if (_shadow) {
        Color sc = _shadow->color;
        sc.a *= color.a;
        // A whole-pixel shift keeps the shadow's glyphs on the same grid as the crisp text.
        draw(sc, glm::floor(_shadow->offset * s + Vec2(0.5f)));
    }
    draw(color, {0, 0});
}

}  // namespace tg
