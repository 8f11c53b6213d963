/*
 * Turns RIFF/WAVE bytes into a WavFile, with the samples as interleaved floats or only the format
 * and length. Parse walks the chunks of a buffer in memory; Read loads the file and hands it to
 * Parse when samples are wanted, and otherwise seeks from one chunk header to the next on disk.
 * Both paths go through ReadFormat, whose checks must pass before FrameBytes is used as a divisor.
 * Parse looks for missing chunks after its walk, while the header-only walk ends at the first data
 * chunk.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tg {
namespace {

// Builds the value from single bytes, lowest first, so neither the host's byte order nor the
// pointer's alignment matters. The caller must have four bytes there.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

std::optional<WavFile> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

float SampleAt(const std::uint8_t* p, int bits, bool isFloat) {
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (float(p[0]) - 128.0f) / 128.0f;
        case 16:
            return float(std::int16_t(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that their sign bit lands in bit 31.
            // The low byte is zero, so dividing by 256 is exact: bytes 00 00 80 become
            // -2147483648, then -8388608, then -1.
            std::uint32_t u =
                std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24;
            return float(std::int32_t(u) / 256) / 8388608.0f;
        }
        default: {
            std::uint32_t u = U32(p);
            if (isFloat) {
                float f;
                std::memcpy(&f, &u, sizeof f);
                return f;
            }
            // Divides in double because a float holds only 24 significant bits; the value is
            // rounded to float once, at the end.
            return float(double(std::int32_t(u)) / 2147483648.0);
        }
    }
}

// Reads the "fmt " chunk body into `wav`; false with `error` set when it is not usable.
bool ReadFormat(const std::uint8_t* body, std::size_t size, WavFile& wav, std::string* error) {
    // The fields read below end at byte 16, with the sample size in bytes 14 and 15.
    if (size < 16) {
        if (error) *error = "format chunk is cut short";
        return false;
    }
    int format = U16(body);
    wav.channels = U16(body + 2);
    wav.sampleRate = int(U32(body + 4));
    wav.bitsPerSample = U16(body + 14);
    // The sub-format sits in bytes 24 and 25, hence the 26. In a shorter body the format stays
    // 0xFFFE and is refused below.
    if (format == 0xFFFE && size >= 26) format = U16(body + 24);  // extensible: the sub-format
    const char* why = nullptr;
    if (format != 1 && format != 3)
        why = "not PCM or float samples";
    else if (wav.channels < 1 || wav.channels > 8)
        why = "unsupported channel count";
    else if (wav.sampleRate < 1000 || wav.sampleRate > 384000)
        why = "unsupported sample rate";
    wav.isFloat = format == 3;
    bool bitsOk = wav.isFloat ? wav.bitsPerSample == 32
                              : (wav.bitsPerSample == 8 || wav.bitsPerSample == 16 ||
                                 wav.bitsPerSample == 24 || wav.bitsPerSample == 32);
    // The first problem found is the one reported, so the sample size only counts when nothing
    // else was wrong.
    if (!why && !bitsOk) why = "unsupported sample size";
    if (why && error) *error = why;
    return why == nullptr;
}

// Bytes of one sample for every channel: 16-bit stereo gives 2 * 2 = 4. After ReadFormat has
// accepted the format this lies between 1 and 32, so dividing by it is defined.
std::size_t FrameBytes(const WavFile& wav) {
    return std::size_t(wav.bitsPerSample / 8) * std::size_t(wav.channels);
}

}  // namespace

std::optional<WavFile> WavFile::Parse(std::span<const std::uint8_t> bytes, bool withSamples,
                                      std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");

    WavFile wav;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    // A chunk header needs 8 bytes. This condition also keeps the subtraction for `available` from
    // wrapping below zero.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::size_t size = U32(chunk + 4);
        std::size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > available) return Fail(error, "format chunk is cut short");
            if (!ReadFormat(chunk + 8, size, wav, error)) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            // Streaming writers leave the size open; take what the file holds.
            data = chunk + 8;
            // A size of 0xFFFFFFFF with 1000 bytes left gives 1000.
            dataSize = std::min(size, available);
        }
        // A chunk that claims more than is left has to be the last one, so the walk ends with what
        // it has found.
        if (size > available) break;
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte chunk
        // at 12 puts the next one at 12 + 8 + 5 + 1 = 26.
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (!data) return Fail(error, "no data chunk");

    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames, and
    // the last 2 bytes are ignored.
    wav.frames = std::int64_t(dataSize / FrameBytes(wav));
    if (withSamples) {
        const std::size_t bytesPerSample = std::size_t(wav.bitsPerSample / 8);
        std::size_t count = std::size_t(wav.frames) * std::size_t(wav.channels);
        wav.samples.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            wav.samples[i] = SampleAt(data + i * bytesPerSample, wav.bitsPerSample, wav.isFloat);
    }
    return wav;
}

std::optional<WavFile> WavFile::Read(const std::filesystem::path& file, bool withSamples,
                                     std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot be opened");
    if (withSamples) {
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
        return Parse(bytes, true, error);
    }

    // Header only: walk the chunk headers without reading the samples.
    std::error_code ec;
    const std::uintmax_t total = std::filesystem::file_size(file, ec);
    if (ec) return Fail(error, "cannot be sized");
    std::uint8_t head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    WavFile wav;
    bool haveFormat = false;
    std::uintmax_t pos = 12;
    while (pos + 8 <= total) {
        std::uint8_t header[8];
        // Seeks every time, because a skipped chunk's body was never read and a pad byte may
        // follow one that was.
        in.seekg(std::streamoff(pos));
        if (!in.read(reinterpret_cast<char*>(header), 8)) break;
        std::uintmax_t size = U32(header + 4);
        std::uintmax_t available = total - pos - 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            // The limit of 1024 keeps a size field in the file from deciding how much memory is
            // allocated.
            if (size > available || size > 1024) return Fail(error, "format chunk is cut short");
            std::vector<std::uint8_t> body(static_cast<std::size_t>(size));
            if (!in.read(reinterpret_cast<char*>(body.data()), std::streamsize(size)))
                return Fail(error, "format chunk is cut short");
            if (!ReadFormat(body.data(), body.size(), wav, error)) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // The frame count needs the frame size, so the format must come first here. Parse
            // takes the two chunks in either order.
            if (!haveFormat) return Fail(error, "no format chunk before the data");
            wav.frames = std::int64_t(std::min(size, available) / FrameBytes(wav));
            return wav;
        }
        // If the size runs past the end of the file, so does `pos`, and the loop condition ends
        // the walk.
        pos += 8 + size + (size & 1);
    }
    return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace tg
