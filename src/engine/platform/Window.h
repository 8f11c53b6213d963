#pragma once
// Window: the platform surface. It turns the system's events into Input and application
// events, and shows each rendered frame. The null window (headless) has no events.
#include <cstdint>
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
    // The display's refresh rate when presenting waits for it (vsync), else 0.
    virtual int VsyncRate() const { return 0; }
};

// A number for the live GL context, never reused within the run (0: none). GL objects
// remember it so a handle made in an earlier context is never used or deleted in a new one.
std::uint32_t CurrentGlContextId();

// No display: the frame loop runs the same, nothing is shown.
std::unique_ptr<Window> CreateNullWindow(int width, int height);
// An SDL window with an OpenGL 3.3 core context; null (with a log line) when none can be made.
std::unique_ptr<Window> CreateSdlWindow(const std::string& title, int width, int height);

}  // namespace tg
