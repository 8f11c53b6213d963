#pragma once
// App: the frame loop. One frame, in this order:
//   before-frame hooks (the script runner) -> time -> window events into Input (F11: fullscreen)
//   -> web requests -> UI events -> Start/Update -> sequences -> tweens -> LateUpdate
//   -> render + present -> presented hooks -> end-of-frame sequences -> deferred destroys
//   -> pending scene load -> input edges cleared
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/FramePacer.h"

namespace tg {

class Window;

// Where a hook joins the frame; Presented runs right after the frame went to the window.
enum class FramePhase { BeforeFrame, UIEvents, Render, Presented };

class App {
public:
    // Hooks let engine layers (UI events, renderer) and tools (script runner) join the loop.
    static int AddHook(FramePhase phase, std::function<void()> fn);
    static void RemoveHook(int id);

    static void SetWindow(std::unique_ptr<Window> window);
    static Window* window();
    // Fixed step in seconds for every frame; nullopt runs on real time.
    static void SetFixedDeltaTime(std::optional<double> dt);

    // Frames a second the loop keeps to (60 unless the game sets another): vsync holds it where
    // the display refreshes no faster, else the loop sleeps out each frame. 0 or less leaves it
    // to vsync, or to 60 without one. A new rate counts from the next frame.
    static void SetTargetFrameRate(int rate);
    static int targetFrameRate();
    // Whether fixed steps without a window run as fast as they go (tests and tools, the
    // default), or keep to the frame rate (a headless run that waits for a signal).
    static void SetFreeRunning(bool freeRunning);
    // The clock and sleep the loop measures and paces frames with (the system's unless a test
    // gives its own).
    static void SetFrameClock(FramePacer::NowFn now, FramePacer::SleepFn sleep);

    // Runs one frame lasting `dt` seconds.
    static void RunFrame(double dt);
    // Runs frames until Quit() or the window closes; returns the exit code.
    static int Run();
    static void Quit(int exitCode = 0);
    static bool IsQuitting();

    // Frames a second while the application is in the background (minimised or hidden): the
    // loop keeps its work going, slowly, without drawing a frame nobody sees at full rate.
    static constexpr int kBackgroundFrameRate = 4;
    // The application goes to the background (true) or comes back (false). In the background
    // every sound holds, the music too, and frames slow to kBackgroundFrameRate.
    static void SendApplicationPause(bool paused);
    static bool inBackground();
    // The window lost (false) or got back (true) the keyboard's focus.
    static void SendApplicationFocus(bool focused);
    // Ends the run: the window is hidden, the background save runs, the web exchanges still
    // running get at most kShutdownWaitSeconds to end (the backup's upload among them), then
    // every object is destroyed.
    static void Shutdown();
    // A little past the longest time-out the game gives an exchange (5 s), so each ends by its
    // own time-out first.
    static constexpr double kShutdownWaitSeconds = 5.5;
    // Forgets the run's loop state (hooks, fixed step, frame rate, the quit and background flags)
    // without the background save, so the next run in this process starts fresh. The window stays
    // with whoever set it.
    static void Reset();
};

}  // namespace tg
