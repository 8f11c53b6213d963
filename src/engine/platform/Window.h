#pragma once
// Window: the platform surface. It turns the system's events into Input and application
// events, and shows each rendered frame. The null window (headless) has no events.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace tg {

class Window {
public:
    virtual ~Window() = default;
    // Feeds pending events into Input; returns false when the user asked to close.
    virtual bool PollEvents() = 0;
    // Shows the frame just rendered.
    virtual void Present() = 0;
    virtual bool IsHeadless() const = 0;
    // Minimised since the last call (true) or restored (false); nullopt-like -1 for none.
    // The frame loop turns these into OnApplicationPause.
    virtual int TakeBackgroundChange() { return -1; }
    // The keyboard's focus lost (0) or got back (1) since the last call; -1 for none.
    virtual int TakeFocusChange() { return -1; }
    // Whether the desktop may start its screensaver (or blank the display) now.
    virtual void AllowScreenSaver(bool /*allowed*/) {}
    // The window's icon: RGBA pixels, rows top first, `size` pixels square.
    virtual void SetIcon(const std::uint8_t* /*rgba*/, int /*size*/) {}
    // The display's refresh rate when presenting waits for it (vsync), else 0.
    virtual int VsyncRate() const { return 0; }
    // Gives the window (and so Screen) this size in points, leaving fullscreen first: what a
    // player's dragging of the window's edge does. Without a display only Screen changes.
    virtual void Resize(int width, int height);
    // Goes to desktop fullscreen or back to the window as it was (the F11 key).
    virtual void ToggleFullscreen() {}
    // Takes the window off the screen while the program finishes its last work.
    virtual void Hide() {}
    // Asks to close the window as its title bar's close button does (scripts): the next
    // PollEvents answers false.
    virtual void RequestClose() {}
};

// Where and how big a window opens: pinned to `width` x `height` (tests, scripts, --size), or
// fitted to the display and then remembered between runs in `geometryFile` (none: not kept).
struct WindowPlacement {
    int width = 750;
    int height = 1334;
    bool pinned = true;
    std::filesystem::path geometryFile;
};

// A number for the live GL context, never reused within the run (0: none). GL objects
// remember it so a handle made in an earlier context is never used or deleted in a new one.
std::uint32_t CurrentGlContextId();

// Names the program to the desktop before its first window opens (the X11 window class and the
// Wayland app id), so docks and task bars match the window to the desktop entry of that name.
// Call it before any thread starts: it sets environment variables SDL reads. A name the user
// set in the environment stays.
void SetDesktopAppId(const std::string& appId);

// No display: the frame loop runs the same, nothing is shown.
std::unique_ptr<Window> CreateNullWindow(int width, int height);
// An SDL window with an OpenGL 3.3 core context; null (with a log line) when none can be made.
// Resizable; F11 toggles desktop fullscreen; game controllers are opened as they are plugged.
std::unique_ptr<Window> CreateSdlWindow(const std::string& title, const WindowPlacement& placement);
// The same, pinned to `width` x `height`.
std::unique_ptr<Window> CreateSdlWindow(const std::string& title, int width, int height);

}  // namespace tg
