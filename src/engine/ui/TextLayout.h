#pragma once
// TextLayout: where each glyph of a text goes inside a box. The text is cut into runs by the
// face of the font's chain that has its characters (and by script), each run is shaped by
// HarfBuzz in that face, and the glyphs it places are broken into lines: at spaces and
// explicit newlines, and between ideographs (Chinese, Japanese); a word longer than the box
// (a Thai phrase has no spaces) is split between clusters, so marks stay on their letter.
// Positions are pixels, origin at the box's bottom left, y up; pen positions are whole pixels
// so glyphs land crisply.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tg {

class Font;

// Where text sits in its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLayoutSettings {
    int pixelSize = 14;
    int style = 0;          // FontFace style bits
    float lineSpacing = 1;  // times the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines to the box width
    bool truncate = true;  // drop lines below the box (the first line always stays)
    Vec2 box{0, 0};        // pixels
};

class TextLayout {
public:
    struct PlacedGlyph {
        unsigned glyph;  // index in the face
        int face;        // in the font's chain
        int cluster;     // the code point its cluster starts at
        int x, y;        // where the glyph's origin goes (pen plus the shaper's offset)
        int advance;
    };
    struct Line {
        int first = 0, count = 0;  // range of glyphs
        int begin = 0, end = 0;    // range of code points, trailing spaces included
        int width = 0;             // advance width without trailing spaces
        int x = 0;                 // left edge after alignment
        int baseline = 0;
    };

    static TextLayout Build(Font& font, std::u32string_view text,
                            const TextLayoutSettings& settings);

    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
    int width = 0;               // the widest line
    int height = 0;              // from the first line's ascent to the last line's descent
    bool truncated = false;      // lines were dropped to fit the height
    bool missingGlyphs = false;  // a character no face has, drawn as a replacement glyph
    int pixelSize = 0;

    // True when the text stays inside the box it was laid out for.
    bool Fits(const Vec2& box) const {
        return !truncated && static_cast<float>(width) <= box.x + 0.5f &&
               static_cast<float>(height) <= box.y + 0.5f;
    }

    // UTF-8 to code points; a bad sequence becomes U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    // The same into `out`, reusing its storage (a label whose text changes every second).
    static void DecodeUtf8(std::string_view utf8, std::u32string& out);
    static std::string EncodeUtf8(char32_t codepoint);
    // A character after which, and before which, a line may break (ideographs, kana).
    static bool IsIdeograph(char32_t c);
    // A mark or invisible joiner that belongs to the character before it (Thai vowels and
    // tones, accents): an edit never splits it from that character.
    static bool IsCombining(char32_t c);
};

}  // namespace tg
