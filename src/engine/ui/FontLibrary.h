#pragma once
// FontLibrary: font resource paths ("Fonts/Roboto-Thin_0", the built-in "Arial.ttf") to font
// files, and the opened faces shared by every text.
//
// A path is looked up in the resource folders first (a .ttf/.otf shipped with the game wins),
// then asked of fontconfig by the family, style and language its table names, never by a file
// path. Every font carries the built-in fallback chain after its own face (Latin, Greek and
// Cyrillic, Thai, Hangul and CJK), so a glyph its face lacks is taken from the first fallback that
// has it; a bold face falls back to bold faces first, so digits inside bold Thai are not thin.
// Ideographs shared between Chinese, Japanese and Korean take the letterforms of one member of
// the CJK collection, asked for by its family name. A script whose faces are all missing gets
// the face fontconfig offers for its language (logged once); a path with no face logs once and
// uses the built-in font.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

class Font;
class FontFace;

// The weight of a face, as its fallbacks should match it.
enum class FontWeight { Regular, Bold };

// Whose letterforms the ideographs of the CJK collection take.
enum class HanForms { Korean, Japanese, SimplifiedChinese };

// One face of a font file (.ttc collections hold several): the member at `index`, as
// fontconfig's cache names it, so a collection is only read when a glyph is looked for in it.
struct FontFaceFile {
    std::string file;
    int index = 0;
    bool operator==(const FontFaceFile&) const = default;
};

class FontLibrary {
public:
    static constexpr std::string_view kBuiltinFont = "Arial.ttf";
    // The built-in font with Japanese or Simplified Chinese ideographs (the plain one has Korean).
    static constexpr std::string_view kBuiltinJapaneseFont = "Arial.ttf#ja";
    static constexpr std::string_view kBuiltinChineseFont = "Arial.ttf#zh-Hans";
    static constexpr std::string_view kIconFont = "Fonts/MaterialIcons-Regular";

    // The font for a resource path (cached; never null).
    static std::shared_ptr<Font> Get(std::string_view path);
    // The faces a path uses, own face first, then the fallbacks (only files that exist).
    static std::vector<FontFaceFile> Resolve(std::string_view path);
    // The fallback faces that exist on this machine, for a face of `weight` (a bold chain holds
    // the regular faces after the bold ones, so it draws everything the regular chain draws).
    static const std::vector<FontFaceFile>& FallbackChain(FontWeight weight = FontWeight::Regular,
                                                          HanForms han = HanForms::Korean);

    // A face opened at a pixel size and style (FontFace style bits); null (logged once per
    // file) when the file cannot be opened. Shared, owned here.
    static FontFace* OpenFace(const FontFaceFile& face, int pixelSize, int style);

    // Forgets every font and face (tests).
    static void Clear();
};

}  // namespace tg
