#pragma once
// PngCodec: PNG bytes to and from a Texture2D, with the stb image coders.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tg {

class Texture2D;

class PngCodec {
public:
    // The picture as a PNG file: 24-bit RGB for an RGB texture, 32-bit RGBA for an RGBA one.
    // Empty (with a log line) when encoding fails.
    static std::vector<std::uint8_t> Encode(const Texture2D& texture);
    // A texture from PNG bytes (RGB when the file has no alpha, else RGBA); nullopt for bytes
    // that are not a readable PNG, with the reason in `error`.
    static std::optional<Texture2D> Decode(const std::vector<std::uint8_t>& bytes,
                                           std::string* error = nullptr);
    // Writes the PNG of a texture to a file; false (and a log line) when it cannot.
    static bool Save(const Texture2D& texture, const std::filesystem::path& path);
    // Reads a PNG file; nullopt (and a log line) when it cannot.
    static std::optional<Texture2D> Load(const std::filesystem::path& path);
};

}  // namespace tg
