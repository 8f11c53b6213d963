#pragma once
// WavWriter: writes mono 16-bit PCM WAV files.
#include <filesystem>

#include "Voices.h"

namespace tg::sfx {

class WavWriter {
public:
    // Writes `samples` (in [-1, 1]; anything beyond is clipped) at kRate; throws on I/O failure.
    static void Write(const std::filesystem::path& file, const Samples& samples);
};

}  // namespace tg::sfx
