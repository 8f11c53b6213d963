#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace tg {
namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0;
}
bool IsNewline(char32_t c) {
    return c == U'\n';
}

// A run that stays on one line unless it alone is wider than the box.
struct Item {
    enum Kind { Word, Space, Newline } kind;
    std::size_t begin, end;  // code point range
    int width;
};

int RoundToInt(float v) {
    return static_cast<int>(std::floor(v + 0.5f));
}

// Thai stacks a tone mark above a vowel written over the same consonant, and above the ring
// of sara am; without a shaping engine both marks sit at the font's one default height and the
// tone mark vanishes into the vowel ("ที่" reads "ที").
bool IsThaiToneMark(char32_t c) {
    return c >= 0x0E48 && c <= 0x0E4C;
}
bool IsThaiUpperVowel(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || c == 0x0E47;
}
constexpr char32_t kThaiSaraAm = 0x0E33;

// The advance and face of every code point, with kerning inside a run of the same face.
struct Measures {
    std::vector<int> advance;
    std::vector<int> face;
    bool missingGlyphs = false;
};

// A line as it fills, before it is placed.
struct PendingLine {
    std::vector<std::size_t> chars;  // code points on the line, in order
    int width = 0;                   // including trailing spaces
    int trailingSpaces = 0;
};

// Phase 1: advances with kerning inside a run of the same face.
Measures Measure(Font& font, std::u32string_view text, int size, int style) {
    Measures m;
    m.advance.assign(text.size(), 0);
    m.face.assign(text.size(), -1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Font::Glyph& g = font.GetGlyph(text[i], size, style);
        m.face[i] = g.face;
        m.advance[i] = g.advance;
        if (g.face < 0 && !IsNewline(text[i])) m.missingGlyphs = true;
        if (i > 0 && g.face >= 0 && m.face[i - 1] == g.face && !IsSpace(text[i]) &&
            !IsSpace(text[i - 1]))
            m.advance[i - 1] += font.Kerning(g.face, text[i - 1], text[i], size, style);
    }
    return m;
}

// Phase 2: words, spaces and newlines.
std::vector<Item> SplitItems(std::u32string_view text, const Measures& m) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = text[i];
        if (IsNewline(c)) {
            items.push_back({Item::Newline, i, i + 1, 0});
            ++i;
        } else if (IsSpace(c)) {
            items.push_back({Item::Space, i, i + 1, m.advance[i]});
            ++i;
        } else {
            std::size_t j = i + 1;
            if (!TextLayout::IsIdeograph(c))
                while (j < text.size() && !IsSpace(text[j]) && !IsNewline(text[j]) &&
                       (!TextLayout::IsIdeograph(text[j]) || TextLayout::IsCombining(text[j])))
                    ++j;
            else
                while (j < text.size() && TextLayout::IsCombining(text[j])) ++j;
            int w = 0;
            for (std::size_t k = i; k < j; ++k) w += m.advance[k];
            items.push_back({Item::Word, i, j, w});
            i = j;
        }
    }
    return items;
}

// Phase 3: items onto lines, breaking at the box width when wrapping.
std::vector<PendingLine> BreakLines(std::u32string_view text, const std::vector<Item>& items,
                                    const Measures& m, const TextLayoutSettings& set) {
    const float boxW = set.box.x;
    std::vector<PendingLine> lines(1);
    auto newLine = [&] { lines.emplace_back(); };
    auto put = [&](std::size_t k) {
        PendingLine& l = lines.back();
        l.chars.push_back(k);
        l.width += m.advance[k];
        l.trailingSpaces = IsSpace(text[k]) ? l.trailingSpaces + m.advance[k] : 0;
    };
    bool wrapped = false;  // the current line began at a wrap (its leading spaces are dropped)
    for (const Item& it : items) {
        PendingLine& l = lines.back();
        if (it.kind == Item::Newline) {
            newLine();
            wrapped = false;
            continue;
        }
        if (it.kind == Item::Space) {
            if (l.chars.empty() && wrapped) continue;
            put(it.begin);
            continue;
        }
        bool fitsHere = static_cast<float>(l.width + it.width) <= boxW + 0.5f;
        if (set.wrap && !l.chars.empty() && !fitsHere) {
            newLine();
            wrapped = true;
        }
        if (set.wrap && static_cast<float>(it.width) > boxW + 0.5f) {
            // Longer than a whole line: split between characters, never before a mark.
            for (std::size_t k = it.begin; k < it.end;) {
                std::size_t e = k + 1;
                while (e < it.end && TextLayout::IsCombining(text[e])) ++e;
                int w = 0;
                for (std::size_t n = k; n < e; ++n) w += m.advance[n];
                PendingLine& cur = lines.back();
                if (!cur.chars.empty() && static_cast<float>(cur.width + w) > boxW + 0.5f) {
                    newLine();
                    wrapped = true;
                }
                for (std::size_t n = k; n < e; ++n) put(n);
                k = e;
            }
            continue;
        }
        for (std::size_t k = it.begin; k < it.end; ++k) put(k);
    }
    return lines;
}

// How far the tone mark at position n of a line rises over the vowel or sara am it shares its
// consonant with (0 for every other character).
int ToneMarkLift(Font& font, std::u32string_view text, const std::vector<std::size_t>& chars,
                 std::size_t n, int size, int style) {
    if (!IsThaiToneMark(text[chars[n]])) return 0;
    const bool vowelBefore = n > 0 && IsThaiUpperVowel(text[chars[n - 1]]);
    const bool amAfter = n + 1 < chars.size() && text[chars[n + 1]] == kThaiSaraAm;
    if (!vowelBefore && !amAfter) return 0;
    const char32_t under = vowelBefore ? text[chars[n - 1]] : kThaiSaraAm;
    const int top = font.GetGlyph(under, size, style).maxY;
    const int bottom = font.GetGlyph(text[chars[n]], size, style).minY;
    return std::max(0, top - bottom + std::max(1, size / 16));
}

// Phase 4: the lines that fit the height, aligned in the box, their glyphs on the baselines.
void Place(Font& font, std::u32string_view text, const Measures& m,
           const std::vector<PendingLine>& pending, const TextLayoutSettings& set,
           TextLayout& out) {
    const int size = out.pixelSize;
    const int style = set.style;
    const int ascent = font.Ascent(size, style);
    const int descent = font.Descent(size, style);
    const int lineHeight =
        std::max(1, RoundToInt(static_cast<float>(font.LineSkip(size, style)) * set.lineSpacing));
    auto blockHeight = [&](std::size_t n) {
        return n == 0 ? 0 : ascent - descent + static_cast<int>(n - 1) * lineHeight;
    };
    std::size_t keep = pending.size();
    if (set.truncate)
        while (keep > 1 && static_cast<float>(blockHeight(keep)) > set.box.y + 0.5f) --keep;
    out.truncated = keep < pending.size();
    out.height = blockHeight(keep);

    int col = static_cast<int>(set.alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(set.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    float top = row == 0   ? set.box.y
                : row == 1 ? (set.box.y + static_cast<float>(out.height)) * 0.5f
                           : static_cast<float>(out.height);
    int firstBaseline = RoundToInt(top) - ascent;

    for (std::size_t li = 0; li < keep; ++li) {
        const PendingLine& p = pending[li];
        TextLayout::Line line;
        line.first = static_cast<int>(out.glyphs.size());
        line.width = p.width - p.trailingSpaces;
        float slack = set.box.x - static_cast<float>(line.width);
        line.x = col == 0 ? 0 : col == 1 ? RoundToInt(slack * 0.5f) : RoundToInt(slack);
        line.baseline = firstBaseline - static_cast<int>(li) * lineHeight;
        int pen = line.x;
        for (std::size_t n = 0; n < p.chars.size(); ++n) {
            const std::size_t k = p.chars[n];
            const int y = line.baseline + ToneMarkLift(font, text, p.chars, n, size, style);
            out.glyphs.push_back({text[k], m.face[k], pen, y, m.advance[k]});
            pen += m.advance[k];
        }
        line.count = static_cast<int>(out.glyphs.size()) - line.first;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    }
}

}  // namespace

bool TextLayout::IsCombining(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

bool TextLayout::IsIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x30FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (cp != U'\r') out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string TextLayout::EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

TextLayout TextLayout::Build(Font& font, std::u32string_view text, const TextLayoutSettings& set) {
    TextLayout out;
    out.pixelSize = std::max(1, set.pixelSize);
    const Measures m = Measure(font, text, out.pixelSize, set.style);
    out.missingGlyphs = m.missingGlyphs;
    const std::vector<PendingLine> lines = BreakLines(text, SplitItems(text, m), m, set);
    Place(font, text, m, lines, set, out);
    return out;
}

}  // namespace tg
