#include "engine/ui/Font.h"

#include <SDL_ttf.h>

namespace tg {
namespace {

std::uint64_t GlyphKey(char32_t cp, int size, int style) {
    return (static_cast<std::uint64_t>(cp) << 32) |
           (static_cast<std::uint64_t>(size & 0xffffff) << 8) |
           static_cast<std::uint64_t>(style & 0xff);
}

}  // namespace

Font::Font(std::string path, std::vector<FontFaceFile> faces)
    : _path(std::move(path)), _faces(std::move(faces)) {}

TTF_Font* Font::Face(int face, int pixelSize, int style) {
    if (face < 0 || face >= static_cast<int>(_faces.size())) return nullptr;
    return FontLibrary::OpenFace(_faces[static_cast<std::size_t>(face)], pixelSize, style);
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int pixelSize, int style) {
    auto key = GlyphKey(cp, pixelSize, style);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;
    Glyph g;
    for (int i = 0; i < static_cast<int>(_faces.size()); ++i) {
        TTF_Font* f = Face(i, pixelSize, style);
        if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) continue;
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &g.minX, &g.maxX, &g.minY, &g.maxY,
                               &g.advance) != 0)
            continue;
        g.face = i;
        break;
    }
    return _glyphs.emplace(key, g).first->second;
}

int Font::Kerning(int face, char32_t left, char32_t right, int pixelSize, int style) {
    TTF_Font* f = Face(face, pixelSize, style);
    if (!f) return 0;
    return TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(left), static_cast<Uint32>(right));
}

int Font::Ascent(int pixelSize, int style) {
    TTF_Font* f = Face(0, pixelSize, style);
    return f ? TTF_FontAscent(f) : pixelSize * 4 / 5;
}

int Font::Descent(int pixelSize, int style) {
    TTF_Font* f = Face(0, pixelSize, style);
    return f ? TTF_FontDescent(f) : -pixelSize / 5;
}

int Font::LineSkip(int pixelSize, int style) {
    TTF_Font* f = Face(0, pixelSize, style);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

}  // namespace tg
