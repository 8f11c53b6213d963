/*
 * Opens real windows under SDL's offscreen driver to check presenting, the screensaver, the toast
 * for an address nothing can open, and the remembered window geometry. The geometry tests work as
 * a round trip: Open reads window.json, the test resizes or toggles the window, Close writes the
 * file, and a second Open or a direct Load shows what was kept. Tests skip where no OpenGL 3.3
 * context can be made.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Toast.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WindowGeometryFile.h"
#include "engine/platform/WindowLayout.h"
#include "support/EngineFixture.h"
#include "support/FileBytes.h"
#include "support/PictureWindow.h"

namespace tg {
namespace {

// A real window under SDL's offscreen driver, presented by the frame loop.
class SdlWindowTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Skipping in SetUp passes over the test body but still runs TearDown, so Close is also
        // called on a window that did not open.
        if (!_window.Open("window test", 64, 64))
            GTEST_SKIP() << "no OpenGL 3.3 context could be made under SDL's offscreen driver";
    }
    void TearDown() override {
        // The engine goes down first, while the window and its context still exist.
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
    // The fence is queued behind the clear, so it signals only once the clear has been carried
    // out.
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    Frames(2);
    GLint status = GL_UNSIGNALED;
    // This only reads the fence's state; it neither flushes nor waits, so a signalled fence is
    // owed to the two frames and not to the check itself.
    glGetSynciv(drawn, GL_SYNC_STATUS, 1, nullptr, &status);
    glDeleteSync(drawn);
    EXPECT_EQ(status, GL_SIGNALED) << "the drawing before two presented frames is still queued";
}

TEST_F(SdlWindowTest, TheScreensaverIsAllowedUntilHeldOff) {
    // SDL holds it off for every window unless told; the game holds it off only in play.
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    App::window()->AllowScreenSaver(false);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    App::window()->AllowScreenSaver(true);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

TEST_F(SdlWindowTest, AnAddressNoProgramCanOpenIsToldInAToast) {
    std::vector<std::pair<std::string, std::string>> toasts;
    Toast::SetPresenter([&toasts](std::string_view key, const std::string& value) {
        toasts.emplace_back(std::string(key), value);
    });
    // A PATH without the desktop's opener.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // An empty folder as the whole PATH means that no program can be found by name, whatever the
    // machine has installed.
    const auto empty = test::MakeTempDir("no-opener");
    ::setenv("PATH", empty.c_str(), 1);
    const bool opened = UrlOpener::Open("mailto:help@example.invalid");
    ::setenv("PATH", oldPath.c_str(), 1);
    // The presenter refers to the local list, so it is taken away before the list goes out of
    // scope.
    Toast::SetPresenter(nullptr);
    std::filesystem::remove_all(empty);
    EXPECT_FALSE(opened);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, UrlOpener::kNotOpenedToast);
    EXPECT_EQ(toasts[0].second, "mailto:help@example.invalid");
}

// A window fitted to the display, whose place is kept in a file of the test's own folder.
class RememberedWindowTest : public test::EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        _window.Close();
    }
    // Opens the window with the file as it stands; false (and the test skipped) without GL.
    bool Open() {
        if (!_window.Open("remembered window", WindowPlacement{750, 1334, false, File()}))
            return false;
        return true;
    }
    // The path stays the same within a test, so a second Open reads what the first Close wrote.
    std::filesystem::path File() { return TempDir() / "window.json"; }
    // The first display's usable area, as the window sees it.
    static WindowRect Usable() {
        // Starts as zeros, so a failed query gives an empty area and not random numbers.
        SDL_Rect r{};
        SDL_GetDisplayUsableBounds(0, &r);
        return {r.x, r.y, r.w, r.h};
    }
    test::PictureWindow _window;
};

TEST_F(RememberedWindowTest, ABadStoredValueIsIgnoredWithALogLineAndTheWindowFitsTheDisplay) {
    // Each text breaks one rule, and the log must contain the fragment given for it. The checks
    // differ in kind: 99999999999 does not fit in 32 bits (at most 2147483647), while 90000 does
    // fit and is refused only because no display reaches that far.
    const struct {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"not JSON", test::Garbage(200, 7), "not a JSON object"},
        {"a field missing", R"({"x": 10, "y": 10, "width": 500})", "\"height\""},
        {"a size as text", R"({"x": 10, "y": 10, "width": "500", "height": 800})", "\"width\""},
        {"a negative size", R"({"x": 10, "y": 10, "width": -500, "height": 800})", "out of bounds"},
        {"a huge size", R"({"x": 10, "y": 10, "width": 500, "height": 900000})", "out of bounds"},
        {"a number past 32 bits", R"({"x": 99999999999, "y": 0, "width": 500, "height": 800})",
         "out of range"},
        {"a place on no display", R"({"x": 90000, "y": 0, "width": 500, "height": 800})",
         "on no display"},
        {"fullscreen as a number",
         R"({"x": 0, "y": 0, "width": 500, "height": 800, "fullscreen": 1})", "\"fullscreen\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the good file that closing the window left behind in the round before.
        test::WriteBytes(File(), c.text);
        // Without this, the general "ignored" line of an earlier round would satisfy the check for
        // this one.
        Debug::ClearRecent();
        if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 context under SDL's offscreen driver";
        EXPECT_TRUE(Debug::RecentContains("Stored window geometry ignored"));
        EXPECT_TRUE(Debug::RecentContains(c.logged));
        // Asked for only after Open, because SDL can describe its displays only once its video
        // part is running.
        const WindowRect fitted = WindowLayout::FirstWindow(Usable());
        EXPECT_EQ(Screen::width(), fitted.w);
        EXPECT_EQ(Screen::height(), fitted.h);
        // Closing is what saves the geometry, so it has to come before the file is loaded below.
        _window.Close();
        // Closing wrote a good file in place of the bad one.
        std::string error;
        auto kept = WindowGeometryFile::Load(File(), error);
        ASSERT_TRUE(kept) << error;
        EXPECT_EQ(kept->rect.w, fitted.w);
        EXPECT_FALSE(kept->fullscreen);
    }
}

TEST_F(RememberedWindowTest, AWindowReopensWithTheSizeItWasLeftAt) {
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 context under SDL's offscreen driver";
    EXPECT_FALSE(Debug::RecentContains("Stored window geometry ignored")) << "no file is no fault";
    App::window()->Resize(600, 500);
    _window.Close();
    if (!Open()) GTEST_SKIP();
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 500);
}

TEST_F(RememberedWindowTest, FElevenTogglesFullscreenWhichIsRememberedWithTheWindowedSize) {
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 context under SDL's offscreen driver";
    App::window()->Resize(500, 600);
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    // The press and the release each get a frame of their own, so a later call counts as a new
    // press and not as a key still held.
    auto pressF11 = [&] {
        Input::FeedKey(KeyCode::F11, true);
        Frames(1);
        Input::FeedKey(KeyCode::F11, false);
        Frames(1);
    };
    pressF11();
    EXPECT_EQ(Screen::width(), display.w);
    EXPECT_EQ(Screen::height(), display.h);
    // Closed while fullscreen: the file must then hold the fullscreen flag together with the 500
    // by 600 window, not the display's size.
    _window.Close();
    std::string error;
    auto kept = WindowGeometryFile::Load(File(), error);
    ASSERT_TRUE(kept) << error;
    EXPECT_TRUE(kept->fullscreen);
    EXPECT_EQ(kept->rect.w, 500) << "the windowed size is kept while fullscreen";

    if (!Open()) GTEST_SKIP();
    EXPECT_EQ(Screen::width(), display.w) << "it reopens fullscreen";
    // This window opened fullscreen and was never 500 by 600 itself, so the size it returns to
    // must come from the file.
    pressF11();
    EXPECT_EQ(Screen::width(), 500);
    EXPECT_EQ(Screen::height(), 600);
}

}  // namespace
}  // namespace tg
