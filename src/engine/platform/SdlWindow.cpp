#include <SDL.h>
#include <epoxy/gl.h>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowGeometryFile.h"
#include "engine/platform/WindowLayout.h"

namespace tg {
namespace {

std::uint32_t g_lastContextId = 0;
std::uint32_t g_currentContextId = 0;

std::vector<WindowRect> UsableDisplays() {
    std::vector<WindowRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* w, SDL_GLContext gl, bool vsync, std::filesystem::path geometryFile,
              const WindowGeometry& opened)
        : _window(w),
          _gl(gl),
          _vsync(vsync),
          _geometryFile(std::move(geometryFile)),
          _geometry(opened) {
        g_currentContextId = ++g_lastContextId;
        _controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!_controllers)
            Debug::LogWarning(std::string("Game controllers are unavailable: ") + SDL_GetError());
        _input = std::make_unique<SdlInput>();
        if (IsOffscreen() && IsFullscreen()) RenewOffscreenSurface();
        RememberWindowed();
        UpdateSize();
    }
    ~SdlWindow() override {
        if (!_geometryFile.empty()) WindowGeometryFile::Save(_geometryFile, _geometry);
        _input.reset();
        if (_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
                    // Minimised or hidden is the background; shown and restored, back.
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        e.window.event == SDL_WINDOWEVENT_HIDDEN)
                        _background = 1;
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN)
                        _background = 0;
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _focus = 0;
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _focus = 1;
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_MOVED)
                        RememberWindowed();
                    break;
                default:
                    _input->Handle(e);
                    break;
            }
        }
        _input->FinishEvents();
        return keepOpen;
    }

    void Present() override {
        SDL_GL_SwapWindow(_window);
        WaitForPreviousFrame();
        CheckVsyncHolds();
    }
    bool IsHeadless() const override { return false; }
    int TakeBackgroundChange() override { return std::exchange(_background, -1); }
    int TakeFocusChange() override { return std::exchange(_focus, -1); }
    void AllowScreenSaver(bool allowed) override {
        if (allowed == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) return;
        allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
    }
    void SetIcon(const std::uint8_t* rgba, int size) override {
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(rgba), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
        if (!icon) {
            Debug::LogWarning(std::string("The window's icon could not be set: ") + SDL_GetError());
            return;
        }
        SDL_SetWindowIcon(_window, icon);
        SDL_FreeSurface(icon);
    }
    int VsyncRate() const override {
        if (!_vsync) return 0;
        SDL_DisplayMode mode;
        // A display that does not say its rate is taken for the common 60 Hz.
        if (SDL_GetWindowDisplayMode(_window, &mode) != 0 || mode.refresh_rate <= 0) return 60;
        return mode.refresh_rate;
    }
    void ToggleFullscreen() override {
        const bool leaving = IsFullscreen();
        SDL_SetWindowFullscreen(_window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Back in a window, at the place and size it had before (not every system restores it).
        const WindowRect& r = _geometry.rect;
        if (leaving && !WindowLayout::Unusable(r, UsableDisplays())) {
            SDL_SetWindowSize(_window, r.w, r.h);
            SDL_SetWindowPosition(_window, r.x, r.y);
        }
        if (IsOffscreen()) RenewOffscreenSurface();
        _geometry.fullscreen = IsFullscreen();
        UpdateSize();
    }
    void Hide() override { SDL_HideWindow(_window); }
    // The event the desktop sends when the only window's close button is pressed.
    void RequestClose() override {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    void Resize(int width, int height) override {
        if (IsFullscreen()) SDL_SetWindowFullscreen(_window, 0);
        SDL_SetWindowSize(_window, width, height);
        if (IsOffscreen()) RenewOffscreenSurface();
        RememberWindowed();
        UpdateSize();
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
        int w, h, logicalW, logicalH;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        SDL_GetWindowSize(_window, &logicalW, &logicalH);
        _input->SetSurface(logicalW, logicalH, w, h);
        Screen::SetSize(w, h);
    }
    static bool IsOffscreen() {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver && SDL_strcmp(driver, "offscreen") == 0;
    }
    bool IsFullscreen() const {
        return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    // The place and size to come back to: the last ones the window had outside fullscreen.
    void RememberWindowed() {
        _geometry.fullscreen = IsFullscreen();
        if (_geometry.fullscreen ||
            (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
            return;
        SDL_GetWindowPosition(_window, &_geometry.rect.x, &_geometry.rect.y);
        SDL_GetWindowSize(_window, &_geometry.rect.w, &_geometry.rect.h);
    }
    // SDL's off-screen surfaces (CI, scripts) keep the size they were made with whatever the
    // window's size says: a new window of the new size takes the GL context over.
    void RenewOffscreenSurface() {
        int x, y, w, h;
        SDL_GetWindowPosition(_window, &x, &y);
        SDL_GetWindowSize(_window, &w, &h);
        SDL_Window* renewed =
            SDL_CreateWindow(SDL_GetWindowTitle(_window), x, y, w, h, SDL_GetWindowFlags(_window));
        if (!renewed || SDL_GL_MakeCurrent(renewed, _gl) != 0) {
            Debug::LogWarning(std::string("The off-screen surface keeps its size: ") +
                              SDL_GetError());
            if (renewed) SDL_DestroyWindow(renewed);
            SDL_GL_MakeCurrent(_window, _gl);
            return;
        }
        SDL_DestroyWindow(_window);
        _window = renewed;
    }

    SDL_Window* _window;
    SDL_GLContext _gl;
    // The driver took swap interval 1, and presenting is seen to wait for the display.
    bool _vsync;
    int _probeFrames = 0;
    Uint64 _probeStart = 0;
    GLsync _frameDone = nullptr;  // the fence after the last presented frame
    int _background = -1;
    int _focus = -1;
    bool _controllers = false;
    std::unique_ptr<SdlInput> _input;
    // Where the window's place and size are kept between runs (empty: not kept).
    std::filesystem::path _geometryFile;
    WindowGeometry _geometry;
};

// The stored geometry when it still fits these displays, else a first window on the first one.
WindowGeometry ChoosePlacement(const std::filesystem::path& file) {
    const std::vector<WindowRect> displays = UsableDisplays();
    std::string error;
    std::optional<WindowGeometry> stored = WindowGeometryFile::Load(file, error);
    if (stored)
        if (auto why = WindowLayout::Unusable(stored->rect, displays)) error = *why;
    if (!error.empty()) {
        Debug::LogWarning("Stored window geometry ignored (" + file.string() + "): " + error);
        stored.reset();
    }
    if (stored) return *stored;
    return {WindowLayout::FirstWindow(displays.empty() ? WindowRect{} : displays.front()), false};
}

}  // namespace

void SetDesktopAppId(const std::string& appId) {
    ::setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
}

std::uint32_t CurrentGlContextId() {
    return g_currentContextId;
}

std::unique_ptr<Window> CreateSdlWindow(const std::string& title, int width, int height) {
    return CreateSdlWindow(title, WindowPlacement{width, height, true, {}});
}

std::unique_ptr<Window> CreateSdlWindow(const std::string& title, const WindowPlacement& p) {
    // Touches come as finger events; the mouse events SDL would make of them are dropped
    // anyway (SdlInput), so SDL need not make them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The screensaver stays allowed; only a game being played holds it off (AllowScreenSaver).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    WindowGeometry place{{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, p.width, p.height},
                         false};
    if (!p.pinned) place = ChoosePlacement(p.geometryFile);
    SDL_Window* w =
        SDL_CreateWindow(title.c_str(), place.rect.x, place.rect.y, place.rect.w, place.rect.h,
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
    if (!p.pinned) {
        SDL_SetWindowMinimumSize(w, WindowLayout::kMinWidth, WindowLayout::kMinHeight);
        if (place.fullscreen) SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    return std::make_unique<SdlWindow>(w, gl, vsync,
                                       p.pinned ? std::filesystem::path{} : p.geometryFile, place);
}

}  // namespace tg
