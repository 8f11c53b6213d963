// bench_frame: whole frames of the play scene drawn off-screen through the OpenGL renderer (SDL's
// offscreen driver; Mesa's software rasteriser on a machine without a GPU) at 750 x 1334, with
// 16 buildings on the board, once with the sun's shadows off and once on, and then a game
// played from a fresh board by the autoplay (allocations there are shown, not a target; the
// "steady state" is the board at rest). Reports the median
// and 99th-percentile frame time, the draw calls and triangles per frame and the heap
// allocations per frame once the scene has settled.
//
//   bench_frame [--frames N] [--country Egypt|USA|China] [--aa SAMPLES] [--size WxH]
//               [--shadows 0|1] [--ui 0|1] [--effects 0|1] [--hide NAME,NAME...]
//               [--memory-frames N] [--trace-allocations N]
//
// A frame is App::RunFrame - scripts, input, updates, sequences, tweens, rendering of every
// camera and the interface, the swap - followed by glFinish, so the software renderer's work
// is inside the measured time. The switches take parts away to show their share of the cost:
// --aa the multisampling (automatic unless told: none on a software rasteriser), --shadows 0
// the run with shadows, --ui 0 the interface, --effects 0 the colour grade, --hide the named
// objects (paths as GameObject::Find takes them, e.g. Scenery/Sea or BoardRoot) in the play
// scene and on the world map.
// --trace-allocations N writes the call stacks of the first N heap allocations of each measured
// run to stderr, to find what still allocates in a steady frame.
// Target: 60 frames per second with shadows off, and no heap allocation per frame in steady
// state.
//
// Last, resident memory over --memory-frames frames (3000 unless told) of the play scene at rest
// and of the shell demo scene, run as the game runs them (no glFinish), after a warm-up: the
// program exits with 1 when it grows by more than kMemoryGrowthBoundKb in either.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/Buildings.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorGradeEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "scenes/GameScenes.h"
#include "scenes/InGameScene.h"
#include "scenes/ShellDemoScene.h"
#include "scenes/WorldScene.h"
#include "ui/play/BoardAutomation.h"

#include "CountingAllocator.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// Long enough for every looping picture on screen (the tutorial's, 3.2 s at most) to have shown
// each of its pieces once: a label's first layout is not a steady frame's work.
constexpr int kWarmUpFrames = 200;
// The world map shows its loading card for its first seconds.
constexpr int kWorldWarmUpFrames = 360;
// Frames before the memory is first read: the scene's textures, glyphs and buffers are made and
// the driver's pools have reached their working size. The play scene at night settles after
// about ten seconds: the driver's heap takes a few MB more as a mesh leaves the view then.
constexpr int kMemoryWarmUpFrames = 900;
// At rest a frame allocates nothing, so what may still grow is a page touched late or one new
// glyph atlas page (1 MB of coverage and its 1 MB texture): 4 MB. Frames that kept what they
// drew grew by about 150 KB each, past the bound within 30 frames.
constexpr long kMemoryGrowthBoundKb = 4 * 1024;
// The play scene's day starts at the local hour and runs an hour in ten seconds; the buildings'
// night lights go on at dusk (19:00) and their first night costs the driver about 5 MB. Left to
// the wall clock, the figures would move with the hour the benchmark runs at and dusk would
// fall in the memory run some afternoons: frames are measured from noon, memory at night.
const tg::DateTime kNoon = tg::DateTime::FromParts(2026, 6, 1, 12, 0);
const tg::DateTime kNightfall = tg::DateTime::FromParts(2026, 6, 1, 19, 0);

// Allocations in each measured run whose call stacks are written out (--trace-allocations).
int g_traceBudget = 0;

struct Figures {
    double medianMs = 0, p99Ms = 0;
    int frames = 0, drawCalls = 0, triangles = 0;
    double allocationsPerFrame = 0;
};

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Frames until `frames` are measured or `going` (when given) says the run is over, after
// `warmUp` frames.
Figures Measure(int frames, const std::function<bool()>& going = {}, int warmUp = kWarmUpFrames) {
    for (int i = 0; i < warmUp; ++i) tg::App::RunFrame(kDt);
    glFinish();
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    int draws = 0, triangles = 0;
    const std::size_t allocationsBefore = g_allocations;
    g_tracedAllocations = g_traceBudget;
    for (int i = 0; i < frames && (!going || going()); ++i) {
        const auto start = std::chrono::steady_clock::now();
        tg::App::RunFrame(kDt);
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        draws = std::max(draws, tg::Renderer::stats().drawCalls);
        triangles = std::max(triangles, tg::Renderer::stats().triangles);
    }
    const std::size_t allocations = g_allocations - allocationsBefore;
    g_tracedAllocations = 0;
    Figures f;
    f.medianMs = Percentile(times, 0.5);
    f.p99Ms = Percentile(times, 0.99);
    f.drawCalls = draws;
    f.triangles = triangles;
    f.frames = static_cast<int>(times.size());
    f.allocationsPerFrame = static_cast<double>(allocations) / std::max(f.frames, 1);
    return f;
}

// Resident memory of this process in KB; 0 when it cannot be read.
long ResidentKb() {
    long size = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Reports how much resident memory grows over `frames` frames after the warm-up; false when it
// grows past the bound. No glFinish between frames: it would hide frames left queued in the driver.
bool StaysFlat(const char* name, int frames) {
    for (int i = 0; i < kMemoryWarmUpFrames; ++i) tg::App::RunFrame(kDt);
    const long before = ResidentKb();
    for (int i = 0; i < frames; ++i) tg::App::RunFrame(kDt);
    const long growth = ResidentKb() - before;
    const bool flat = growth <= kMemoryGrowthBoundKb;
    std::printf("%-12s resident memory %ld KB, grew %ld KB over %d frames (bound %ld KB): %s\n",
                name, before + growth, growth, frames, kMemoryGrowthBoundKb,
                flat ? "flat" : "GROWS");
    return flat;
}

// Deactivates the objects named in `list` (comma-separated paths) that this scene has.
void HideObjects(const std::string& list) {
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, end - start);
        if (tg::GameObject* g = tg::GameObject::Find(name))
            g->SetActive(false);
        else
            std::fprintf(stderr, "bench_frame: no object %s to hide\n", name.c_str());
        start = end + 1;
    }
}

void Report(const char* name, const Figures& f) {
    std::printf(
        "%-12s median %7.2f ms (%5.1f fps)  p99 %7.2f ms  draw calls %4d  triangles %6d  "
        "allocations/frame %.2f\n",
        name, f.medianMs, 1000.0 / f.medianMs, f.p99Ms, f.drawCalls, f.triangles,
        f.allocationsPerFrame);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    int memoryFrames = 3000;
    std::string country = "Egypt";
    bool ui = true, effects = true;
    int width = 750, height = 1334;
    bool withShadows = true;
    std::string hide;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--frames")
            frames = std::max(10, std::atoi(argv[i + 1]));
        else if (arg == "--memory-frames")
            memoryFrames = std::max(10, std::atoi(argv[i + 1]));
        else if (arg == "--country")
            country = argv[i + 1];
        else if (arg == "--aa")
            tg::Renderer::SetAntiAliasing(std::atoi(argv[i + 1]));
        else if (arg == "--size")
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (arg == "--shadows")
            withShadows = std::atoi(argv[i + 1]) != 0;
        else if (arg == "--ui")
            ui = std::atoi(argv[i + 1]) != 0;
        else if (arg == "--effects")
            effects = std::atoi(argv[i + 1]) != 0;
        else if (arg == "--hide")
            hide = argv[i + 1];
        else if (arg == "--trace-allocations")
            g_traceBudget = std::max(0, std::atoi(argv[i + 1]));
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto dataDir = std::filesystem::temp_directory_path() / "tg-bench-frame";
    std::filesystem::remove_all(dataDir);

    tg::EngineOptions options;
    options.headless = false;
    options.dataDir = dataDir;
    options.width = width;
    options.height = height;
    options.seed = 7;
    options.fixedDt = kDt;
    options.consoleLog = false;
    if (!tg::Engine::Start(options)) {
        std::fprintf(stderr, "bench_frame: no OpenGL window could be opened\n");
        tg::Engine::Stop();
        return 1;
    }
    tg::Clock::Set(kNoon);
    tg::Renderer::Install();
    if (ui) tg::UiRenderer::Install();
    if (!tg::Renderer::DrawsPixels()) {
        std::fprintf(stderr, "bench_frame: the OpenGL renderer did not start\n");
        tg::Engine::Stop();
        return 1;
    }

    // A game in progress with a building on every tile, the country's tiers mixed.
    tg::GameData::LoadData();
    tg::GameData::LoadPrevData();
    tg::Constants::InitConstant();
    const tg::Country c = tg::CountryFromName(country);
    tg::GameData::_playerStat->_selectedCountry = c == tg::Country::None ? tg::Country::Egypt : c;
    tg::GameData::_playerStat->_selectedDifficulty = tg::Enums::DifficultyState::Master;
    tg::GameData::_prevData->_prevRideIndexList = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 3, 2, 1}};
    tg::GameData::_prevData->_prevScoreList = {0};
    tg::RegisterGameScenes();
    tg::SceneManager::LoadScene(tg::kInGameScene);
    tg::GameObject* sunObject = tg::GameObject::Find("Directional Light");
    tg::Light* sun = sunObject ? sunObject->GetComponent<tg::Light>() : nullptr;
    if (!sun) {
        std::fprintf(stderr, "bench_frame: the play scene has no sun\n");
        tg::Engine::Stop();
        return 1;
    }

    HideObjects(hide);
    if (!effects)
        if (tg::GameObject* cam = tg::GameObject::Find("Main Camera"))
            if (auto* grade = cam->GetComponent<tg::ColorGradeEffect>()) grade->SetEnabled(false);
    std::printf("bench_frame: %s board, 16 buildings, 750 x 1334, %d frames each\n",
                country.c_str(), frames);
    const tg::LightShadows laidOut = sun->shadows();
    sun->SetShadows(tg::LightShadows::None);
    const Figures off = Measure(frames);
    Report("shadows off", off);
    sun->SetShadows(laidOut == tg::LightShadows::None ? tg::LightShadows::Soft : laidOut);
    Figures on;
    if (withShadows) {
        on = Measure(frames);
        Report("shadows on", on);
    }
    // Then a game played by the autoplay from a fresh board: blocks slide, merge and pop, and
    // the shadows follow them.
    if (withShadows) {
        tg::GameData::_prevData->_prevRideIndexList.clear();
        tg::GameData::_prevData->_prevScoreList.clear();
        tg::SceneManager::LoadScene(tg::kInGameScene);
        tg::ScriptRunner::RegisterBuiltins();
        tg::RegisterBoardAutomation();
        tg::ScriptRunner runner;
        runner.LoadText("wait 0.5\nautoplay 100000\n");
        const int hook = tg::App::AddHook(tg::FramePhase::BeforeFrame, [&] { runner.Advance(); });
        const Figures playing = Measure(frames, [&] { return !runner.finished(); });
        Report("playing", playing);
        if (playing.frames < frames)
            for (const std::string& line : tg::Debug::RecentLines(400))
                if (line.find("autoplay") != std::string::npos || !runner.error().empty())
                    std::printf("  %s\n", line.c_str());
        if (!runner.error().empty()) std::printf("  %s\n", runner.error().c_str());
        tg::App::RemoveHook(hook);
    }
    // The world map as the game opens on it, at the default graphics level, nothing touched.
    tg::SceneManager::LoadScene(tg::kWorldScene);
    HideObjects(hide);
    const Figures world = Measure(frames, {}, kWorldWarmUpFrames);
    Report("world map", world);
    // The memory of each scene the game can start in, the play scene on a full board at rest.
    tg::GameData::_prevData->_prevRideIndexList = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 3, 2, 1}};
    tg::GameData::_prevData->_prevScoreList = {0};
    tg::Clock::Set(kNightfall);
    tg::SceneManager::LoadScene(tg::kInGameScene);
    bool flat = StaysFlat("play scene", memoryFrames);
    tg::SceneManager::LoadScene(tg::kShellDemoScene);
    flat = StaysFlat("shell demo", memoryFrames) && flat;
    const bool fast = off.medianMs <= 1000.0 / 60.0;
    const bool still = off.allocationsPerFrame == 0.0 && on.allocationsPerFrame == 0.0 &&
                       world.allocationsPerFrame == 0.0;
    std::printf(
        "target 60 fps with shadows off: %s; no allocation per frame: %s; flat memory: %s\n",
        fast ? "met" : "missed", still ? "met" : "missed", flat ? "met" : "missed");
    tg::Engine::Stop();
    std::filesystem::remove_all(dataDir);
    return flat ? 0 : 1;
}
