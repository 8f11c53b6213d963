/*
 * Builds a complete WAV image in memory, a 44-byte header followed by the samples, then writes it
 * to disk in one call and moves it into place.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace tg::sfx {
namespace {

// Shifting emits the low byte first, as RIFF requires, whatever the host's byte order: 16 becomes
// 10 00 00 00 in hex.
void Put32(std::vector<char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
}
void Put16(std::vector<char>& b, std::uint16_t v) {
    b.push_back(char(v & 0xFF));
    b.push_back(char(v >> 8));
}

}  // namespace

void WavWriter::Write(const std::filesystem::path& file, const Samples& samples) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts everything after the first 8 bytes: 44 - 8 = 36, plus the data.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, kRate);
    Put32(b, kRate * 2);
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (float x : samples) {
        // Clamping first keeps the value within 16 bits; 0.5 gives 16383.5, rounded to 16384.
        long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        Put16(b, std::uint16_t(std::int16_t(v)));
    }
    // Write beside the target, then rename: a build stopped halfway leaves no broken file.
    std::filesystem::path temp = file;
    temp += ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(b.data(), std::streamsize(b.size())))
            throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, file);
}

}  // namespace tg::sfx
