/*
 * Keeps a picture's bytes in memory and tracks when the GPU copy is out of date. The id names one
 * object's GPU texture for its whole life; the version is what the backend compares with its last
 * upload. Assignment and LoadImage raise the version themselves, while SetPixel and Fill leave
 * that to Apply().
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"

namespace tg {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};

// Clamps before scaling, then rounds to nearest: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// Negative sizes become 0. channels() reads _format, so _format must stay declared before _pixels.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _format(format),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) *
                  static_cast<std::size_t>(channels()),
              0),
      _id(g_nextTextureId++) {
    // Zeroed bytes are already black in RGB, but in RGBA they would also have zero alpha.
    if (_format == TextureFormat::RGBA32) Fill(Color::Black());
}

Texture2D::~Texture2D() {
    Renderer::ForgetTexture(_id);
}

// A copy is a new picture for the GPU too.
Texture2D::Texture2D(const Texture2D& o)
    : _width(o._width),
      _height(o._height),
      _format(o._format),
      _pixels(o._pixels),
      _id(g_nextTextureId++) {}

Texture2D& Texture2D::operator=(const Texture2D& o) {
    if (this != &o) {
        _width = o._width;
        _height = o._height;
        _format = o._format;
        _pixels = o._pixels;
        // The id stays, so the new version is what makes the backend upload again.
        ++_version;
    }
    return *this;
}

Texture2D::Texture2D(Texture2D&& o) noexcept
    : _width(o._width),
      _height(o._height),
      _format(o._format),
      _pixels(std::move(o._pixels)),
      _id(g_nextTextureId++) {
    // The source keeps its own id and becomes 0 x 0, in step with its emptied pixels.
    o._width = o._height = 0;
    o._pixels.clear();
}

Texture2D& Texture2D::operator=(Texture2D&& o) noexcept {
    if (this != &o) {
        _width = o._width;
        _height = o._height;
        _format = o._format;
        _pixels = std::move(o._pixels);
        o._width = o._height = 0;
        o._pixels.clear();
        ++_version;
    }
    return *this;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    // In a 4-wide RGB picture, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                     static_cast<std::size_t>(x)) *
                    static_cast<std::size_t>(channels());
    float a = channels() == 4 ? _pixels[i + 3] / 255.0f : 1.0f;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, a};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                     static_cast<std::size_t>(x)) *
                    static_cast<std::size_t>(channels());
    _pixels[i] = ToByte(c.r);
    _pixels[i + 1] = ToByte(c.g);
    _pixels[i + 2] = ToByte(c.b);
    if (channels() == 4) _pixels[i + 3] = ToByte(c.a);
}

void Texture2D::Fill(const Color& c) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, c);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    return PngCodec::Encode(*this);
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& png, std::string* error) {
    auto decoded = PngCodec::Decode(png, error);
    // Nothing has been written yet, so a failed decode leaves the picture as it was.
    if (!decoded) return false;
    _width = decoded->_width;
    _height = decoded->_height;
    _format = decoded->_format;
    _pixels = std::move(decoded->_pixels);
    ++_version;
    return true;
}

}  // namespace tg
