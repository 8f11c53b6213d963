#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "support/EngineFixture.h"
#include "support/PictureWindow.h"

namespace tg {
namespace {

// A real window under SDL's offscreen driver, presented by the frame loop.
class SdlWindowTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!_window.Open("window test", 64, 64))
            GTEST_SKIP() << "no OpenGL 3.3 context could be made under SDL's offscreen driver";
    }
    void TearDown() override {
        EngineFixture::TearDown();
        _window.Close();
    }
    test::PictureWindow _window;
};

// The off-screen surface's swap hands nothing to the driver: unless presenting does, every
// frame's drawing stays queued, and the memory it holds grows frame after frame.
TEST_F(SdlWindowTest, PresentingAFrameFinishesTheOneBefore) {
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    Frames(2);
    GLint status = GL_UNSIGNALED;
    glGetSynciv(drawn, GL_SYNC_STATUS, 1, nullptr, &status);
    glDeleteSync(drawn);
    EXPECT_EQ(status, GL_SIGNALED) << "the drawing before two presented frames is still queued";
}

}  // namespace
}  // namespace tg
