#pragma once
// GlContextFixture: a headless engine plus a real OpenGL context from SDL's offscreen video
// driver (Mesa's software renderer in CI), with the renderer installed on it. Tests skip,
// saying why, on a machine where no context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tg::test {

class GlContextFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's software rasteriser keeps JIT memory for the life of the process and unloads
        // the module that made it, so no suppression can name it: what is allocated while a
        // GL context lives is not counted as leaked. The headless tests check our own code.
        __lsan_disable();
#endif
        // No display is needed: draw into SDL's off-screen surfaces unless told otherwise.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        _window = CreateSdlWindow("render test", 320, 240);
        if (!_window) GTEST_SKIP() << "no OpenGL 3.3 context could be created on this machine";
        Renderer::Install();
        if (!Renderer::DrawsPixels()) GTEST_SKIP() << "the OpenGL backend did not start";
        RenderSettings::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Renderer::Uninstall();
        Renderer::SetAntiAliasing(Renderer::kAutomaticAntiAliasing);
        RenderSettings::Reset();
        _window.reset();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }

private:
    std::unique_ptr<Window> _window;
};

// Colour distance, channels 0..1.
inline float ColorDistance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace tg::test
