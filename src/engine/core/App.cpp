#include "engine/core/App.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchBuffers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Window.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/tween/Tween.h"

namespace tg {
namespace {

struct Hook {
    int id;
    FramePhase phase;
    // Shared, so a phase can run its hooks from a snapshot while one of them adds or removes
    // another.
    std::shared_ptr<const std::function<void()>> fn;
};

constexpr int kDefaultFrameRate = 60;

double SystemSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SystemSleep(double seconds) {
    SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

struct AppState {
    std::vector<Hook> hooks;
    int nextHook = 1;
    std::unique_ptr<Window> window;
    std::optional<double> fixedDt;
    bool quitting = false;
    int exitCode = 0;
    bool inBackground = false;
    bool freeRunning = true;
    int targetFrameRate = kDefaultFrameRate;
    FramePacer pacer{SystemSeconds, SystemSleep};
};

AppState& A() {
    static AppState a;
    return a;
}

// Lets the running web exchanges and the sequences awaiting them go on, frame-free and on the
// wall clock, until none runs or the wait is up.
void FinishWebExchanges() {
    const double start = SystemSeconds();
    double last = start;
    bool running = WebRequest::RunningCount() > 0;
    if (running) Debug::Log("Waiting for the web exchanges still running before closing");
    while (running) {
        SystemSleep(0.005);
        const double now = SystemSeconds();
        Time::BeginFrame(std::min(now - last, 0.1));
        last = now;
        WebRequest::PollAll();
        // One more round after the last exchange ended, for the sequence that reads its answer.
        running = WebRequest::RunningCount() > 0 && now - start < App::kShutdownWaitSeconds;
        SequenceScheduler::ResumeTimed();
        SequenceScheduler::ResumeEndOfFrame();
    }
    if (WebRequest::RunningCount() > 0)
        Debug::LogWarning("Closing with " + std::to_string(WebRequest::RunningCount()) +
                          " web exchanges unanswered");
}

void RunHooks(FramePhase phase) {
    static ScratchBuffers<std::shared_ptr<const std::function<void()>>> scratch;
    auto fns = scratch.Take();
    for (auto& h : A().hooks)
        if (h.phase == phase) fns->push_back(h.fn);
    for (auto& fn : *fns) (*fn)();
}

}  // namespace

int App::AddHook(FramePhase phase, std::function<void()> fn) {
    int id = A().nextHook++;
    A().hooks.push_back({id, phase, std::make_shared<const std::function<void()>>(std::move(fn))});
    return id;
}

void App::RemoveHook(int id) {
    auto& h = A().hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [&](const Hook& x) { return x.id == id; }), h.end());
}

void App::SetWindow(std::unique_ptr<Window> window) {
    A().window = std::move(window);
}
Window* App::window() {
    return A().window.get();
}
void App::SetFixedDeltaTime(std::optional<double> dt) {
    A().fixedDt = dt;
}

void App::SetFreeRunning(bool freeRunning) {
    A().freeRunning = freeRunning;
}

void App::SetTargetFrameRate(int rate) {
    A().targetFrameRate = rate;
}
int App::targetFrameRate() {
    return A().targetFrameRate;
}
void App::SetFrameClock(FramePacer::NowFn now, FramePacer::SleepFn sleep) {
    A().pacer = FramePacer(std::move(now), std::move(sleep));
}

void App::RunFrame(double dt) {
    RunHooks(FramePhase::BeforeFrame);
    if (A().quitting) return;
    Time::BeginFrame(dt);
    Clock::Tick(dt);
    if (Window* w = A().window.get()) {
        if (!w->PollEvents()) Quit(0);
        // F11 is the desktop's fullscreen key in every scene (and in scripts, `key F11`).
        if (Input::GetKeyDown(KeyCode::F11)) w->ToggleFullscreen();
        int bg = w->TakeBackgroundChange();
        if (bg >= 0) SendApplicationPause(bg == 1);
        int focus = w->TakeFocusChange();
        if (focus >= 0) SendApplicationFocus(focus == 1);
    }
    WebRequest::PollAll();
    RunHooks(FramePhase::UIEvents);
    SceneManager::RunStarts();
    SceneManager::RunUpdates();
    SequenceScheduler::ResumeTimed();
    Tween::Update();
    SceneManager::RunLateUpdates();
    RunHooks(FramePhase::Render);
    if (Window* w = A().window.get()) w->Present();
    RunHooks(FramePhase::Presented);
    SequenceScheduler::ResumeEndOfFrame();
    SceneManager::ProcessDestroys(Time::time());
    SceneManager::ProcessPendingLoad();
    Input::EndFrame();
}

int App::Run() {
    AppState& a = A();
    double last = a.pacer.Now();
    while (!a.quitting) {
        double dt;
        if (a.fixedDt) {
            dt = *a.fixedDt;
        } else {
            const double now = a.pacer.Now();
            dt = std::clamp(now - last, 0.0, 0.1);  // a stall is not a leap
            last = now;
        }
        RunFrame(dt);
        if (a.quitting) break;
        // Fixed steps without a window are tests and tools: as fast as they go, except while
        // a web exchange runs - its time-out is counted in frames, so frames then keep to the
        // wall clock as a played game's would. Otherwise presenting may already wait for a
        // display that refreshes no faster than the rate.
        const Window* w = a.window.get();
        if (a.fixedDt && (!w || w->IsHeadless()) && a.freeRunning) {
            if (WebRequest::RunningCount() > 0)
                a.pacer.Wait(std::max(1, static_cast<int>(std::lround(1.0 / *a.fixedDt))));
            continue;
        }
        if (a.inBackground && w && !w->IsHeadless()) {
            a.pacer.Wait(kBackgroundFrameRate);
            continue;
        }
        const int vsync = w ? w->VsyncRate() : 0;
        const int rate = a.targetFrameRate;
        if (vsync > 0 && (rate <= 0 || vsync <= rate)) continue;
        // Without a frame rate nor vsync a loop would spin a core flat out.
        a.pacer.Wait(rate > 0 ? rate : kDefaultFrameRate);
    }
    return a.exitCode;
}

void App::Quit(int exitCode) {
    if (!A().quitting) A().exitCode = exitCode;
    A().quitting = true;
}

bool App::IsQuitting() {
    return A().quitting;
}

void App::SendApplicationPause(bool paused) {
    A().inBackground = paused;
    Debug::Log(paused ? "Application paused" : "Application resumed");
    AudioListener::SetBackgroundPause(paused);
    SceneManager::SendApplicationPause(paused);
}

bool App::inBackground() {
    return A().inBackground;
}

void App::SendApplicationFocus(bool focused) {
    Debug::Log(focused ? "Application focused" : "Application lost focus");
    SceneManager::SendApplicationFocus(focused);
}

void App::Shutdown() {
    if (A().window) A().window->Hide();
    // Closing the program counts as going to the background: state gets saved (and backed up).
    if (!A().inBackground) SceneManager::SendApplicationPause(true);
    FinishWebExchanges();
    SceneManager::Reset();
    Tween::Clear();
    A().hooks.clear();
    A().window.reset();
    A().quitting = false;
    A().inBackground = false;
    AudioListener::SetBackgroundPause(false);
    A().targetFrameRate = kDefaultFrameRate;
    A().pacer = FramePacer(SystemSeconds, SystemSleep);
}

void App::Reset() {
    AppState& a = A();
    a.hooks.clear();
    a.fixedDt.reset();
    a.quitting = false;
    a.exitCode = 0;
    a.inBackground = false;
    a.freeRunning = true;
    a.targetFrameRate = kDefaultFrameRate;
    AudioListener::SetBackgroundPause(false);
}

}  // namespace tg
