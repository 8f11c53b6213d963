#pragma once
// UiTexture: an RGBA picture the interface draws (sprites, raw images, icons). It keeps its
// pixels in memory and makes the OpenGL texture when first drawn, so textures can be built
// headless; it can also wrap a texture someone else owns (an off-screen render target).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tg {

class UiTexture {
public:
    ~UiTexture();
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    // Rows bottom first (OpenGL order), 4 bytes a pixel. Null when the sizes do not match.
    static std::shared_ptr<UiTexture> FromPixels(int width, int height,
                                                 std::vector<std::uint8_t> rgba);
    // Pixels a program paints (rows bottom first, 4 bytes a pixel), painted the first time they
    // are drawn or read: a screen builds every look of its buttons and hidden panels at once,
    // and most are not seen for a while, if ever. Null for an empty size; a painter that
    // returns the wrong number of bytes leaves the picture transparent, with a log line.
    static std::shared_ptr<UiTexture> Painted(int width, int height,
                                              std::function<std::vector<std::uint8_t>()> paint);
    // Rows bottom first, 3 bytes a pixel (a read-back picture); opaque.
    static std::shared_ptr<UiTexture> FromRgb(int width, int height,
                                              const std::vector<std::uint8_t>& rgb);
    // One colour, for plain quads.
    static std::shared_ptr<UiTexture> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                            std::uint8_t a);
    // A texture owned elsewhere; it is never deleted here.
    static std::shared_ptr<UiTexture> WrapGl(unsigned int glTexture, int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const;
    // Replaces the pixels (same size); the GL copy follows on the next draw.
    bool SetPixels(std::vector<std::uint8_t> rgba);
    // Bilinear filtering (default) or nearest.
    void SetSmooth(bool smooth) {
        _smooth = smooth;
        _dirty = true;
    }

    // The GL texture, made or refreshed as needed; 0 without a GL context.
    unsigned int GlHandle();

    // Names the current GL context (by its window, as SDL numbers windows once); 0 for none.
    // GL objects made under one key are dead under another.
    static std::uint32_t ContextKey();

private:
    UiTexture() = default;
    int _width = 0, _height = 0;
    // Painted on first need: pixels() is a read of the picture, however late it is made.
    mutable std::function<std::vector<std::uint8_t>()> _paint;
    mutable std::vector<std::uint8_t> _pixels;
    unsigned int _gl = 0;
    std::uint32_t _context = 0;  // ContextKey() the handle belongs to
    bool _owned = true;
    bool _dirty = true;
    bool _smooth = true;
};

}  // namespace tg
