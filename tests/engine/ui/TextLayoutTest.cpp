#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFixture.h"

namespace tg {
namespace {

// Layout through a real font, checked against SDL2_ttf's own measure of the same strings.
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
    static std::string LineText(const TextLayout& l, const TextLayout::Line& line) {
        std::string s;
        for (int i = line.first; i < line.first + line.count; ++i)
            s += TextLayout::EncodeUtf8(l.glyphs[static_cast<std::size_t>(i)].codepoint);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    int Measure(const std::string& s) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(face, s.c_str(), &w, &h);
        return w;
    }

    static constexpr int kSize = 24;
    std::shared_ptr<Font> font;
    _TTF_Font* face = nullptr;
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
        std::string line = LineText(l, l.lines[i]);
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ');
        // Inside the box, and as SDL2_ttf measures the same line (kerning and all).
        EXPECT_LE(l.lines[i].width, width) << line;
        EXPECT_NEAR(l.lines[i].width, Measure(line), 2) << line;
        // Greedy: the next word would not have fitted on this line.
        if (i + 1 < l.lines.size()) {
            std::string next = LineText(l, l.lines[i + 1]);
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
    // Thai has no spaces between words; a forced split never starts a line with a mark.
    TextLayout thai = TextLayout::Build(
        *FontLibrary::Get(FontLibrary::kBuiltinFont),
        TextLayout::DecodeUtf8("สวัสดีครับยินดีต้อนรับสู่เกาะของเรา"),
        TextLayoutSettings{kSize, 0, 1, TextAnchor::UpperLeft, true, false, {90, 1000}});
    ASSERT_GT(thai.lines.size(), 1u);
    EXPECT_FALSE(thai.missingGlyphs);
    for (const auto& line : thai.lines) {
        EXPECT_FALSE(
            TextLayout::IsCombining(thai.glyphs[static_cast<std::size_t>(line.first)].codepoint));
        EXPECT_LE(line.width, 90);
    }
    // Without wrapping everything stays on one line, past the box.
    TextLayout wide = Lay("one two three four five", {50, 100}, TextAnchor::UpperLeft, false);
    EXPECT_EQ(wide.lines.size(), 1u);
    EXPECT_GT(wide.width, 50);
}

// A Thai tone mark climbs over an upper vowel (or the ring of sara am) on the same consonant,
// and stays on the consonant otherwise.
TEST_F(TextLayoutTest, ThaiToneMarksStackAboveUpperVowels) {
    auto thai = FontLibrary::Get("Fonts/NotoSansThai-Regular");
    const struct {
        const char* text;
        char32_t under;  // what the tone mark must clear; 0: it stays on the baseline
    } cases[] = {
        {"ที่", 0x0E35},  // mai ek over sara ii
        {"กลับไปที่กระดาน", 0x0E35},
        {"ตั้ง", 0x0E31},  // mai tho over mai han-akat
        {"น้ำ", 0x0E33},  // mai tho over the ring of sara am
        {"ไม่", 0},       // no vowel over mo ma
        {"ก่อน", 0},
    };
    for (const auto& c : cases) {
        TextLayout l = TextLayout::Build(
            *thai, TextLayout::DecodeUtf8(c.text),
            TextLayoutSettings{kSize, 0, 1, TextAnchor::UpperLeft, false, false, {1000, 100}});
        ASSERT_EQ(l.lines.size(), 1u) << c.text;
        EXPECT_FALSE(l.missingGlyphs) << c.text;
        const int baseline = l.lines[0].baseline;
        bool sawTone = false;
        for (const auto& g : l.glyphs) {
            if (g.codepoint < 0x0E48 || g.codepoint > 0x0E4C) {
                EXPECT_EQ(g.y, baseline) << c.text << ": only tone marks move";
                continue;
            }
            sawTone = true;
            if (!c.under) {
                EXPECT_EQ(g.y, baseline) << c.text;
                continue;
            }
            const int underTop = thai->GetGlyph(c.under, kSize).maxY;
            const int markBottom = g.y - baseline + thai->GetGlyph(g.codepoint, kSize).minY;
            EXPECT_GT(markBottom, underTop) << c.text << ": the tone mark clears the mark below";
        }
        EXPECT_TRUE(sawTone) << c.text;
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
