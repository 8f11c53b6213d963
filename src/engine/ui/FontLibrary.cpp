#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"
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

// The built-in font, face by face: an Arial-like sans for Latin, Greek and Cyrillic, wider
// Latin and symbol coverage, Thai, then Hangul and CJK (face 1 of the collection is Korean).
const std::vector<FontFaceFile>& BuiltinCandidates() {
    static const std::vector<FontFaceFile> chain = [] {
        std::vector<FontFaceFile> c;
        for (auto& f : RobotoFiles("Roboto-Regular.ttf")) c.push_back({f, 0});
        c.push_back({kNoto + "NotoSans-Regular.ttf", 0});
        c.push_back({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0});
        c.push_back({kNoto + "NotoSansThai-Regular.ttf", 0});
        c.push_back({kNotoCjk + "NotoSansCJK-Regular.ttc", 1});
        c.push_back({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.otf", 0});
        c.push_back({kNanum + "NanumSquareR.ttf", 0});
        return c;
    }();
    return chain;
}

bool Exists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

struct State {
    bool ttfReady = false;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    // Looked up by a view of the file name (std::less<>): text drawn each frame copies no name.
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*, std::less<>> faces;
    std::set<std::string> reported;  // paths and files already logged
    std::vector<FontFaceFile> fallback;
    bool fallbackReady = false;
    ~State() {
        for (auto& [key, f] : faces)
            if (f) TTF_CloseFont(f);
    }
};

State& S() {
    static State s;
    return s;
}

void ReportOnce(const std::string& key, const std::string& message) {
    if (S().reported.insert(key).second) Debug::LogWarning(message);
}

bool EnsureTtf() {
    if (S().ttfReady) return true;
    if (TTF_Init() != 0) {
        ReportOnce("#ttf", std::string("Text cannot be drawn: SDL2_ttf did not start (") +
                               TTF_GetError() + ")");
        return false;
    }
    S().ttfReady = true;
    return true;
}

// A font shipped in the resource folders.
std::optional<std::string> ResourceFile(std::string_view path) {
    auto file = Resources::Resolve(path, {".ttf", ".otf"});
    if (file) return file->string();
    return std::nullopt;
}

}  // namespace

std::vector<std::string> FontLibrary::Candidates(std::string_view path) {
    auto it = Table().find(path);
    return it == Table().end() ? std::vector<std::string>{} : it->second;
}

const std::vector<FontFaceFile>& FontLibrary::FallbackChain() {
    State& s = S();
    if (!s.fallbackReady) {
        s.fallbackReady = true;
        std::set<std::string> seen;
        bool haveRoboto = false;
        for (const FontFaceFile& f : BuiltinCandidates()) {
            bool isRoboto = f.file.find("/roboto/") != std::string::npos;
            if (isRoboto && haveRoboto) continue;  // one install of it is enough
            if (!Exists(f.file) || !seen.insert(f.file).second) continue;
            haveRoboto = haveRoboto || isRoboto;
            s.fallback.push_back(f);
        }
        if (s.fallback.empty())
            ReportOnce("#builtin",
                       "No built-in font file found: text will not show (install fonts-roboto, "
                       "fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core)");
    }
    return s.fallback;
}

std::vector<FontFaceFile> FontLibrary::Resolve(std::string_view path) {
    std::vector<FontFaceFile> faces;
    if (path != kBuiltinFont) {
        std::optional<std::string> own = ResourceFile(path);
        if (!own)
            for (const std::string& c : Candidates(path))
                if (Exists(c)) {
                    own = c;
                    break;
                }
        if (own) {
            faces.push_back({*own, 0});
        } else {
            auto candidates = Candidates(path);
            std::string where =
                candidates.empty() ? "no such font" : "missing " + candidates.front();
            ReportOnce(std::string(path), "Font '" + std::string(path) + "' not found (" + where +
                                              "); using the built-in font");
        }
    }
    for (const FontFaceFile& f : FallbackChain())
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

TTF_Font* FontLibrary::OpenFace(const FontFaceFile& face, int pixelSize, int style) {
    if (pixelSize <= 0 || !EnsureTtf()) return nullptr;
    auto& faces = S().faces;
    auto it =
        faces.find(std::make_tuple(std::string_view(face.file), face.index, pixelSize, style));
    if (it != faces.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!f) {
        ReportOnce(face.file,
                   "Font file could not be opened: " + face.file + " (" + TTF_GetError() + ")");
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(f, 1);
        if (style) TTF_SetFontStyle(f, style);
    }
    faces.emplace(std::make_tuple(face.file, face.index, pixelSize, style), f);
    return f;
}

void FontLibrary::Clear() {
    State& s = S();
    GlyphAtlas::Clear();  // its glyphs belong to the faces closed here
    s.fonts.clear();
    for (auto& [key, f] : s.faces)
        if (f) TTF_CloseFont(f);
    s.faces.clear();
    s.reported.clear();
    s.fallback.clear();
    s.fallbackReady = false;
}

}  // namespace tg
