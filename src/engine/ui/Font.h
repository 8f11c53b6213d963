#pragma once
// Font: one font resource as text sees it: a chain of faces (its own, then the fallbacks) and,
// per code point, the first face of the chain that has it. Faces are opened per pixel size
// and style through the font library; line metrics come from the font's own face, in whole
// pixels, y up from the baseline.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontLibrary.h"

namespace tg {

class Font {
public:
    Font(std::string path, std::vector<FontFaceFile> faces);

    const std::string& path() const { return _path; }
    const std::vector<FontFaceFile>& faces() const { return _faces; }

    // The index in faces() of the first face with the code point; -1 when no face has it.
    // Looked up through the faces at the size given (any size answers the same; this one
    // opens no others).
    int FaceFor(char32_t codepoint, int pixelSize = 16, int style = 0);
    // True when some face of the chain has the code point.
    bool HasGlyph(char32_t codepoint) { return FaceFor(codepoint) >= 0; }

    // Line metrics of the font's own face (y up from the baseline).
    int Ascent(int pixelSize, int style = 0);
    int Descent(int pixelSize, int style = 0);  // negative below the baseline
    int LineSkip(int pixelSize, int style = 0);

    // The opened face for a chain index at a pixel size and style (FontFace bits), or null.
    FontFace* Face(int face, int pixelSize, int style = 0);

private:
    std::string _path;
    std::vector<FontFaceFile> _faces;
    std::unordered_map<char32_t, int> _faceOf;  // coverage does not depend on the size
};

}  // namespace tg
