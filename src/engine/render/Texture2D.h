#pragma once
// Texture2D: a picture in memory, 8 bits a channel, RGB or RGBA. Rows are stored bottom row
// first, as OpenGL reads them back, so pixel (0, 0) is the bottom-left one. The renderer
// uploads it when drawn and again after Apply().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tg {

enum class TextureFormat { RGB24, RGBA32 };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGB24);
    ~Texture2D();
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);
    Texture2D(Texture2D&& other) noexcept;
    Texture2D& operator=(Texture2D&& other) noexcept;

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    int channels() const { return _format == TextureFormat::RGB24 ? 3 : 4; }
    std::vector<std::uint8_t>& pixels() { return _pixels; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }

    // Outside the picture GetPixel reads clear black and SetPixel does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);

    // Marks the pixels changed, so the GPU copy is refreshed before the next draw.
    void Apply() { ++_version; }
    std::uint64_t id() const { return _id; }
    std::uint32_t version() const { return _version; }

    // A PNG file's bytes (24-bit RGB, or 32-bit RGBA for an RGBA texture); empty on failure.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with a decoded PNG; false (texture unchanged) for bad data.
    bool LoadImage(const std::vector<std::uint8_t>& png, std::string* error = nullptr);

private:
    int _width, _height;
    TextureFormat _format;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _id;
    std::uint32_t _version = 1;
};

}  // namespace tg
