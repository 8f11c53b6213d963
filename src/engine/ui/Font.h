#pragma once
// Font: one font resource as text sees it: a chain of faces (its own, then the fallbacks),
// per-glyph choice of the first face that has the glyph, and cached glyph metrics per pixel
// size. Metrics come from SDL2_ttf, in whole pixels, y up from the baseline.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontLibrary.h"

namespace tg {

class Font {
public:
    struct Glyph {
        int face = -1;  // index in faces(); -1 when no face has it
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        int advance = 0;
    };

    Font(std::string path, std::vector<FontFaceFile> faces);

    const std::string& path() const { return _path; }
    const std::vector<FontFaceFile>& faces() const { return _faces; }

    // The glyph of a code point at a pixel size and style (TTF_STYLE_* bits).
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, int style = 0);
    // True when some face of the chain has the code point.
    bool HasGlyph(char32_t codepoint) { return GetGlyph(codepoint, 16).face >= 0; }
    // Kerning between two glyphs of the same face, in pixels.
    int Kerning(int face, char32_t left, char32_t right, int pixelSize, int style = 0);

    // Line metrics of the font's own face (y up from the baseline).
    int Ascent(int pixelSize, int style = 0);
    int Descent(int pixelSize, int style = 0);  // negative below the baseline
    int LineSkip(int pixelSize, int style = 0);

    // The opened face for a chain index, or null.
    _TTF_Font* Face(int face, int pixelSize, int style = 0);

private:
    std::string _path;
    std::vector<FontFaceFile> _faces;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
};

}  // namespace tg
