#include "engine/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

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

// Debian's font packages; a few install places each (hinted and unhinted Roboto differ).
const std::string kRoboto = "/usr/share/fonts/truetype/roboto/";
const std::string kNanum = "/usr/share/fonts/truetype/nanum/";
const std::string kNoto = "/usr/share/fonts/truetype/noto/";
const std::string kNotoCjk = "/usr/share/fonts/opentype/noto/";

std::vector<std::string> RobotoFiles(const std::string& name) {
    return {kRoboto + "unhinted/RobotoTTF/" + name, kRoboto + "hinted/" + name, kRoboto + name,
            kRoboto + "unhinted/" + name};
}

const std::map<std::string, std::vector<std::string>, std::less<>>& Table() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> table = {
        {"Fonts/Roboto-Thin_0", RobotoFiles("Roboto-Thin.ttf")},
        {"Fonts/Roboto-Regular_0", RobotoFiles("Roboto-Regular.ttf")},
        {"Fonts/NanumSquareL", {kNanum + "NanumSquareL.ttf"}},
        {"Fonts/NanumSquareR", {kNanum + "NanumSquareR.ttf"}},
        {"Fonts/NotoSansThai-Regular", {kNoto + "NotoSansThai-Regular.ttf"}},
        {"Fonts/NotoSansThai-Bold", {kNoto + "NotoSansThai-Bold.ttf"}},
        {std::string(FontLibrary::kIconFont),
         {"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"}},
    };
    return table;
}

// A fallback face: a file, and for a collection the family name of the member to use.
struct Candidate {
    Candidate(std::string f, std::string fam = {}) : file(std::move(f)), family(std::move(fam)) {}
    std::string file;
    std::string family;
};

// The family name of the CJK collection's member with these ideographs.
std::string CjkFamily(HanForms han) {
    switch (han) {
        case HanForms::Japanese:
            return "Noto Sans CJK JP";
        case HanForms::SimplifiedChinese:
            return "Noto Sans CJK SC";
        default:
            return "Noto Sans CJK KR";
    }
}

// The built-in font, face by face: an Arial-like sans for Latin, Greek and Cyrillic, wider
// Latin and symbol coverage, Thai, then Hangul and CJK, each in one weight.
std::vector<Candidate> BuiltinCandidates(FontWeight weight, HanForms han) {
    const bool bold = weight == FontWeight::Bold;
    std::vector<Candidate> c;
    for (auto& f : RobotoFiles(bold ? "Roboto-Bold.ttf" : "Roboto-Regular.ttf")) c.push_back({f});
    c.push_back({kNoto + (bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf")});
    c.push_back({"/usr/share/fonts/truetype/dejavu/" +
                 std::string(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")});
    c.push_back({kNoto + (bold ? "NotoSansThai-Bold.ttf" : "NotoSansThai-Regular.ttf")});
    c.push_back(
        {kNotoCjk + (bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc"), CjkFamily(han)});
    if (!bold) c.push_back({kNotoCjk + "NotoSansCJK-Regular.otf"});
    c.push_back({kNanum + (bold ? "NanumSquareB.ttf" : "NanumSquareR.ttf")});
    return c;
}

// The Han forms of a built-in font path; none for any other path.
std::optional<HanForms> BuiltinHanForms(std::string_view path) {
    if (path == FontLibrary::kBuiltinFont) return HanForms::Korean;
    if (path == FontLibrary::kBuiltinJapaneseFont) return HanForms::Japanese;
    if (path == FontLibrary::kBuiltinChineseFont) return HanForms::SimplifiedChinese;
    return std::nullopt;
}

bool Exists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

struct State {
    FT_Library freetype = nullptr;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    // Looked up by a view of the file name (std::less<>): text drawn each frame copies no name.
    // Null for a face that failed to open, so it is tried once.
    std::map<std::tuple<std::string, int, int, int>, std::unique_ptr<FontFace>, std::less<>> faces;
    std::set<std::string> reported;  // paths and files already logged
    std::map<std::pair<FontWeight, HanForms>, std::vector<FontFaceFile>> fallbacks;
    std::map<std::pair<std::string, std::string>, int> members;  // (file, family): its index
    ~State() {
        faces.clear();
        if (freetype) FT_Done_FreeType(freetype);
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

// The member of a font file whose family name is `family` (the first when `family` is empty);
// the first member, logged once, when no member has that name.
int FaceIndexOf(const std::string& file, const std::string& family) {
    if (family.empty() || !EnsureFreeType()) return 0;
    auto [it, added] = S().members.try_emplace({file, family}, 0);
    if (!added) return it->second;
    std::string error;
    std::unique_ptr<FontFace> f = FontFace::Open(S().freetype, file, 0, 12, 0, error);
    const int count = f ? f->faceCount() : 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) f = FontFace::Open(S().freetype, file, i, 12, 0, error);
        const char* name = f ? f->familyName() : nullptr;
        if (name && family == name) return it->second = i;
    }
    ReportOnce(file + "#" + family, "Font file " + file + " has no face of the family '" + family +
                                        "'; using its first face");
    return 0;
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

std::vector<std::string> FontLibrary::Candidates(std::string_view path) {
    auto it = Table().find(path);
    return it == Table().end() ? std::vector<std::string>{} : it->second;
}

const std::vector<FontFaceFile>& FontLibrary::FallbackChain(FontWeight weight, HanForms han) {
    auto [it, added] = S().fallbacks.try_emplace({weight, han});
    std::vector<FontFaceFile>& chain = it->second;
    if (!added) return chain;
    std::vector<Candidate> candidates = BuiltinCandidates(weight, han);
    if (weight != FontWeight::Regular)
        for (Candidate& c : BuiltinCandidates(FontWeight::Regular, han))
            candidates.push_back(std::move(c));
    // One install of each file is enough (Roboto comes in several places).
    std::set<std::string> seen;
    for (const Candidate& c : candidates) {
        if (!Exists(c.file) ||
            !seen.insert(std::filesystem::path(c.file).filename().string()).second)
            continue;
        chain.push_back({c.file, 0, c.family});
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
        std::optional<std::string> own = ResourceFile(path);
        if (!own)
            for (const std::string& c : Candidates(path))
                if (Exists(c)) {
                    own = c;
                    break;
                }
        if (own) {
            faces.push_back({*own, 0, {}});
        } else {
            auto candidates = Candidates(path);
            std::string where =
                candidates.empty() ? "no such font" : "missing " + candidates.front();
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
    const int index = face.family.empty() ? face.index : FaceIndexOf(face.file, face.family);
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
    s.members.clear();
}

}  // namespace tg
