/*
 * Opens a GL window that needs no display, installs the renderers on it and takes pictures of what
 * they draw. Open has to come before Install, which needs the window's context. Flags record which
 * steps were taken, so Close undoes just those and can be called again, as the destructor does.
 * Shot and ShareLike then turn a frame into a picture and measure colours in it.
 */
#include "support/PictureWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/App.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screenshot.h"
#include "engine/ui/UiRenderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tg::test {

bool PictureWindow::Open(const std::string& title, int width, int height, Holder holder) {
    return Open(title, WindowPlacement{width, height, true, {}}, holder);
}

bool PictureWindow::Open(const std::string& title, const WindowPlacement& placement,
                         Holder holder) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's software rasteriser keeps memory for the life of the process from a module it
    // unloads, so no suppression can name it; what a GL context allocates is not counted.
    __lsan_disable();
    // Set before the window is made, so Close turns leak checking back on even when Open fails.
    _lsanOff = true;
#endif
    // No display is needed: draw into SDL's off-screen surfaces unless told otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = CreateSdlWindow(title, placement);
    if (!window) return false;
    if (holder == Holder::App) {
        App::SetWindow(std::move(window));
        _inApp = true;
    } else {
        _window = std::move(window);
    }
    return true;
}

bool PictureWindow::Install(Renderers renderers) {
    Renderer::Install();
    _scene = true;
    if (renderers == Renderers::SceneAndInterface) {
        UiRenderer::Install();
        _interface = true;
    }
    // Both renderers count as installed even when this is false, and Close still uninstalls them.
    return Renderer::DrawsPixels();
}

void PictureWindow::Close() {
    // Renderers go before the window, because their GL objects belong to its context.
    if (_scene) Renderer::Uninstall();
    if (_interface) UiRenderer::Uninstall();
    if (_inApp) App::SetWindow(nullptr);
    _window.reset();
    _scene = _interface = _inApp = false;
#if defined(__SANITIZE_ADDRESS__)
    if (_lsanOff) __lsan_enable();
#endif
    _lsanOff = false;
}

float ShareLike(const Texture2D& picture, const RectTransform::Rect& r, const Color& colour) {
    int n = 0, like = 0;
    // Edges are cut to whole pixels and the far edge is left out: x from 10.6 to 20.2 covers
    // columns 10 to 19.
    for (int j = static_cast<int>(r.y); j < static_cast<int>(r.yMax()); ++j)
        for (int i = static_cast<int>(r.x); i < static_cast<int>(r.xMax()); ++i) {
            ++n;
            // The limit applies to the sum over the channels: 0.09 off in each of three gives 0.27
            // and counts, 0.11 gives 0.33 and does not.
            if (ColorDistance(picture.GetPixel(i, j), colour) < 0.3f) ++like;
        }
    return n ? static_cast<float>(like) / static_cast<float>(n) : 0.0f;
}

Texture2D Shot(const std::filesystem::path& path, const char* reviewDirVariable,
               const std::function<void()>& frame) {
    Screenshot::Request(path);
    // Three frames at most, so a request that is never served ends in the failure below instead of
    // a hang.
    for (int i = 0; i < 3 && Screenshot::pending(); ++i) frame();
    const auto result = Screenshot::TakeResult();
    EXPECT_TRUE(result && result->empty()) << (result ? *result : "never served");
    auto picture = PngCodec::Load(path);
    if (!picture) {
        ADD_FAILURE() << "no picture";
        // The test has failed already; a one-pixel picture lets the caller carry on with a valid
        // object.
        return Texture2D(1, 1);
    }
    if (const char* dir = std::getenv(reviewDirVariable))
        std::filesystem::copy_file(path, std::filesystem::path(dir) / path.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return *picture;
}

}  // namespace tg::test
