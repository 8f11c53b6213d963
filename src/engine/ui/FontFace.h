#pragma once
// FontFace: one face of a font file opened at a pixel size and style through FreeType, with
// the HarfBuzz font that shapes text over it. Shaping and rasterising share the one FreeType
// face and the same load flags, so the advances HarfBuzz returns are those of the bitmaps
// drawn. Bold and italic are made from the regular outlines when asked for (a widened outline,
// a slanted one). Metrics are pixels, y up from the baseline.
#include <cstdint>
#include <memory>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace tg {

class FontFace {
public:
    // Style bits a face can be opened with.
    static constexpr int kBold = 1;
    static constexpr int kItalic = 2;

    // Coverage of one rendered glyph, rows top first; valid until the face renders another.
    struct Bitmap {
        const std::uint8_t* pixels = nullptr;
        int width = 0, rows = 0, pitch = 0;
        int left = 0;  // pen position to the bitmap's left edge
        int top = 0;   // baseline to the bitmap's top edge (up)
    };

    // The face `index` of `file` at `pixelSize`; null with `error` set when it cannot be opened.
    static std::unique_ptr<FontFace> Open(FT_LibraryRec_* library, const std::string& file,
                                          int index, int pixelSize, int style, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The HarfBuzz font over this face, for hb_shape.
    hb_font_t* hb() const { return _hb; }
    int pixelSize() const { return _pixelSize; }
    int style() const { return _style; }
    int ascent() const { return _ascent; }
    int descent() const { return _descent; }  // negative below the baseline
    int lineSkip() const { return _lineSkip; }
    // What synthetic bold adds to the advance of each spacing glyph, in 1/64 pixel.
    int boldAdvance() const { return _boldAdvance; }

    // The glyph of a code point; 0 when the face has none.
    unsigned GlyphIndex(char32_t codepoint) const;
    // The glyph rendered to coverage; false when it cannot be (an empty glyph gives true with
    // an empty bitmap).
    bool Render(unsigned glyph, Bitmap& out);

    const char* familyName() const;
    const char* styleName() const;
    // How many faces the file holds (a collection holds several).
    int faceCount() const;

private:
    FontFace() = default;

    FT_FaceRec_* _ft = nullptr;
    hb_font_t* _hb = nullptr;
    int _pixelSize = 0, _style = 0;
    int _ascent = 0, _descent = 0, _lineSkip = 0;
    int _boldAdvance = 0;
};

}  // namespace tg
