#pragma once
// HudPictureFixture: the HUD's scene drawn for real - a GL window under SDL's offscreen driver
// with the scene and interface renderers, a sun, and buildings from the test's own builder.
#include "HudFixture.h"
#include "board/BlockController.h"
#include "support/PictureWindow.h"

namespace tg::test {

class HudPictureFixture : public HudFixture {
protected:
    // Opens the window and installs `build` as the block builder; skips the test where no GL
    // context can be had. Call it from SetUp, after HudFixture::SetUp.
    void OpenPictureWindow(const char* title, int width, int height,
                           BlockController::BuildTierModel build);
    void TearDown() override;

    PictureWindow _window;
};

}  // namespace tg::test
