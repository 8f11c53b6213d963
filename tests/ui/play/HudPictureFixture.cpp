/*
 * Opens a GL window with its renderers, then sets the block builder and a tilted light, and on the
 * way out destroys the scene before the window.
 */
#include "HudPictureFixture.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

namespace tg::test {

void HudPictureFixture::OpenPictureWindow(const char* title, int width, int height,
                                          BlockController::BuildTierModel build) {
    // GTEST_SKIP returns from this function, so after a failure neither the builder nor the light
    // is set.
    if (!_window.Open(title, width, height))
        GTEST_SKIP() << "no OpenGL 3.3 context under SDL's offscreen driver";
    if (!_window.Install(PictureWindow::Renderers::SceneAndInterface))
        GTEST_SKIP() << "the OpenGL backend did not start";
    BlockController::s_buildTierModel = std::move(build);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
}

void HudPictureFixture::TearDown() {
    HudFixture::TearDown();  // objects go while their GL context still lives
    _window.Close();
}

}  // namespace tg::test
