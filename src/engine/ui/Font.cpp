/*
 * Walks the chain of faces in order to find which one has a code point, and takes line metrics
 * from face 0, with fractions of the pixel size standing in when that face cannot be opened.
 */
#include "engine/ui/Font.h"

#include "engine/ui/FontFace.h"

namespace tg {
Font::Font(std::string path, std::vector<FontFaceFile> faces)
    : _path(std::move(path)), _faces(std::move(faces)) {}

FontFace* Font::Face(int face, int pixelSize, int style) {
    if (face < 0 || face >= static_cast<int>(_faces.size())) return nullptr;
    return FontLibrary::OpenFace(_faces[static_cast<std::size_t>(face)], pixelSize, style);
}

int Font::FaceFor(char32_t cp, int pixelSize, int style) {
    auto it = _faceOf.find(cp);
    if (it != _faceOf.end()) return it->second;
    // A miss is stored as -1 too, so the chain is searched once per code point.
    int found = -1;
    for (int i = 0; i < static_cast<int>(_faces.size()) && found < 0; ++i) {
        FontFace* f = Face(i, pixelSize, style);
        if (f && f->GlyphIndex(cp) != 0) found = i;
    }
    return _faceOf.emplace(cp, found).first->second;
}

int Font::Ascent(int pixelSize, int style) {
    FontFace* f = Face(0, pixelSize, style);
    return f ? f->ascent() : pixelSize * 4 / 5;
}

int Font::Descent(int pixelSize, int style) {
    FontFace* f = Face(0, pixelSize, style);
    return f ? f->descent() : -pixelSize / 5;
}

int Font::LineSkip(int pixelSize, int style) {
    FontFace* f = Face(0, pixelSize, style);
    return f ? f->lineSkip() : pixelSize;
}

}  // namespace tg
