#pragma once
// WavFile: a RIFF/WAVE file read into float samples. Reads PCM (8, 16, 24, 32 bit) and
// 32-bit float data, mono or interleaved channels. Every size field is checked against the
// bytes actually present, so a damaged file reads as an error, never out of bounds.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tg {

class WavFile {
public:
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    std::int64_t frames = 0;     // samples per channel
    std::vector<float> samples;  // interleaved, in [-1, 1]; empty when read without data

    double lengthSeconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }

    // Parses a whole file's bytes. On failure returns nullopt and sets `error`.
    static std::optional<WavFile> Parse(std::span<const std::uint8_t> bytes, bool withSamples,
                                        std::string* error = nullptr);
    // Reads a file from disk (only its header when `withSamples` is false).
    static std::optional<WavFile> Read(const std::filesystem::path& file, bool withSamples,
                                       std::string* error = nullptr);
};

}  // namespace tg
