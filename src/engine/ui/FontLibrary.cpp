#include "engine/ui/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"

namespace tg {
namespace {

// A face as fontconfig knows it: the family and style the font file names, and the language
// whose script it is there for (empty for Latin and symbols). Faces are asked for by these,
// never by a path, so any layout of the system's fonts serves.
struct FaceQuery {
    const char* family;
    const char* style;
    const char* lang = "";
};

const std::map<std::string, FaceQuery, std::less<>>& Table() {
    static const std::map<std::string, FaceQuery, std::less<>> table = {
        {"Fonts/Roboto-Thin_0", {"Roboto", "Thin"}},
        {"Fonts/Roboto-Regular_0", {"Roboto", "Regular"}},
        {"Fonts/NanumSquareL", {"NanumSquare", "Light", "ko"}},
        {"Fonts/NanumSquareR", {"NanumSquare", "Regular", "ko"}},
        {"Fonts/NotoSansThai-Regular", {"Noto Sans Thai", "Regular", "th"}},
        {"Fonts/NotoSansThai-Bold", {"Noto Sans Thai", "Bold", "th"}},
        {std::string(FontLibrary::kIconFont), {"Material Icons", "Regular"}},
    };
    return table;
}

// The CJK collection's member with these ideographs, and its language.
FaceQuery CjkFace(HanForms han, bool bold) {
    const char* style = bold ? "Bold" : "Regular";
    switch (han) {
        case HanForms::Japanese:
            return {"Noto Sans CJK JP", style, "ja"};
        case HanForms::SimplifiedChinese:
            return {"Noto Sans CJK SC", style, "zh-cn"};
        default:
            return {"Noto Sans CJK KR", style, "ko"};
    }
}

// The built-in font, face by face: an Arial-like sans for Latin, Greek and Cyrillic, wider
// Latin and symbol coverage, Thai, then Hangul and CJK, each in one weight.
std::vector<FaceQuery> BuiltinFaces(FontWeight weight, HanForms han) {
    const bool bold = weight == FontWeight::Bold;
    const char* style = bold ? "Bold" : "Regular";
    return {{"Roboto", style},
            {"Noto Sans", style},
            {"DejaVu Sans", bold ? "Bold" : "Book"},
            {"Noto Sans Thai", style, "th"},
            CjkFace(han, bold),
            {"NanumSquare", style, "ko"}};
}

// The Han forms of a built-in font path; none for any other path.
std::optional<HanForms> BuiltinHanForms(std::string_view path) {
    if (path == FontLibrary::kBuiltinFont) return HanForms::Korean;
    if (path == FontLibrary::kBuiltinJapaneseFont) return HanForms::Japanese;
    if (path == FontLibrary::kBuiltinChineseFont) return HanForms::SimplifiedChinese;
    return std::nullopt;
}

struct State {
    FT_Library freetype = nullptr;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    // Looked up by a view of the file name (std::less<>): text drawn each frame copies no name.
    // Null for a face that failed to open, so it is tried once.
    std::map<std::tuple<std::string, int, int, int>, std::unique_ptr<FontFace>, std::less<>> faces;
    std::set<std::string> reported;  // paths and files already logged
    std::map<std::pair<FontWeight, HanForms>, std::vector<FontFaceFile>> fallbacks;
    // The system's fonts as fontconfig lists them, read at the first face asked for.
    FcConfig* fonts_config = nullptr;
    ~State() {
        faces.clear();
        if (freetype) FT_Done_FreeType(freetype);
        if (fonts_config) FcConfigDestroy(fonts_config);
    }
};

State& S() {
    static State s;
    return s;
}

void ReportOnce(const std::string& key, const std::string& message) {
    if (S().reported.insert(key).second) Debug::LogWarning(message);
}

bool EnsureFreeType() {
    if (S().freetype) return true;
    if (FT_Init_FreeType(&S().freetype) != 0) {
        S().freetype = nullptr;
        ReportOnce("#freetype", "Text cannot be drawn: FreeType did not start");
        return false;
    }
    return true;
}

// A font shipped in the resource folders.
std::optional<std::string> ResourceFile(std::string_view path) {
    auto file = Resources::Resolve(path, {".ttf", ".otf"});
    if (file) return file->string();
    return std::nullopt;
}

FcConfig* FontConfig() {
    if (!S().fonts_config) S().fonts_config = FcInitLoadConfigAndFonts();
    return S().fonts_config;
}

bool HasString(FcPattern* font, const char* object, const char* wanted) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, object, i, &value) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(wanted)) == 0) return true;
    return false;
}

// A font's file and face index, unless it is a web font: those hold the same faces packed
// for browsers, and the plain file beside them is the one to draw with.
std::optional<FontFaceFile> FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    const std::string path(reinterpret_cast<const char*>(file));
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext == ".woff" || ext == ".woff2") return std::nullopt;
    return FontFaceFile{path, index};
}

// The fonts fontconfig offers for a pattern, best first; the caller destroys the set.
FcFontSet* Sorted(FcPattern* pattern) {
    FcConfig* config = FontConfig();
    if (!config) return nullptr;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return FcFontSort(config, pattern, FcFalse, nullptr, &result);
}

// The face of exactly this family and style, or nullopt when the machine has none (fontconfig
// always offers something; only the face asked for counts here).
std::optional<FontFaceFile> FindFace(const FaceQuery& q) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(q.family));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(q.style));
    if (*q.lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(q.lang));
    std::optional<FontFaceFile> found;
    if (FcFontSet* set = Sorted(pattern)) {
        for (int i = 0; i < set->nfont && !found; ++i)
            if (HasString(set->fonts[i], FC_FAMILY, q.family) &&
                HasString(set->fonts[i], FC_STYLE, q.style))
                found = FileOf(set->fonts[i]);
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return found;
}

// The best face fontconfig has for a language's script in a weight, whatever its family.
std::optional<FontFaceFile> AnyFaceFor(const char* lang, FontWeight weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    std::optional<FontFaceFile> found;
    if (FcFontSet* set = Sorted(pattern)) {
        for (int i = 0; i < set->nfont && !found; ++i) {
            FcLangSet* langs = nullptr;
            if (FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &langs) == FcResultMatch &&
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) !=
                    FcLangDifferentLang)
                found = FileOf(set->fonts[i]);
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return found;
}

// The weight of a face by its style name ("Bold", "ExtraBold", "Black"...).
FontWeight WeightOf(const FontFaceFile& face) {
    FontFace* f = FontLibrary::OpenFace(face, 16, 0);
    const char* style = f ? f->styleName() : nullptr;
    if (!style) return FontWeight::Regular;
    const std::string_view s(style);
    const bool bold =
        s.find("Bold") != s.npos || s.find("Black") != s.npos || s.find("Heavy") != s.npos;
    return bold ? FontWeight::Bold : FontWeight::Regular;
}

}  // namespace

const std::vector<FontFaceFile>& FontLibrary::FallbackChain(FontWeight weight, HanForms han) {
    auto [it, added] = S().fallbacks.try_emplace({weight, han});
    std::vector<FontFaceFile>& chain = it->second;
    if (!added) return chain;
    std::vector<FaceQuery> wanted = BuiltinFaces(weight, han);
    if (weight != FontWeight::Regular)
        for (const FaceQuery& q : BuiltinFaces(FontWeight::Regular, han)) wanted.push_back(q);
    std::set<std::string> langsCovered, langsMissed;
    auto add = [&](const FontFaceFile& face) {
        if (std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
    };
    for (const FaceQuery& q : wanted) {
        if (auto face = FindFace(q)) {
            add(*face);
            if (*q.lang) langsCovered.insert(q.lang);
        } else if (*q.lang) {
            langsMissed.insert(q.lang);
        }
    }
    // A script none of its faces are here for is drawn with whatever this machine has for it.
    for (const std::string& lang : langsMissed) {
        if (langsCovered.count(lang)) continue;
        if (auto face = AnyFaceFor(lang.c_str(), weight)) {
            ReportOnce("#lang:" + lang, "No font made for '" + lang +
                                            "' text is installed; using " + face->file +
                                            " (fontconfig's choice)");
            add(*face);
        } else {
            ReportOnce("#lang:" + lang, "No font for '" + lang +
                                            "' text is installed: it will "
                                            "not show (install fonts-noto-core, fonts-noto-cjk)");
        }
    }
    if (chain.empty())
        ReportOnce("#builtin",
                   "No built-in font file found: text will not show (install fonts-roboto, "
                   "fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core)");
    return chain;
}

std::vector<FontFaceFile> FontLibrary::Resolve(std::string_view path) {
    std::vector<FontFaceFile> faces;
    const std::optional<HanForms> builtin = BuiltinHanForms(path);
    if (!builtin) {
        std::optional<FontFaceFile> own;
        if (std::optional<std::string> shipped = ResourceFile(path))
            own = FontFaceFile{*shipped, 0};
        auto known = Table().find(path);
        if (!own && known != Table().end()) own = FindFace(known->second);
        if (own) {
            faces.push_back(*own);
        } else {
            const std::string where = known == Table().end()
                                          ? "no such font"
                                          : std::string("fontconfig has no ") +
                                                known->second.family + " " + known->second.style;
            ReportOnce(std::string(path), "Font '" + std::string(path) + "' not found (" + where +
                                              "); using the built-in font");
        }
    }
    const FontWeight weight = faces.empty() ? FontWeight::Regular : WeightOf(faces.front());
    for (const FontFaceFile& f : FallbackChain(weight, builtin.value_or(HanForms::Korean)))
        if (faces.empty() || !(f == faces.front())) faces.push_back(f);
    return faces;
}

std::shared_ptr<Font> FontLibrary::Get(std::string_view path) {
    auto& fonts = S().fonts;
    auto it = fonts.find(path);
    if (it != fonts.end()) return it->second;
    auto font = std::make_shared<Font>(std::string(path), Resolve(path));
    fonts.emplace(std::string(path), font);
    return font;
}

FontFace* FontLibrary::OpenFace(const FontFaceFile& face, int pixelSize, int style) {
    if (pixelSize <= 0 || !EnsureFreeType()) return nullptr;
    const int index = face.index;
    auto& faces = S().faces;
    auto it = faces.find(std::make_tuple(std::string_view(face.file), index, pixelSize, style));
    if (it != faces.end()) return it->second.get();
    std::string error;
    std::unique_ptr<FontFace> f =
        FontFace::Open(S().freetype, face.file, index, pixelSize, style, error);
    if (!f)
        ReportOnce(face.file, "Font file could not be opened: " + face.file + " (" + error + ")");
    return faces.emplace(std::make_tuple(face.file, index, pixelSize, style), std::move(f))
        .first->second.get();
}

void FontLibrary::Clear() {
    State& s = S();
    GlyphAtlas::Clear();  // its glyphs belong to the faces closed here
    s.fonts.clear();
    s.faces.clear();
    s.reported.clear();
    s.fallbacks.clear();
    // The next face asked for reads the system's fonts afresh (tests point fontconfig
    // elsewhere).
    if (s.fonts_config) FcConfigDestroy(s.fonts_config);
    s.fonts_config = nullptr;
}

}  // namespace tg
