#pragma once
// OggWriter: writes mono samples as an Ogg Vorbis file. The game's sounds are stored this way
// (a tenth of their PCM size), and the tests write their small clips through it too.
#include <filesystem>
#include <span>

namespace tg::sfx {

class OggWriter {
public:
    // Writes `samples` (in [-1, 1]) at `rate` Hz with Vorbis quality `quality` (-0.1 to 1).
    // The stream's last granule position is the exact sample count, so a decoder plays no
    // padding and a loop stays a whole number of beats. Throws on failure; a stopped build
    // leaves no half-written file.
    static void Write(const std::filesystem::path& file, std::span<const float> samples, int rate,
                      float quality);
};

}  // namespace tg::sfx
