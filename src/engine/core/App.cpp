#include "engine/core/App.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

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

struct AppState {
    std::vector<Hook> hooks;
    int nextHook = 1;
    std::unique_ptr<Window> window;
    std::optional<double> fixedDt;
    bool quitting = false;
    int exitCode = 0;
    bool inBackground = false;
};

AppState& A() {
    static AppState a;
    return a;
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

void App::RunFrame(double dt) {
    RunHooks(FramePhase::BeforeFrame);
    if (A().quitting) return;
    Time::BeginFrame(dt);
    Clock::Tick(dt);
    if (Window* w = A().window.get()) {
        if (!w->PollEvents()) Quit(0);
        int bg = w->TakeBackgroundChange();
        if (bg >= 0) SendApplicationPause(bg == 1);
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
    SequenceScheduler::ResumeEndOfFrame();
    SceneManager::ProcessDestroys(Time::time());
    SceneManager::ProcessPendingLoad();
    Input::EndFrame();
}

int App::Run() {
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!A().quitting) {
        double dt;
        if (A().fixedDt) {
            dt = *A().fixedDt;
        } else {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = std::clamp(static_cast<double>(now - last) / freq, 0.0,
                            0.1);  // a stall is not a leap
            last = now;
        }
        RunFrame(dt);
        // Without vsync (headless on real time) keep to about 60 frames a second.
        if (!A().fixedDt && A().window && A().window->IsHeadless()) SDL_Delay(16);
    }
    return A().exitCode;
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
    SceneManager::SendApplicationPause(paused);
}

void App::Shutdown() {
    // Closing the program counts as going to the background: state gets saved.
    if (!A().inBackground) SceneManager::SendApplicationPause(true);
    SceneManager::Reset();
    Tween::Clear();
    A().hooks.clear();
    A().window.reset();
    A().quitting = false;
    A().inBackground = false;
}

void App::Reset() {
    AppState& a = A();
    a.hooks.clear();
    a.fixedDt.reset();
    a.quitting = false;
    a.exitCode = 0;
    a.inBackground = false;
}

}  // namespace tg
