#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

namespace tg {
namespace {

// Light hinting fits the outlines vertically only, so advances keep their fractions and text
// measures the same at every size; outlines only, so every face renders to coverage.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

// The slant of synthetic italics (x moves 0.2 pixel right per pixel up), 16.16.
constexpr FT_Fixed kItalicShear = 0x3333;

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(FT_LibraryRec_* library, const std::string& file,
                                         int index, int pixelSize, int style, std::string& error) {
    FT_Face ft = nullptr;
    if (FT_Error e = FT_New_Face(library, file.c_str(), index, &ft)) {
        error = FT_Error_String(e) ? FT_Error_String(e) : "not a font file";
        return nullptr;
    }
    if (FT_Error e = FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize))) {
        error = FT_Error_String(e) ? FT_Error_String(e) : "size not available";
        FT_Done_Face(ft);
        return nullptr;
    }
    std::unique_ptr<FontFace> f(new FontFace);
    f->_ft = ft;
    f->_hb = hb_ft_font_create_referenced(ft);
    hb_ft_font_set_load_flags(f->_hb, kLoadFlags);
    f->_pixelSize = pixelSize;
    f->_style = style;
    const FT_Size_Metrics& m = ft->size->metrics;
    f->_ascent = static_cast<int>((m.ascender + 63) >> 6);
    f->_descent = static_cast<int>(m.descender >> 6);
    f->_lineSkip = static_cast<int>((m.height + 32) >> 6);
    // As strong as FreeType's own emboldening: a 24th of the em.
    if (style & kBold) f->_boldAdvance = std::max(64, pixelSize * 64 / 24);
    return f;
}

FontFace::~FontFace() {
    hb_font_destroy(_hb);  // drops the reference it holds on the face
    FT_Done_Face(_ft);
}

unsigned FontFace::GlyphIndex(char32_t codepoint) const {
    return FT_Get_Char_Index(_ft, static_cast<FT_ULong>(codepoint));
}

bool FontFace::Render(unsigned glyph, Bitmap& out) {
    if (FT_Load_Glyph(_ft, glyph, kLoadFlags)) return false;
    FT_GlyphSlot slot = _ft->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    // The outline grows right and up by the strength, as the advance grew.
    if (_boldAdvance) FT_Outline_EmboldenXY(&slot->outline, _boldAdvance, _boldAdvance);
    if (_style & kItalic) {
        FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return false;
    const FT_Bitmap& b = slot->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY && b.rows > 0) return false;
    out.pixels = b.buffer;
    out.width = static_cast<int>(b.width);
    out.rows = static_cast<int>(b.rows);
    out.pitch = b.pitch;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    return true;
}

const char* FontFace::familyName() const {
    return _ft->family_name;
}

const char* FontFace::styleName() const {
    return _ft->style_name;
}

int FontFace::faceCount() const {
    return static_cast<int>(_ft->num_faces);
}

}  // namespace tg
