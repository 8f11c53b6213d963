#pragma once
// TextLayout: where each glyph of a text goes inside a box, measured through the font.
// Lines break at spaces and explicit newlines, and between ideographs (Chinese, Japanese);
// a word longer than the box is split between its characters (marks stay on their base
// character). Positions are pixels, origin at the box's bottom left, y up; pen positions are
// whole pixels so glyphs land crisply.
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
    int style = 0;          // TTF_STYLE_* bits
    float lineSpacing = 1;  // times the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines to the box width
    bool truncate = true;  // drop lines below the box (the first line always stays)
    Vec2 box{0, 0};        // pixels
};

class TextLayout {
public:
    struct PlacedGlyph {
        char32_t codepoint;
        int face;  // in the font's chain; -1 when no face has it
        int x, y;  // pen position on the baseline
        int advance;
    };
    struct Line {
        int first = 0, count = 0;  // range of glyphs
        int width = 0;             // advance width without trailing spaces
        int x = 0;                 // left edge after alignment
        int baseline = 0;
    };

    static TextLayout Build(Font& font, std::u32string_view text,
                            const TextLayoutSettings& settings);

    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
    int width = 0;           // the widest line
    int height = 0;          // from the first line's ascent to the last line's descent
    bool truncated = false;  // lines were dropped to fit the height
    bool missingGlyphs = false;
    int pixelSize = 0;

    // True when the text stays inside the box it was laid out for.
    bool Fits(const Vec2& box) const {
        return !truncated && static_cast<float>(width) <= box.x + 0.5f &&
               static_cast<float>(height) <= box.y + 0.5f;
    }

    // UTF-8 to code points; a bad sequence becomes U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    static std::string EncodeUtf8(char32_t codepoint);
    // A zero-width mark that sits on the character before it (Thai vowels and tones, accents).
    static bool IsCombining(char32_t c);
    // A character after which, and before which, a line may break (ideographs, kana).
    static bool IsIdeograph(char32_t c);
};

}  // namespace tg
