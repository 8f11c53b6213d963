#include <gtest/gtest.h>

#include <hb.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/TextLayout.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

class FontTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Starts from an empty library, so a font cached by an earlier test can't answer a lookup
        // in this one.
        FontLibrary::Clear();
    }
    void TearDown() override {
        FontLibrary::Clear();
        EngineFixture::TearDown();
    }
    // The file of the face that draws each code point of `utf8` in `font`.
    static std::vector<std::string> FaceFiles(Font& font, const std::string& utf8) {
        std::vector<std::string> files;
        for (char32_t c : TextLayout::DecodeUtf8(utf8)) {
            // A negative index means no face has the code point. It becomes an empty string, so
            // entry i still belongs to code point i, which the callers' indexing relies on.
            const int face = font.FaceFor(c, 24);
            files.push_back(face < 0 ? "" : font.faces()[static_cast<std::size_t>(face)].file);
        }
        return files;
    }
};

TEST_F(FontTest, GameFontPathsMapToInstalledFiles) {
    const std::pair<const char*, const char*> table[] = {
        {"Fonts/Roboto-Thin_0", "Roboto-Thin.ttf"},
        {"Fonts/Roboto-Regular_0", "Roboto-Regular.ttf"},
        {"Fonts/NanumSquareL", "NanumSquareL.ttf"},
        {"Fonts/NanumSquareR", "NanumSquareR.ttf"},
        {"Fonts/NotoSansThai-Regular", "NotoSansThai-Regular.ttf"},
        {"Fonts/NotoSansThai-Bold", "NotoSansThai-Bold.ttf"},
        {"Fonts/MaterialIcons-Regular", "MaterialIcons-Regular.ttf"},
    };
    for (auto [path, file] : table) {
        auto faces = FontLibrary::Resolve(path);
        ASSERT_FALSE(faces.empty()) << path;
        EXPECT_EQ(std::filesystem::path(faces.front().file).filename(), file) << path;
        // Its own face, then every fallback, none twice.
        for (const FontFaceFile& f : FontLibrary::FallbackChain())
            EXPECT_EQ(std::count(faces.begin(), faces.end(), f), 1) << path << " " << f.file;
        EXPECT_NE(FontLibrary::OpenFace(faces.front(), 20, 0), nullptr) << path;
    }
    EXPECT_FALSE(Debug::RecentContains("not found"));
}

TEST_F(FontTest, BuiltinFontShowsThaiKoreanAndCyrillic) {
    auto font = FontLibrary::Get(FontLibrary::kBuiltinFont);
    const std::pair<const char*, const char*> texts[] = {
        {"สวัสดีครับ ยินดีต้อนรับ", "NotoSansThai"},      // Thai, with marks above and below
        {"다음 단계로 이동하시겠습니까?", "CJK"},  // Hangul syllables
        {"Привет, мир! Ёжик", "Roboto"},           // Cyrillic
    };
    for (auto [text, faceName] : texts) {
        std::vector<std::string> files = FaceFiles(*font, text);
        std::u32string cps = TextLayout::DecodeUtf8(text);
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_FALSE(files[i].empty())
                << text << ": no face for U+" << std::hex << static_cast<unsigned>(cps[i]);
            // Letters (not spaces or punctuation) come from the face made for the script.
            if (cps[i] > 0x2000 || (cps[i] >= 0x400 && cps[i] < 0x500)) {
                EXPECT_NE(files[i].find(faceName), std::string::npos)
                    << text << " U+" << std::hex << static_cast<unsigned>(cps[i]);
            }
        }
    }
}

TEST_F(FontTest, FaceWithoutAGlyphFallsBackPerGlyph) {
    auto font = FontLibrary::Get("Fonts/Roboto-Thin_0");
    // Entries 0 and 1 must keep the thin face while entry 2 alone moves to another, so one missing
    // glyph doesn't switch the face of the whole text.
    std::vector<std::string> files = FaceFiles(*font, "Aa한");
    EXPECT_NE(files[0].find("Roboto-Thin"), std::string::npos);
    EXPECT_NE(files[1].find("Roboto-Thin"), std::string::npos);
    EXPECT_EQ(files[2].find("Roboto-Thin"), std::string::npos);
    EXPECT_FALSE(files[2].empty());
    // A code point nobody has is reported as missing, not drawn from a random face.
    EXPECT_FALSE(font->HasGlyph(0x10FFFD));
}

TEST_F(FontTest, MissingFontLogsOnceAndUsesTheBuiltinFont) {
    auto a = FontLibrary::Get("Fonts/NoSuchFont");
    // A second lookup of the same bad path, this time through Resolve, must add no further line to
    // the log.
    FontLibrary::Resolve("Fonts/NoSuchFont");
    int lines = 0;
    for (const std::string& l : Debug::RecentLines())
        if (l.find("Fonts/NoSuchFont") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(a->faces(), FontLibrary::FallbackChain());
    EXPECT_TRUE(a->HasGlyph(U'A'));
    EXPECT_EQ(FontLibrary::Get("Fonts/NoSuchFont"), a);  // cached
}

TEST_F(FontTest, AtlasPlacesGlyphBitmapsOnTheBaseline) {
    auto font = FontLibrary::Get("Fonts/Roboto-Regular_0");
    const int size = 40;
    FontFace* face = font->Face(0, size);
    ASSERT_NE(face, nullptr);
    for (char32_t c : {U'H', U'g', U'j', U'Å', U'.'}) {
        // Glyph indices belong to one face, so the character has to come from face 0, the one
        // opened above, before its index is used.
        ASSERT_EQ(font->FaceFor(c, size), 0);
        const unsigned glyph = face->GlyphIndex(c);
        const GlyphAtlas::Entry* e = GlyphAtlas::Get(face, glyph);
        ASSERT_NE(e, nullptr);
        ASSERT_GE(e->page, 0);
        // The bitmap (with one pixel of padding) covers the glyph's box as HarfBuzz measures it
        // when it shapes (y_bearing is the top, height runs down).
        hb_glyph_extents_t x;
        ASSERT_TRUE(hb_font_get_glyph_extents(face->hb(), glyph, &x));
        // The extents are in 1/64 pixel. The bitmap's top counts the padding row, hence the minus
        // 1: a y_bearing of 1856 is 29 pixels, so top should be about 30. The tolerance covers
        // rounding to whole pixels.
        EXPECT_NEAR(e->top - 1, x.y_bearing / 64.0, 1) << static_cast<char>(c);
        // With y pointing up, x.height is negative, so the sum is the glyph's bottom edge. A top
        // of 30 and a height of 31 put the padded bottom at -1; adding 1 takes the padding off and
        // lands on the baseline.
        EXPECT_NEAR(e->top - e->height + 1, (x.y_bearing + x.height) / 64.0, 1)
            << static_cast<char>(c);
        EXPECT_NEAR(e->left + 1, x.x_bearing / 64.0, 1) << static_cast<char>(c);
        // Ink sits inside the padding.
        const auto& px = GlyphAtlas::PagePixels(e->page);
        // uv is a fraction of the page. Adding 0.5 before the cast rounds to the nearest pixel;
        // plain truncation could turn 36.9999 into 36 and read one column off.
        int x0 = static_cast<int>(e->uv.x * GlyphAtlas::kPageSize + 0.5f);
        int y0 = static_cast<int>(e->uv.y * GlyphAtlas::kPageSize + 0.5f);
        int ink = 0, edge = 0;
        for (int y = 0; y < e->height; ++y)
            for (int x = 0; x < e->width; ++x) {
                std::uint8_t a = px[static_cast<std::size_t>(y0 + y) * GlyphAtlas::kPageSize +
                                    static_cast<std::size_t>(x0 + x)];
                // ink counts covered pixels, while edge sums the coverage on the border, so even
                // one faint border pixel makes it nonzero.
                ink += a > 0;
                if (x == 0 || y == 0 || x == e->width - 1 || y == e->height - 1) edge += a;
            }
        EXPECT_GT(ink, 0);
        EXPECT_EQ(edge, 0);
    }
    // A space has nothing to draw.
    EXPECT_EQ(GlyphAtlas::Get(face, face->GlyphIndex(U' '))->page, -1);
}

// The coverage of a code point as the atlas rasterises it from a font, placed on a square of
// `size` * 2 pixels with the pen at its left edge, on the baseline at mid height.
std::vector<std::uint8_t> GlyphPicture(Font& font, char32_t c, int size) {
    const int side = size * 2;
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(side * side), 0);
    FontFace* face = font.Face(font.FaceFor(c, size), size);
    const GlyphAtlas::Entry* e = face ? GlyphAtlas::Get(face, face->GlyphIndex(c)) : nullptr;
    // A glyph without ink has page -1 and gives the blank picture. Callers must check for ink
    // themselves, since two blank pictures compare as equal.
    if (!e || e->page < 0) return picture;
    const auto& px = GlyphAtlas::PagePixels(e->page);
    const int x0 = static_cast<int>(e->uv.x * GlyphAtlas::kPageSize + 0.5f);
    const int y0 = static_cast<int>(e->uv.y * GlyphAtlas::kPageSize + 0.5f);
    for (int y = 0; y < e->height; ++y)
        for (int x = 0; x < e->width; ++x) {
            // top is the height of the bitmap's first row above the baseline, which lies at
            // picture row `size`. With size 48 and top 36, bitmap row 0 lands on row 12, and
            // bitmap row 36 on row 48, just under the baseline.
            const int gx = e->left + x, gy = size - e->top + y;
            if (gx < 0 || gy < 0 || gx >= side || gy >= side) continue;
            picture[static_cast<std::size_t>(gy * side + gx)] =
                px[static_cast<std::size_t>(y0 + y) * GlyphAtlas::kPageSize +
                   static_cast<std::size_t>(x0 + x)];
        }
    return picture;
}

// Pixels whose coverage differs by more than a quarter between two pictures.
int DifferentPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    // Both vectors must have the same length, as pictures made with one size do, because b is read
    // at a's indices. The bytes are promoted to int, so a negative difference doesn't wrap.
    for (std::size_t i = 0; i < a.size(); ++i) n += std::abs(a[i] - b[i]) > 64;
    return n;
}

// A machine with only a few fonts: fontconfig pointed at a folder of its own for the test's life.
class FewFonts {
public:
    explicit FewFonts(const std::filesystem::path& dir, std::initializer_list<const char*> files) {
        std::filesystem::create_directories(dir / "fonts");
        for (const char* f : files)
            std::filesystem::create_symlink(f, dir / "fonts" / std::filesystem::path(f).filename());
        std::ofstream(dir / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (dir / "fonts").string()
            << "</dir><cachedir>" << (dir / "cache").string() << "</cachedir></fontconfig>\n";
        if (const char* old = std::getenv("FONTCONFIG_FILE")) _old = old;
        setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
        FontLibrary::Clear();
    }
    ~FewFonts() {
        if (_old)
            setenv("FONTCONFIG_FILE", _old->c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
        FontLibrary::Clear();
    }

private:
    std::optional<std::string> _old;
};

TEST_F(FontTest, AScriptWithoutItsFontsTakesWhatFontconfigHasAndSaysSoOnce) {
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    FewFonts few(TempDir(),
                 {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
                  "/usr/share/fonts/truetype/noto/NotoSerifThai-Regular.ttf"});
    auto font = FontLibrary::Get(FontLibrary::kBuiltinFont);
    FontLibrary::FallbackChain(FontWeight::Bold);  // another chain, the same missing scripts
    // Latin from the face asked for by name; Thai, its own face missing, from the only Thai face.
    const std::vector<std::string> files = FaceFiles(*font, "Aก");
    EXPECT_NE(files[0].find("Roboto-Regular.ttf"), std::string::npos) << files[0];
    EXPECT_NE(files[1].find("NotoSerifThai-Regular.ttf"), std::string::npos) << files[1];
    // Korean has nothing at all: its text is missing, not drawn from a face without it.
    EXPECT_FALSE(font->HasGlyph(U'한'));
    int thai = 0, korean = 0;
    for (const std::string& l : Debug::RecentLines()) {
        thai += l.find("'th' text") != std::string::npos;
        korean += l.find("'ko' text") != std::string::npos;
    }
    EXPECT_EQ(thai, 1);
    EXPECT_EQ(korean, 1);
}

// A font path asks fontconfig for its family and style: with the face gone, the path says so
// and draws with the built-in font; never another file of the same name elsewhere.
TEST_F(FontTest, AGameFontFontconfigLacksIsReportedAndDrawnWithTheBuiltinFont) {
    FewFonts few(TempDir(),
                 {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"});
    auto thin = FontLibrary::Get("Fonts/Roboto-Thin_0");
    EXPECT_TRUE(
        Debug::RecentContains("Font 'Fonts/Roboto-Thin_0' not found (fontconfig has no "
                              "Roboto Thin)"));
    ASSERT_FALSE(thin->faces().empty());
    EXPECT_NE(thin->faces().front().file.find("Roboto-Regular.ttf"), std::string::npos);
}

TEST_F(FontTest, IdeographsTakeTheLetterformsOfTheLanguage) {
    auto korean = FontLibrary::Get(FontLibrary::kBuiltinFont);
    auto japanese = FontLibrary::Get(FontLibrary::kBuiltinJapaneseFont);
    auto chinese = FontLibrary::Get(FontLibrary::kBuiltinChineseFont);
    const int size = 48;
    // One character drawn from two fonts. The raw pointers borrow from the three handles above,
    // which must outlive the table.
    struct Case {
        char32_t c;
        Font* a;
        Font* b;
        bool differ;
    };
    const Case cases[] = {
        {U'\u8ff0', japanese.get(), korean.get(), true},  // 述: the dot and the sweep
        {U'\u8ff0', chinese.get(), korean.get(), true},
        {U'\u9aa8', japanese.get(), chinese.get(), true},  // 骨: the turn of the inner stroke
        {U'\u5730', japanese.get(), korean.get(), false},  // 地 is one shape everywhere
        {U'\u5730', chinese.get(), korean.get(), false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> a = GlyphPicture(*c.a, c.c, size);
        std::vector<std::uint8_t> b = GlyphPicture(*c.b, c.c, size);
        // Without this, a character that drew nothing in either font could pass as having the same
        // shape.
        ASSERT_GT(std::count_if(a.begin(), a.end(), [](std::uint8_t v) { return v > 128; }), 50)
            << std::hex << static_cast<unsigned>(c.c) << ": nothing drawn";
        const int diff = DifferentPixels(a, b);
        if (c.differ)
            EXPECT_GT(diff, 20) << std::hex << static_cast<unsigned>(c.c) << " " << c.a->path();
        else
            EXPECT_EQ(diff, 0) << std::hex << static_cast<unsigned>(c.c) << " " << c.a->path();
    }
}

TEST_F(FontTest, IconsByName) {
    EXPECT_EQ(MaterialIcons::Codepoint("settings"), U'\xe8b8');
    EXPECT_EQ(MaterialIcons::Codepoint("close"), U'\xe5cd');
    EXPECT_FALSE(MaterialIcons::Codepoint("no_such_icon"));
    auto font = FontLibrary::Get(FontLibrary::kIconFont);
    for (const char* name : {"settings", "close", "star", "play_arrow", "volume_up"}) {
        auto cp = MaterialIcons::Codepoint(name);
        ASSERT_TRUE(cp) << name;
        // A higher index would mean that a fallback face had supplied the glyph.
        EXPECT_EQ(font->FaceFor(*cp, 48), 0) << name;  // the icon font's own glyph
    }
}

TEST(Utf8Test, DecodesAndRejectsBadSequences) {
    EXPECT_EQ(TextLayout::DecodeUtf8("aé한😀"), (std::u32string{U'a', 0xE9, 0xD55C, 0x1F600}));
    // The literal is split because b is a hex digit and would be read as part of the \xff escape.
    // The bad byte gives one U+FFFD, and decoding goes on with the next byte.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xff"
                                     "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}));
    // C0 AF would spell a slash in two bytes. Each of the two gives its own U+FFFD.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
    // Read as a normal three-byte sequence, this would be U+D800, half of a UTF-16 pair.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xed\xa0\x80"),
              (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));                              // surrogate
    EXPECT_EQ(TextLayout::DecodeUtf8("\xe2\x82"), (std::u32string{0xFFFD, 0xFFFD}));  // cut short
    EXPECT_EQ(TextLayout::DecodeUtf8("a\r\nb"), (std::u32string{U'a', U'\n', U'b'}));
    for (char32_t c : {U'a', char32_t{0xE9}, char32_t{0xD55C}, char32_t{0x1F600}})
        EXPECT_EQ(TextLayout::DecodeUtf8(TextLayout::EncodeUtf8(c)), std::u32string(1, c));

    // Decoding into a buffer that held a longer text leaves only the new one.
    std::u32string buffer = TextLayout::DecodeUtf8("a much longer text than the next");
    TextLayout::DecodeUtf8("a\xff", buffer);
    EXPECT_EQ(buffer, (std::u32string{U'a', 0xFFFD}));
}

}  // namespace
}  // namespace tg
