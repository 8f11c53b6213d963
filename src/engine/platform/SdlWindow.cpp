#include <SDL.h>
#include <epoxy/gl.h>
#include <optional>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"

namespace tg {
namespace {

std::uint32_t g_lastContextId = 0;
std::uint32_t g_currentContextId = 0;

std::optional<KeyCode> MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the back key, where there is one
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::Control;
        default:
            if (k >= SDLK_a && k <= SDLK_z)
                return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
            return std::nullopt;
    }
}

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* w, SDL_GLContext gl, bool vsync) : _window(w), _gl(gl), _vsync(vsync) {
        g_currentContextId = ++g_lastContextId;
        UpdateSize();
    }
    ~SdlWindow() override {
        if (_frameDone) glDeleteSync(_frameDone);
        g_currentContextId = 0;
        SDL_GL_DeleteContext(_gl);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool PollEvents() override {
        // Text events only while a field wants them, so the input method stays out of play.
        if (Input::textInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
            if (Input::textInputWanted())
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
        SDL_Event e;
        bool keepOpen = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    keepOpen = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) _background = 1;
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) _background = 0;
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Touches arrive as finger events; their synthesised mouse twins would count
                    // twice.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    if (e.type == SDL_MOUSEBUTTONDOWN)
                        Input::FeedPointerDown(ToPixels(e.button.x, e.button.y));
                    else
                        Input::FeedPointerUp(ToPixels(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    Input::FeedPointerMove(ToPixels(e.motion.x, e.motion.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP:
                    HandleFinger(e.tfinger, e.type);
                    break;
                case SDL_MOUSEWHEEL:
                    Input::FeedScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                          ? -static_cast<float>(e.wheel.y)
                                          : static_cast<float>(e.wheel.y));
                    break;
                case SDL_TEXTINPUT:
                    Input::FeedText(e.text.text);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // A held Backspace keeps erasing, as in any text field.
                    if (e.key.repeat && e.key.keysym.sym == SDLK_BACKSPACE) {
                        Input::FeedKey(KeyCode::Backspace, false);
                        Input::FeedKey(KeyCode::Backspace, true);
                        break;
                    }
                    if (e.key.repeat) break;
                    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                    if (auto k = MapKey(e.key.keysym.sym))
                        Input::FeedKey(*k, e.type == SDL_KEYDOWN);
                    break;
                default:
                    break;
            }
        }
        return keepOpen;
    }

    void Present() override {
        SDL_GL_SwapWindow(_window);
        WaitForPreviousFrame();
        CheckVsyncHolds();
    }
    bool IsHeadless() const override { return false; }
    int TakeBackgroundChange() override { return std::exchange(_background, -1); }
    int VsyncRate() const override {
        if (!_vsync) return 0;
        SDL_DisplayMode mode;
        // A display that does not say its rate is taken for the common 60 Hz.
        if (SDL_GetWindowDisplayMode(_window, &mode) != 0 || mode.refresh_rate <= 0) return 60;
        return mode.refresh_rate;
    }

private:
    // A swap need not hand the frame to the driver (on an off-screen surface it does nothing),
    // and the driver keeps every buffer a queued frame uses: frames would pile up unbounded.
    // Waiting for the frame before this one keeps at most one frame queued behind the drawing.
    void WaitForPreviousFrame() {
        constexpr GLuint64 kPatienceNs = 1'000'000'000;
        if (_frameDone) {
            glClientWaitSync(_frameDone, GL_SYNC_FLUSH_COMMANDS_BIT, kPatienceNs);
            glDeleteSync(_frameDone);
        }
        _frameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
    }
    // Some drivers take swap interval 1 and still present at once (an off-screen surface always
    // does). Frames coming much faster than the display refreshes turn the loop's own pacing on.
    void CheckVsyncHolds() {
        constexpr int kProbeFrames = 60;
        if (!_vsync) return;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (_probeFrames++ == 0) {
            _probeStart = now;
            return;
        }
        if (_probeFrames <= kProbeFrames) return;
        const double seconds = static_cast<double>(now - _probeStart) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        _probeFrames = 0;
        // True vsync never presents faster than the display refreshes.
        if (seconds >= 0.9 * kProbeFrames / VsyncRate()) return;
        _vsync = false;
        Debug::Log("Presenting does not wait for the display: the frame loop paces itself");
    }
    void UpdateSize() {
        int w, h;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        SDL_GetWindowSize(_window, &_logicalW, &_logicalH);
        Screen::SetSize(w, h);
    }
    // Window coordinates (top-left, logical points) to drawable pixels from the bottom left.
    Vec2 ToPixels(float x, float y) const {
        float sx =
            static_cast<float>(Screen::width()) / static_cast<float>(_logicalW > 0 ? _logicalW : 1);
        float sy = static_cast<float>(Screen::height()) /
                   static_cast<float>(_logicalH > 0 ? _logicalH : 1);
        return {x * sx, static_cast<float>(Screen::height()) - y * sy};
    }
    void HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
        // Only the first finger is the pointer.
        if (type == SDL_FINGERDOWN && _finger < 0) _finger = f.fingerId;
        if (f.fingerId != _finger) return;
        Vec2 p{f.x * static_cast<float>(Screen::width()),
               (1.0f - f.y) * static_cast<float>(Screen::height())};
        if (type == SDL_FINGERDOWN) Input::FeedPointerDown(p);
        if (type == SDL_FINGERMOTION) Input::FeedPointerMove(p);
        if (type == SDL_FINGERUP) {
            Input::FeedPointerUp(p);
            _finger = -1;
        }
    }
    void ToggleFullscreen() {
        bool full = SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        UpdateSize();
    }

    SDL_Window* _window;
    SDL_GLContext _gl;
    // The driver took swap interval 1, and presenting is seen to wait for the display.
    bool _vsync;
    int _probeFrames = 0;
    Uint64 _probeStart = 0;
    GLsync _frameDone = nullptr;  // the fence after the last presented frame
    int _logicalW = 1, _logicalH = 1;
    int _background = -1;
    SDL_FingerID _finger = -1;
};

}  // namespace

std::uint32_t CurrentGlContextId() {
    return g_currentContextId;
}

std::unique_ptr<Window> CreateSdlWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* w = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        Debug::LogError(std::string("Window could not be created: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(w);
    if (!gl) {
        Debug::LogError(std::string("OpenGL 3.3 context could not be created: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Where the driver offers no vsync the frame loop paces itself.
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    Debug::Log(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
               (vsync ? ", vsync" : ", no vsync"));
    return std::make_unique<SdlWindow>(w, gl, vsync);
}

}  // namespace tg
