#include "engine/ui/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"

namespace tg {
namespace {

constexpr int kUnit = 64;  // HarfBuzz places glyphs in 1/64 pixel
constexpr char32_t kReplacement = 0xFFFD;

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0;
}
bool IsNewline(char32_t c) {
    return c == U'\n';
}

int RoundToInt(float v) {
    return static_cast<int>(std::floor(v + 0.5f));
}
// 1/64 pixel to whole pixels, rounded.
int ToPixels(int units) {
    return (units + kUnit / 2) >> 6;
}

// A stretch of text shaped in one face of the chain. `as` stands for every character of it
// when set: a space for a tab, the replacement character for characters no face has.
struct Run {
    std::size_t begin, end;
    int face;
    char32_t as;
};

// A glyph as HarfBuzz placed it, in 1/64 pixel; glyphs are kept in text order.
struct ShapedGlyph {
    unsigned glyph;
    int face;
    int cluster;
    int advance, dx, dy;
    bool backward;  // from a right-to-left run: drawn in the reverse of text order
};

// What shaping tells the line breaker: the glyphs and, per code point, the advance of the
// cluster it starts (0 inside a cluster) and whether a cluster starts there.
struct Shaping {
    std::vector<ShapedGlyph> glyphs;
    std::vector<int> advance;
    std::vector<bool> clusterStart;
    bool missingGlyphs = false;
};

// A word, a space or a newline: a word stays on one line unless it alone is wider than the box.
struct Item {
    enum Kind { Word, Space, Newline } kind;
    std::size_t begin, end;  // code point range
    int width;               // 1/64 pixel
};

// A line as it fills, before it is placed: a range of code points.
struct PendingLine {
    std::size_t begin = 0, end = 0;
    int width = 0;  // 1/64 pixel, trailing spaces included
    int trailingSpaces = 0;
};

bool HasOwnScript(hb_script_t s) {
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

// Marks and invisible joiners belong to the character before them.
bool Attaches(hb_unicode_funcs_t* uni, char32_t c) {
    switch (hb_unicode_general_category(uni, c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
            return true;
        default:
            return false;
    }
}

// Phase 1: runs of one face and one script. A character takes the first face of the chain that
// has it (digits and punctuation inside Korean keep the Latin face's look); marks and joiners
// stay in the run before them when its face has them, so a letter is shaped with its marks.
std::vector<Run> Itemise(Font& font, std::u32string_view text, int size, int style) {
    hb_unicode_funcs_t* uni = hb_unicode_funcs_get_default();
    auto faceHas = [&](int face, char32_t c) {
        FontFace* f = font.Face(face, size, style);
        return f && f->GlyphIndex(c) != 0;
    };
    std::vector<Run> runs;
    hb_script_t runScript = HB_SCRIPT_COMMON;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (IsNewline(c)) continue;  // drawn as nothing; it ends the run
        const hb_script_t script = hb_unicode_script(uni, c);
        Run* open = !runs.empty() && runs.back().end == i ? &runs.back() : nullptr;
        int face = -1;
        char32_t as = 0;
        if (open && !open->as && Attaches(uni, c) && faceHas(open->face, c)) {
            face = open->face;
        } else if (c == U'\t') {
            as = U' ';
            face = std::max(0, font.FaceFor(U' ', size, style));
        } else {
            face = font.FaceFor(c, size, style);
            if (face < 0) {
                as = kReplacement;
                face = std::max(0, font.FaceFor(kReplacement, size, style));
            }
        }
        const bool sameScript =
            !HasOwnScript(script) || !HasOwnScript(runScript) || script == runScript;
        if (open && open->face == face && open->as == as && sameScript) {
            open->end = i + 1;
        } else {
            runs.push_back({i, i + 1, face, as});
            runScript = HB_SCRIPT_COMMON;
        }
        if (HasOwnScript(script)) runScript = script;
    }
    return runs;
}

// The buffer every run is shaped in, kept so that shaping allocates nothing once it has grown.
hb_buffer_t* ShapingBuffer() {
    static hb_buffer_t* buffer = hb_buffer_create();
    return buffer;
}

// Phase 2: each run shaped in its face, with the script and direction of its characters.
Shaping Shape(Font& font, std::u32string_view text, int size, int style) {
    Shaping s;
    s.advance.assign(text.size(), 0);
    s.clusterStart.assign(text.size(), true);
    hb_buffer_t* buf = ShapingBuffer();
    for (const Run& run : Itemise(font, text, size, style)) {
        std::fill(s.clusterStart.begin() + static_cast<std::ptrdiff_t>(run.begin) + 1,
                  s.clusterStart.begin() + static_cast<std::ptrdiff_t>(run.end), false);
        if (run.as == kReplacement) s.missingGlyphs = true;
        FontFace* face = font.Face(run.face, size, style);
        if (!face) {
            s.missingGlyphs = true;
            continue;
        }
        hb_buffer_clear_contents(buf);
        if (run.as) {
            hb_buffer_set_content_type(buf, HB_BUFFER_CONTENT_TYPE_UNICODE);
            for (std::size_t k = run.begin; k < run.end; ++k)
                hb_buffer_add(buf, run.as, static_cast<unsigned>(k));
        } else {
            // The whole text goes in as context, so shaping at a run's edges sees its neighbours.
            hb_buffer_add_codepoints(buf, reinterpret_cast<const hb_codepoint_t*>(text.data()),
                                     static_cast<int>(text.size()),
                                     static_cast<unsigned>(run.begin),
                                     static_cast<int>(run.end - run.begin));
        }
        hb_buffer_guess_segment_properties(buf);
        const bool backward = HB_DIRECTION_IS_BACKWARD(hb_buffer_get_direction(buf));
        hb_shape(face->hb(), buf, nullptr, 0);
        if (backward) hb_buffer_reverse(buf);  // text order, like every other run
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
        for (unsigned g = 0; g < count; ++g) {
            const int advance = pos[g].x_advance + (pos[g].x_advance ? face->boldAdvance() : 0);
            const auto cluster = static_cast<std::size_t>(info[g].cluster);
            s.glyphs.push_back({info[g].codepoint, run.face, static_cast<int>(cluster), advance,
                                pos[g].x_offset, pos[g].y_offset, backward});
            s.advance[cluster] += advance;
            s.clusterStart[cluster] = true;
        }
    }
    return s;
}

// Whether an overlong word may be split before code point `k`: between clusters, but never
// after a Thai vowel written before its consonant (sara e ... sara ai maimalai) nor before one
// written after it (sara a, sara aa, sara am), which belong to the same syllable.
bool CanSplitBefore(std::u32string_view text, const Shaping& s, std::size_t k) {
    const char32_t c = text[k], before = text[k - 1];
    return s.clusterStart[k] && !(before >= 0x0E40 && before <= 0x0E44) && c != 0x0E30 &&
           c != 0x0E32 && c != 0x0E33;
}

// Phase 3: words, spaces and newlines.
std::vector<Item> SplitItems(std::u32string_view text, const Shaping& s) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = text[i];
        if (IsNewline(c)) {
            items.push_back({Item::Newline, i, i + 1, 0});
            ++i;
        } else if (IsSpace(c)) {
            items.push_back({Item::Space, i, i + 1, s.advance[i]});
            ++i;
        } else {
            std::size_t j = i + 1;
            if (!TextLayout::IsIdeograph(c))
                while (j < text.size() && !IsSpace(text[j]) && !IsNewline(text[j]) &&
                       (!TextLayout::IsIdeograph(text[j]) || !s.clusterStart[j]))
                    ++j;
            else
                while (j < text.size() && !s.clusterStart[j]) ++j;
            int w = 0;
            for (std::size_t k = i; k < j; ++k) w += s.advance[k];
            items.push_back({Item::Word, i, j, w});
            i = j;
        }
    }
    return items;
}

// Phase 4: items onto lines, breaking at the box width when wrapping.
std::vector<PendingLine> BreakLines(std::u32string_view text, const std::vector<Item>& items,
                                    const Shaping& s, const TextLayoutSettings& set) {
    const float boxW = (set.box.x + 0.5f) * kUnit;
    auto fits = [&](int width) { return static_cast<float>(width) <= boxW; };
    std::vector<PendingLine> lines(1);
    auto newLine = [&](std::size_t at) { lines.push_back({at, at, 0, 0}); };
    auto put = [&](std::size_t k) {
        PendingLine& l = lines.back();
        if (l.begin == l.end) l.begin = k;
        l.end = k + 1;
        l.width += s.advance[k];
        l.trailingSpaces = IsSpace(text[k]) ? l.trailingSpaces + s.advance[k] : 0;
    };
    bool wrapped = false;  // the current line began at a wrap (its leading spaces are dropped)
    for (const Item& it : items) {
        PendingLine& l = lines.back();
        const bool empty = l.begin == l.end;
        if (it.kind == Item::Newline) {
            newLine(it.end);
            wrapped = false;
            continue;
        }
        if (it.kind == Item::Space) {
            if (empty && wrapped) continue;
            put(it.begin);
            continue;
        }
        if (set.wrap && !empty && !fits(l.width + it.width)) {
            newLine(it.begin);
            wrapped = true;
        }
        if (set.wrap && !fits(it.width)) {
            // Longer than a whole line: split between clusters.
            for (std::size_t k = it.begin; k < it.end;) {
                std::size_t e = k + 1;
                while (e < it.end && !CanSplitBefore(text, s, e)) ++e;
                int w = 0;
                for (std::size_t n = k; n < e; ++n) w += s.advance[n];
                PendingLine& cur = lines.back();
                if (cur.begin != cur.end && !fits(cur.width + w)) {
                    newLine(k);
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

// Phase 5: the lines that fit the height, aligned in the box, their glyphs on the baselines.
void Place(Font& font, const Shaping& s, const std::vector<PendingLine>& pending,
           const TextLayoutSettings& set, TextLayout& out) {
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

    std::vector<std::size_t> order;  // a line's glyphs, left to right
    for (std::size_t li = 0; li < keep; ++li) {
        const PendingLine& p = pending[li];
        TextLayout::Line line;
        line.first = static_cast<int>(out.glyphs.size());
        line.begin = static_cast<int>(p.begin);
        line.end = static_cast<int>(p.end);
        line.width = ToPixels(p.width - p.trailingSpaces);
        float slack = set.box.x - static_cast<float>(line.width);
        line.x = col == 0 ? 0 : col == 1 ? RoundToInt(slack * 0.5f) : RoundToInt(slack);
        line.baseline = firstBaseline - static_cast<int>(li) * lineHeight;

        // Glyphs are in text order, so a line's glyphs are those of its clusters; a
        // right-to-left stretch goes back to the order it is drawn in.
        auto byCluster = [](const ShapedGlyph& g, std::size_t c) {
            return static_cast<std::size_t>(g.cluster) < c;
        };
        const auto g0 = static_cast<std::size_t>(
            std::lower_bound(s.glyphs.begin(), s.glyphs.end(), p.begin, byCluster) -
            s.glyphs.begin());
        const auto g1 = static_cast<std::size_t>(
            std::lower_bound(s.glyphs.begin(), s.glyphs.end(), p.end, byCluster) -
            s.glyphs.begin());
        order.clear();
        for (std::size_t k = g0; k < g1;) {
            std::size_t e = k + 1;
            if (!s.glyphs[k].backward) {
                order.push_back(k);
            } else {
                while (e < g1 && s.glyphs[e].backward) ++e;
                for (std::size_t m = e; m-- > k;) order.push_back(m);
            }
            k = e;
        }
        int pen = 0;
        for (std::size_t k : order) {
            const ShapedGlyph& g = s.glyphs[k];
            out.glyphs.push_back({g.glyph, g.face, g.cluster, line.x + ToPixels(pen + g.dx),
                                  line.baseline + ToPixels(g.dy), ToPixels(g.advance)});
            pen += g.advance;
        }
        line.count = static_cast<int>(out.glyphs.size()) - line.first;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    }
}

}  // namespace

bool TextLayout::IsCombining(char32_t c) {
    return Attaches(hb_unicode_funcs_get_default(), c);
}

bool TextLayout::IsIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x30FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

void TextLayout::DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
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
    const Shaping s = Shape(font, text, out.pixelSize, set.style);
    out.missingGlyphs = s.missingGlyphs;
    Place(font, s, BreakLines(text, SplitItems(text, s), s, set), set, out);
    return out;
}

}  // namespace tg
