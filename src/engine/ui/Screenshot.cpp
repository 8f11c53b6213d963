/*
 * Saves one frame at a time through a small state shared by the whole process: the requested path
 * and the outcome. Request fills the path, FrameRendered takes it after drawing, runs Capture and
 * stores the outcome, and TakeResult hands that out once. Capture works at once: it reads the
 * pixels into a byte buffer and passes them to the PNG writer. Reading needs a current OpenGL
 * context and has to happen while the back buffer still holds the frame.
 */
#include "engine/ui/Screenshot.h"

#include <epoxy/gl.h>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiTexture.h"

namespace tg {
namespace {

struct State {
    std::optional<std::filesystem::path> request;
    std::optional<std::string> result;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void Screenshot::Request(const std::filesystem::path& file) {
    S().request = file;
    // Drops the outcome of an earlier request, so TakeResult can't report it for this one.
    S().result.reset();
}

bool Screenshot::pending() {
    return S().request.has_value();
}

void Screenshot::Cancel() {
    S().request.reset();
}

std::optional<std::string> Screenshot::TakeResult() {
    auto r = std::move(S().result);
    // A moved-from optional still holds a value, so without this reset a second call would return
    // a leftover string.
    S().result.reset();
    return r;
}

void Screenshot::FrameRendered() {
    State& s = S();
    if (!s.request) return;
    std::string error;
    bool ok = Capture(*s.request, error);
    s.result = ok ? std::string() : error;
    if (ok) Debug::Log("Screenshot saved: " + s.request->string());
    s.request.reset();
}

bool Screenshot::ReadFramebuffer(int width, int height, std::vector<std::uint8_t>& rgb,
                                 std::string& error) {
    if (!UiTexture::ContextKey()) {
        error = "no OpenGL context (headless runs draw nothing)";
        return false;
    }
    if (width <= 0 || height <= 0) {
        error = "empty screen";
        return false;
    }
    rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
    while (glGetError() != GL_NO_ERROR) {
    }  // errors left by earlier drawing are not ours
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding. With the default alignment of 4, a row 5 pixels wide would
    // take 16 bytes instead of 15 and the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "reading the frame failed (GL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

bool Screenshot::WritePng(const std::filesystem::path& file, int width, int height,
                          const std::vector<std::uint8_t>& rgb, std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        error = "picture size does not match its pixels";
        return false;
    }
    Texture2D picture(width, height, TextureFormat::RGB24);
    picture.pixels() = rgb;
    std::error_code ec;
    // The error_code overload doesn't throw on a filesystem error; success is judged by the save
    // below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!PngCodec::Save(picture, file)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool Screenshot::Capture(const std::filesystem::path& file, std::string& error) {
    std::vector<std::uint8_t> rgb;
    int w = Screen::width(), h = Screen::height();
    return ReadFramebuffer(w, h, rgb, error) && WritePng(file, w, h, rgb, error);
}

}  // namespace tg
