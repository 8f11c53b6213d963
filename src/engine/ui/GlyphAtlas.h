#pragma once
// GlyphAtlas: rasterised glyphs packed into single-channel pages of 1024 x 1024 (coverage),
// one entry per face and glyph index (what shaping returns), made on first use and kept. Pages are
// uploaded to OpenGL when drawn after a change. Rasterising needs no GL, so it works headless too.
#include <cstdint>
#include <vector>

#include "engine/core/RectTransform.h"

namespace tg {

class FontFace;

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    struct Entry {
        int page = -1;           // -1: nothing to draw (a space)
        RectTransform::Rect uv;  // in the page, rows top first
        int width = 0, height = 0;
        int left = 0;  // pen position to the bitmap's left edge
        int top = 0;   // baseline to the bitmap's top edge (up)
    };

    // A glyph of a face at its opened size and style; null when it cannot be rendered.
    static const Entry* Get(FontFace* face, unsigned glyph);
    static int pageCount();
    // Coverage of a page, rows top first (tests look at it).
    static const std::vector<std::uint8_t>& PagePixels(int page);
    // The page's GL texture, uploaded if it changed; 0 without a GL context.
    static unsigned int GlPage(int page);
    static void Clear();
};

}  // namespace tg
