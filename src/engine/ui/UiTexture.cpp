/*
 * Holds pictures as RGBA bytes in memory and turns them into GL textures when they are first
 * drawn. The factories only store pixels, a painter to run later, or a foreign handle; GlHandle
 * uploads when the picture is new, has changed, or meets another context. Because the bytes stay
 * in memory, an owned picture outlives its context.
 */
#include "engine/ui/UiTexture.h"

#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

#include "engine/core/Debug.h"

namespace tg {

// Wrapped handles are left to their owner, and an owned one is deleted only while its own context
// is current, since the same number could name another texture elsewhere.
UiTexture::~UiTexture() {
    // A texture of a context that is gone went with it.
    if (_owned && _gl && _context && ContextKey() == _context) glDeleteTextures(1, &_gl);
}

// Returns null unless there are exactly four bytes per pixel. The product is taken in std::size_t
// because 30000 x 30000 x 4 is too large for a 32-bit int.
std::shared_ptr<UiTexture> UiTexture::FromPixels(int width, int height,
                                                 std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return nullptr;
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->_width = width;
    t->_height = height;
    t->_pixels = std::move(rgba);
    return t;
}

std::shared_ptr<UiTexture> UiTexture::Painted(int width, int height,
                                              std::function<std::vector<std::uint8_t>()> paint) {
    if (width <= 0 || height <= 0 || !paint) return nullptr;
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->_width = width;
    t->_height = height;
    t->_paint = std::move(paint);
    return t;
}

// Runs a pending painter at the first call. The painter is moved out beforehand, so it runs once
// and what it captured is freed afterwards. A result of the wrong size becomes transparent, so the
// upload cannot read past the end.
const std::vector<std::uint8_t>& UiTexture::pixels() const {
    if (_paint) {
        auto paint = std::move(_paint);
        _paint = nullptr;
        _pixels = paint();
        const std::size_t expected =
            static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4;
        if (_pixels.size() != expected) {
            Debug::LogError("A painted picture of " + std::to_string(_width) + " x " +
                            std::to_string(_height) + " came with " +
                            std::to_string(_pixels.size()) + " bytes; drawn transparent");
            _pixels.assign(expected, 0);
        }
    }
    return _pixels;
}

std::shared_ptr<UiTexture> UiTexture::FromRgb(int width, int height,
                                              const std::vector<std::uint8_t>& rgb) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return nullptr;
    // Three bytes become four: two pixels grow from 6 to 8 bytes, with alpha 255.
    std::vector<std::uint8_t> rgba(rgb.size() / 3 * 4);
    for (std::size_t i = 0, j = 0; i < rgb.size(); i += 3, j += 4) {
        rgba[j] = rgb[i];
        rgba[j + 1] = rgb[i + 1];
        rgba[j + 2] = rgb[i + 2];
        rgba[j + 3] = 255;
    }
    return FromPixels(width, height, std::move(rgba));
}

std::shared_ptr<UiTexture> UiTexture::Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                            std::uint8_t a) {
    return FromPixels(1, 1, {r, g, b, a});
}

// Not owned and not dirty: GlHandle hands the handle back without uploading, and SetPixels
// refuses.
std::shared_ptr<UiTexture> UiTexture::WrapGl(unsigned int glTexture, int width, int height) {
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->_width = width;
    t->_height = height;
    t->_gl = glTexture;
    t->_owned = false;
    t->_dirty = false;
    t->_context = ContextKey();
    return t;
}

// The size is fixed, so other byte counts are refused. Asking pixels() also runs a pending painter
// now, which would otherwise overwrite the new bytes later. The upload waits for GlHandle.
bool UiTexture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (!_owned || rgba.size() != pixels().size()) return false;
    _pixels = std::move(rgba);
    _dirty = true;
    return true;
}

// Returns 0 without a context. An upload leaves the texture bound to the active unit.
unsigned int UiTexture::GlHandle() {
    std::uint32_t ctx = ContextKey();
    if (!ctx) return 0;
    if (!_owned) return _gl;
    if (_context != ctx) {
        // First use, or a new context (the old handle died with the old one).
        _gl = 0;
        _context = ctx;
        _dirty = true;
    }
    if (!_gl) glGenTextures(1, &_gl);
    if (_dirty) {
        glBindTexture(GL_TEXTURE_2D, _gl);
        // Rows are tightly packed; an alignment of 8 set elsewhere would skew a picture 3 pixels
        // wide, whose rows have 12 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels().data());
        // Neither choice uses mipmaps: only level 0 is uploaded, and GL's default minifying filter
        // would treat the texture as incomplete.
        GLint filter = _smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _dirty = false;
    }
    return _gl;
}

std::uint32_t UiTexture::ContextKey() {
    // Window ids start again after SDL's video is shut down; context ids never repeat.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GL_GetCurrentContext()) return 0;
    return CurrentGlContextId();
}

}  // namespace tg
