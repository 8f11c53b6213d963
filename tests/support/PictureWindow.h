#pragma once
// PictureWindow: the real OpenGL window of a picture test, made under SDL's offscreen driver
// (Mesa's software renderer in CI). Open it in SetUp and Close it in TearDown after the
// fixture's own TearDown, so objects go while their GL context still lives. Beside it, what
// picture tests share: the next frame taken as a picture, and a distance between colours.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture2D.h"

namespace tg::test {

class PictureWindow {
public:
    // Who holds the window: the frame loop (it polls and presents it) or this helper alone.
    enum class Holder { App, Self };
    // The renderers to install on the window's context.
    enum class Renderers { Scene, SceneAndInterface };

    PictureWindow() = default;
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;
    ~PictureWindow() { Close(); }

    // A `width` x `height` window whose GL context is current; false when none can be made.
    bool Open(const std::string& title, int width, int height, Holder holder = Holder::App);
    // A window placed as `placement` says (fitted to the display, remembered), held the same way.
    bool Open(const std::string& title, const WindowPlacement& placement,
              Holder holder = Holder::App);
    // False when the renderer fell back to drawing nothing (no GL backend started).
    bool Install(Renderers renderers);
    // Undoes Install and Open in reverse order; does nothing when nothing was opened.
    void Close();

private:
    std::unique_ptr<Window> _window;
    bool _inApp = false;
    bool _scene = false;
    bool _interface = false;
    bool _lsanOff = false;
};

// Colour distance, channels 0..1: the sum of the channels' differences.
inline float ColorDistance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Share of the pixels of a screen rectangle of `picture` (origin bottom left) within 0.3 of
// `colour`; 0 for an empty rectangle.
float ShareLike(const Texture2D& picture, const RectTransform::Rect& r, const Color& colour);

// The next finished frame, written to `path` and read back; `frame` runs one frame and is
// called until the picture is taken. With the environment variable `reviewDirVariable` set,
// the file is copied into that folder for a person to look at.
Texture2D Shot(const std::filesystem::path& path, const char* reviewDirVariable,
               const std::function<void()>& frame);

}  // namespace tg::test
