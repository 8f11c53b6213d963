#pragma once
// GlContextFixture: a headless engine plus a real OpenGL context from SDL's offscreen video
// driver (Mesa's software renderer in CI), with the renderer installed on it. Tests skip,
// saying why, on a machine where no context can be made.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"
#include "support/PictureWindow.h"

namespace tg::test {

class GlContextFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!_window.Open("render test", 320, 240, PictureWindow::Holder::Self))
            GTEST_SKIP() << "no OpenGL 3.3 context could be created on this machine";
        if (!_window.Install(PictureWindow::Renderers::Scene))
            GTEST_SKIP() << "the OpenGL backend did not start";
        RenderSettings::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        _window.Close();
        Renderer::SetAntiAliasing(Renderer::kAutomaticAntiAliasing);
        RenderSettings::Reset();
    }

private:
    PictureWindow _window;
};

}  // namespace tg::test
