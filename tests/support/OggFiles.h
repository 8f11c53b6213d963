#pragma once
// OggFiles: Ogg Vorbis files for audio tests, written by the same encoder the build stores the
// game's sounds with and read back through the reference decoder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tg::test {

// Writes a mono Ogg Vorbis file holding a quiet tone of `seconds` at `rate` Hz.
void WriteTestOgg(const std::filesystem::path& file, double seconds, int rate = 22050);

// An Ogg Vorbis file decoded whole.
struct DecodedOgg {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // the first channel's, in [-1, 1]
};
// The file decoded, or nullopt with `error` set.
std::optional<DecodedOgg> DecodeOgg(const std::filesystem::path& file, std::string* error);

}  // namespace tg::test
