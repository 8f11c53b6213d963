#include <gtest/gtest.h>

#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiRenderer.h"

namespace tg {
namespace {

// The advance of a string shaped whole in one face by HarfBuzz, in 1/64 pixel; `feature` as
// hb_feature_from_string reads it ("-kern" turns kerning off).
int ShapedAdvance(FontFace& face, const std::string& utf8, const char* feature = "") {
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, utf8.c_str(), -1, 0, -1);
    hb_buffer_guess_segment_properties(buf);
    hb_feature_t f;
    const bool hasFeature = *feature && hb_feature_from_string(feature, -1, &f);
    hb_shape(face.hb(), buf, hasFeature ? &f : nullptr, hasFeature ? 1 : 0);
    unsigned count = 0;
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    int sum = 0;
    for (unsigned i = 0; i < count; ++i) sum += pos[i].x_advance;
    hb_buffer_destroy(buf);
    return sum;
}

// Layout through a real font, checked against HarfBuzz's own shaping of the same strings.
class TextLayoutTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        font = FontLibrary::Get("Fonts/Roboto-Regular_0");
        face = font->Face(0, kSize);
        ASSERT_NE(face, nullptr) << "Roboto (fonts-roboto) is needed for these tests";
    }
    TextLayout Lay(const std::string& text, Vec2 box, TextAnchor a = TextAnchor::UpperLeft,
                   bool wrap = true, bool truncate = false) {
        TextLayoutSettings s;
        s.pixelSize = kSize;
        s.alignment = a;
        s.box = box;
        s.wrap = wrap;
        s.truncate = truncate;
        return TextLayout::Build(*font, TextLayout::DecodeUtf8(text), s);
    }
    // The text of a line, without its trailing spaces.
    static std::string LineText(const std::string& text, const TextLayout::Line& line) {
        std::string s;
        const std::u32string cps = TextLayout::DecodeUtf8(text);
        for (int i = line.begin; i < line.end; ++i)
            s += TextLayout::EncodeUtf8(cps[static_cast<std::size_t>(i)]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    // Whole pixels, as HarfBuzz measures the string.
    int Measure(const std::string& s) const {
        return static_cast<int>(std::lround(ShapedAdvance(*face, s) / 64.0));
    }

    static constexpr int kSize = 24;
    std::shared_ptr<Font> font;
    FontFace* face = nullptr;
};

TEST_F(TextLayoutTest, LongTextWrapsInsideItsBoxGreedily) {
    const std::string text =
        "Merge two buildings of the same tier to raise a taller one, and keep going until the "
        "landmark of the country stands on the island.";
    const float width = 300;
    TextLayout l = Lay(text, {width, 1000});
    ASSERT_GT(l.lines.size(), 2u);
    std::string joined;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        std::string line = LineText(text, l.lines[i]);
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ');
        // Inside the box, and as HarfBuzz measures the same line (kerning and all).
        EXPECT_LE(l.lines[i].width, width) << line;
        EXPECT_NEAR(l.lines[i].width, Measure(line), 1) << line;
        // Greedy: the next word would not have fitted on this line.
        if (i + 1 < l.lines.size()) {
            std::string next = LineText(text, l.lines[i + 1]);
            std::string firstWord = next.substr(0, next.find(' '));
            EXPECT_GT(Measure(line + " " + firstWord), width) << line << " | " << firstWord;
        }
        joined += (i ? " " : "") + line;
    }
    EXPECT_EQ(joined, text);  // no word lost, none split
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesAndBlock) {
    const Vec2 box{400, 200};
    const int ascent = font->Ascent(kSize), descent = font->Descent(kSize);
    const int w = Measure("Hello");
    struct Case {
        TextAnchor anchor;
        int x;         // expected left edge
        int baseline;  // expected baseline
    };
    const int blockH = ascent - descent;
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 200 - ascent},
        {TextAnchor::UpperCenter, (400 - w + 1) / 2, 200 - ascent},
        {TextAnchor::UpperRight, 400 - w, 200 - ascent},
        {TextAnchor::MiddleLeft, 0, (200 + blockH + 1) / 2 - ascent},
        {TextAnchor::MiddleCenter, (400 - w + 1) / 2, (200 + blockH + 1) / 2 - ascent},
        {TextAnchor::LowerRight, 400 - w, blockH - ascent},
    };
    for (const Case& c : cases) {
        TextLayout l = Lay("Hello", box, c.anchor);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_NEAR(l.lines[0].x, c.x, 1) << static_cast<int>(c.anchor);
        EXPECT_NEAR(l.lines[0].baseline, c.baseline, 1) << static_cast<int>(c.anchor);
        EXPECT_EQ(l.glyphs.front().x, l.lines[0].x);
    }
    // Lines of a centred block are centred one by one.
    TextLayout two = Lay("Hi\nHello there", box, TextAnchor::MiddleCenter);
    ASSERT_EQ(two.lines.size(), 2u);
    for (const auto& line : two.lines) EXPECT_NEAR(line.x + line.width / 2.0, 200, 1);
    EXPECT_EQ(two.lines[0].baseline - two.lines[1].baseline, font->LineSkip(kSize));
}

TEST_F(TextLayoutTest, OverlongWordSplitsAndMarksStayOnTheirLetter) {
    TextLayout l = Lay("Antidisestablishmentarianism", {120, 1000});
    ASSERT_GT(l.lines.size(), 1u);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 120);
    // Thai has no spaces between words; a forced split falls between clusters, so no line
    // starts with a vowel or tone mark cut from its consonant.
    // Nor does a line end on a vowel written before its consonant (sara e, sara ai...), or
    // start on one written after it (sara a, sara aa, sara am).
    const std::u32string thai =
        TextLayout::DecodeUtf8("สวัสดีครับยินดีต้อนรับสู่เกาะของเราจะรวมเป็นอาคารใหม่");
    hb_unicode_funcs_t* uni = hb_unicode_funcs_get_default();
    for (float width = 60; width <= 200; width += 7) {
        TextLayout split = TextLayout::Build(
            *FontLibrary::Get(FontLibrary::kBuiltinFont), thai,
            TextLayoutSettings{kSize, 0, 1, TextAnchor::UpperLeft, true, false, {width, 1000}});
        ASSERT_GT(split.lines.size(), 1u);
        EXPECT_FALSE(split.missingGlyphs);
        for (const auto& line : split.lines) {
            const char32_t first = thai[static_cast<std::size_t>(line.begin)];
            const char32_t last = thai[static_cast<std::size_t>(line.end - 1)];
            const auto category = hb_unicode_general_category(uni, first);
            EXPECT_NE(category, HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK) << width;
            EXPECT_NE(category, HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK) << width;
            EXPECT_FALSE(first == 0x0E30 || first == 0x0E32 || first == 0x0E33) << width;
            EXPECT_FALSE(last >= 0x0E40 && last <= 0x0E44) << width;
            EXPECT_EQ(split.glyphs[static_cast<std::size_t>(line.first)].cluster, line.begin);
            EXPECT_LE(line.width, width);
        }
        EXPECT_EQ(split.lines.back().end, static_cast<int>(thai.size()));  // nothing lost
    }
    // Without wrapping everything stays on one line, past the box.
    TextLayout wide = Lay("one two three four five", {50, 100}, TextAnchor::UpperLeft, false);
    EXPECT_EQ(wide.lines.size(), 1u);
    EXPECT_GT(wide.width, 50);
}

TEST_F(TextLayoutTest, LatinAdvanceIsHarfBuzzsWithKerning) {
    for (const char* text : {"AVATAR Today", "WAVE To Yoyo", "Tower LTA"}) {
        TextLayout l = Lay(text, {1000, 100});
        ASSERT_EQ(l.lines.size(), 1u) << text;
        const int kerned = ShapedAdvance(*face, text);
        EXPECT_EQ(l.width, std::lround(kerned / 64.0)) << text;
        // The pairs in these strings pull together: kerning is applied, not only measured.
        EXPECT_LT(kerned, ShapedAdvance(*face, text, "-kern") - 64) << text;
        // Each glyph stands where the advances before it put it.
        for (std::size_t i = 1; i < l.glyphs.size(); ++i)
            EXPECT_NEAR(l.glyphs[i].x, l.glyphs[i - 1].x + l.glyphs[i - 1].advance, 1) << text;
    }
}

TEST_F(TextLayoutTest, MixedScriptsFallBackPerRun) {
    auto builtin = FontLibrary::Get(FontLibrary::kBuiltinFont);
    const std::u32string cps = TextLayout::DecodeUtf8("Score 점수 คะแนน");
    TextLayout l = TextLayout::Build(
        *builtin, cps,
        TextLayoutSettings{kSize, 0, 1, TextAnchor::UpperLeft, false, false, {1000, 100}});
    EXPECT_FALSE(l.missingGlyphs);
    // The face file that draws each script's letters.
    auto expectedFace = [](char32_t c) -> const char* {
        if (c >= 0x0E00 && c < 0x0E80) return "NotoSansThai";
        if (c >= 0xAC00 && c < 0xD7A4) return "CJK";
        if (c < 0x80 && c != U' ') return "Roboto";
        return nullptr;
    };
    std::set<int> faces;
    for (const auto& g : l.glyphs) {
        const char32_t c = cps[static_cast<std::size_t>(g.cluster)];
        ASSERT_GE(g.face, 0);
        EXPECT_NE(g.glyph, 0u) << std::hex << static_cast<unsigned>(c);
        FontFace* f = builtin->Face(g.face, kSize);
        ASSERT_NE(f, nullptr);
        if (const char* want = expectedFace(c)) {
            faces.insert(g.face);
            EXPECT_NE(builtin->faces()[static_cast<std::size_t>(g.face)].file.find(want),
                      std::string::npos)
                << std::hex << static_cast<unsigned>(c);
        }
        // Latin and Hangul letters are their faces' own glyphs for the characters.
        if (c < 0x0E00 || c >= 0xAC00) {
            EXPECT_EQ(g.glyph, f->GlyphIndex(c));
        }
    }
    EXPECT_EQ(faces.size(), 3u);
    // One line, glyphs left to right across the runs.
    for (std::size_t i = 1; i < l.glyphs.size(); ++i)
        EXPECT_GE(l.glyphs[i].x + 1, l.glyphs[i - 1].x);
}

TEST_F(TextLayoutTest, RightToLeftRunReadsFromTheRightInsideALeftToRightLine) {
    auto builtin = FontLibrary::Get(FontLibrary::kBuiltinFont);
    // (One word: runs themselves are not reordered, there is no bidirectional reordering.)
    const std::u32string cps = TextLayout::DecodeUtf8("Go שלום");
    TextLayout l = TextLayout::Build(
        *builtin, cps,
        TextLayoutSettings{kSize, 0, 1, TextAnchor::UpperLeft, false, false, {1000, 100}});
    if (l.missingGlyphs) GTEST_SKIP() << "no Hebrew face installed (fonts-dejavu-core)";
    // x of the glyph of each code point.
    std::vector<int> x(cps.size(), -1);
    for (const auto& g : l.glyphs) x[static_cast<std::size_t>(g.cluster)] = g.x;
    EXPECT_LT(x[0], x[1]);                                                   // "Go" left to right
    for (std::size_t i = 3; i + 1 < 7; ++i) EXPECT_GT(x[i], x[i + 1]) << i;  // the Hebrew word
    EXPECT_GT(x[6], x[1]);                                                   // after "Go "
}

TEST_F(TextLayoutTest, CharacterNoFontHasDrawsAReplacementGlyph) {
    const std::string text = "A" + TextLayout::EncodeUtf8(0x10FFFD) + "B";
    TextLayout l = Lay(text, {1000, 100});
    EXPECT_TRUE(l.missingGlyphs);
    ASSERT_EQ(l.glyphs.size(), 3u);
    const auto& missing = l.glyphs[1];
    EXPECT_EQ(missing.cluster, 1);
    EXPECT_GT(missing.advance, 0);
    EXPECT_GT(l.glyphs[2].x, missing.x);
    const GlyphAtlas::Entry* e = GlyphAtlas::Get(font->Face(missing.face, kSize), missing.glyph);
    ASSERT_NE(e, nullptr);
    EXPECT_GE(e->page, 0) << "the replacement glyph has ink";
    // Drawn as a label too: one quad per glyph, the replacement included.
    GameObject* go = Box("Label", 0, 0, 300, 100);
    Text* t = go->AddComponent<Text>();
    t->SetFont("Fonts/Roboto-Regular_0");
    t->SetText(text);
    EXPECT_EQ(UiRenderer::BuildDrawList().vertices().size(), 3u * 4u);
}

// Where a glyph of a layout puts strong ink, in the layout's pixels (y up).
std::set<std::pair<int, int>> Ink(Font& font, const TextLayout& l,
                                  const TextLayout::PlacedGlyph& g) {
    std::set<std::pair<int, int>> ink;
    const GlyphAtlas::Entry* e = GlyphAtlas::Get(font.Face(g.face, l.pixelSize), g.glyph);
    if (!e || e->page < 0) return ink;
    const auto& px = GlyphAtlas::PagePixels(e->page);
    const int x0 = static_cast<int>(e->uv.x * GlyphAtlas::kPageSize + 0.5f);
    const int y0 = static_cast<int>(e->uv.y * GlyphAtlas::kPageSize + 0.5f);
    for (int y = 0; y < e->height; ++y)
        for (int x = 0; x < e->width; ++x)
            if (px[static_cast<std::size_t>(y0 + y) * GlyphAtlas::kPageSize +
                   static_cast<std::size_t>(x0 + x)] > 128)
                ink.insert({g.x + e->left + x, g.y + e->top - y});
    return ink;
}

// The lowest and highest row and the leftmost and rightmost column of some ink.
std::array<int, 4> Bounds(const std::set<std::pair<int, int>>& ink) {
    std::array<int, 4> b{1 << 20, -(1 << 20), 1 << 20, -(1 << 20)};
    for (auto [x, y] : ink)
        b = {std::min(b[0], y), std::max(b[1], y), std::min(b[2], x), std::max(b[3], x)};
    return b;
}

// Thai vowels and tone marks sit where HarfBuzz puts them: a tone mark above an upper vowel (or
// the ring of sara am) stacks over it, and no mark touches a tall consonant's tail or another
// glyph of its cluster.
TEST_F(TextLayoutTest, ThaiMarksStackAndClearTallConsonants) {
    const struct {
        const char* text;
        bool stacks;  // a cluster with one mark wholly above another, above the baseline
    } cases[] = {
        {"ที่", true},   // mai ek over sara ii
        {"ตั้ง", true},  // mai tho over mai han-akat
        {"น้ำ", true},  // mai tho over the ring of sara am
        {"กลับไปที่กระดาน", true},
        {"ปี่", true},      // po pla's tail: the marks move aside
        {"ฝั่ง", true},     // fo fa
        {"ฟ้า", false},    // fo fan with a tone mark alone
        {"ญี่ปุ่น", true},    // yo ying and po pla, marks above and below
        {"กตัญญู", false},  // yo ying's foot and sara uu
        {"ไม่", false},
    };
    for (const char* path : {"Fonts/NotoSansThai-Regular", "Fonts/NotoSansThai-Bold"}) {
        auto thai = FontLibrary::Get(path);
        for (const auto& c : cases) {
            const std::string where = std::string(path) + " " + c.text;
            TextLayout l = TextLayout::Build(
                *thai, TextLayout::DecodeUtf8(c.text),
                TextLayoutSettings{32, 0, 1, TextAnchor::UpperLeft, false, false, {1000, 100}});
            ASSERT_EQ(l.lines.size(), 1u) << where;
            EXPECT_FALSE(l.missingGlyphs) << where;
            const int baseline = l.lines[0].baseline;
            bool stacked = false;
            for (std::size_t a = 0; a < l.glyphs.size(); ++a)
                for (std::size_t b = a + 1; b < l.glyphs.size(); ++b) {
                    if (l.glyphs[a].cluster != l.glyphs[b].cluster) continue;
                    const auto inkA = Ink(*thai, l, l.glyphs[a]);
                    const auto inkB = Ink(*thai, l, l.glyphs[b]);
                    ASSERT_FALSE(inkA.empty() || inkB.empty()) << where;
                    int shared = 0;
                    for (const auto& p : inkA) shared += inkB.count(p) > 0 ? 1 : 0;
                    EXPECT_EQ(shared, 0) << where << ": glyphs " << a << " and " << b;
                    const auto ba = Bounds(inkA), bb = Bounds(inkB);
                    const bool sameColumns = ba[2] <= bb[3] && bb[2] <= ba[3];
                    const bool oneAbove = ba[0] > bb[1] || bb[0] > ba[1];
                    const bool marks =
                        ba[0] > baseline + l.pixelSize / 4 && bb[0] > baseline + l.pixelSize / 4;
                    if (sameColumns && oneAbove && marks) stacked = true;
                }
            EXPECT_EQ(stacked, c.stacks) << where;
        }
    }
}

TEST_F(TextLayoutTest, TruncationDropsLinesBelowTheBox) {
    const std::string text = "one\ntwo\nthree\nfour";
    const int skip = font->LineSkip(kSize);
    const float twoLines = static_cast<float>(font->Ascent(kSize) - font->Descent(kSize) + skip);
    TextLayout cut = Lay(text, {400, twoLines + 1}, TextAnchor::UpperLeft, true, true);
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_TRUE(cut.truncated);
    EXPECT_FALSE(cut.Fits({400, twoLines + 1}));
    TextLayout all = Lay(text, {400, twoLines + 1}, TextAnchor::UpperLeft, true, false);
    EXPECT_EQ(all.lines.size(), 4u);
    // A box too low for even one line still shows the first.
    EXPECT_EQ(Lay(text, {400, 5}, TextAnchor::UpperLeft, true, true).lines.size(), 1u);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    GameObject* go = Box("Label", 0, 0, 300, 60);
    Text* t = go->AddComponent<Text>();
    t->SetFont("Fonts/Roboto-Regular_0");
    t->SetText("Congratulations, landmark built!");
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextSizes(8, 80);
    int used = t->fontSizeUsed();
    EXPECT_LT(used, 80);
    EXPECT_GT(used, 8);
    auto fitsAt = [&](int size) {
        TextLayoutSettings s{size, 0, 1, TextAnchor::UpperLeft, true, false, {300, 60}};
        return TextLayout::Build(*font, TextLayout::DecodeUtf8(t->text()), s).Fits({300, 60});
    };
    EXPECT_TRUE(fitsAt(used));
    EXPECT_FALSE(fitsAt(used + 1));
    // A wider box lets it grow.
    go->rectTransform()->SetSizeDelta({700, 60});
    EXPECT_GT(t->fontSizeUsed(), used);
}

TEST_F(TextLayoutTest, TextFollowsTheScreenScale) {
    GameObject* go = Box("Label", 0, 0, 300, 100);
    Text* t = go->AddComponent<Text>();
    t->SetFont("Fonts/Roboto-Regular_0");
    t->SetFontSize(30);
    t->SetText("Score");
    EXPECT_EQ(t->Layout().pixelSize, 30);
    float unitsWide = t->preferredWidth();
    Screen::SetSize(1500, 2668);
    EXPECT_EQ(t->Layout().pixelSize, 60);  // rasterised at the real size, not stretched
    EXPECT_NEAR(t->preferredWidth(), unitsWide, 2);
    // A new string is laid out anew.
    EXPECT_EQ(t->Layout().glyphs.size(), 5u);
    t->SetText("Scores");
    EXPECT_EQ(t->Layout().glyphs.size(), 6u);
}

}  // namespace
}  // namespace tg
