#include "engine/core/Engine.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowGeometryFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace tg {
namespace {
std::filesystem::path g_dataDir;
std::filesystem::path g_cacheDir;

// A folder of the desktop's base directories for this game: $<variable>/brimvale/terraglob, by
// default ~/<fallback>/brimvale/terraglob (the vendor folder the data and config folders have
// too); empty when neither is known. A relative XDG path is invalid and must be ignored.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    const char* set = std::getenv(variable);
    if (set && std::filesystem::path(set).is_absolute())
        return std::filesystem::path(set) / "brimvale" / "terraglob";
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / fallback / "brimvale" / "terraglob";
    return {};
}
}  // namespace

std::filesystem::path Engine::DefaultDataDir() {
    // SDL allocates the returned string, so it is copied into a path before SDL_free() releases
    // it.
    char* p = SDL_GetPrefPath("brimvale", "terraglob");
    if (!p) return std::filesystem::current_path() / "terraglob-data";
    std::filesystem::path dir(p);
    SDL_free(p);
    return dir;
}

std::filesystem::path Engine::DefaultLogDir() {
    return XdgFolder("XDG_STATE_HOME", ".local/state");
}

std::filesystem::path Engine::DefaultCacheDir() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

const std::filesystem::path& Engine::DataDir() {
    return g_dataDir;
}

const std::filesystem::path& Engine::CacheDir() {
    return g_cacheDir;
}

bool Engine::Start(const EngineOptions& o) {
    Debug::SetConsoleEnabled(o.consoleLog);
    if (!o.logDir.empty()) Debug::OpenLogFile(o.logDir);
    Time::Reset();
    Input::Reset();
    g_dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(g_dataDir, ec);
    if (ec) Debug::LogError("Data folder could not be created: " + g_dataDir.string());
    PlayerPrefs::Open(g_dataDir / "prefs.sqlite");
    // A run with its own data folder (tests, throwaway runs) keeps its working files there too.
    g_cacheDir = o.dataDir.empty() ? DefaultCacheDir() : o.dataDir;
    if (g_cacheDir.empty()) g_cacheDir = g_dataDir;
    // The events go beside the log, rotated as it is; a run without a log keeps them in memory.
    Analytics::SetOutputFile(o.logDir.empty() ? std::filesystem::path()
                                              : o.logDir / "analytics.jsonl");
    Resources::SetRoots(o.resourceRoots.empty() ? Resources::DefaultRoots() : o.resourceRoots);
    Random::InitState(o.seed ? *o.seed
                             : static_cast<std::uint64_t>(
                                   std::chrono::steady_clock::now().time_since_epoch().count()));
    Clock::Set(o.clock);
    Screen::SetSize(o.width, o.height);
    if (o.headless) {
        App::SetWindow(CreateNullWindow(o.width, o.height));
        App::SetFixedDeltaTime(o.fixedDt ? o.fixedDt : std::optional<double>(1.0 / 60.0));
    } else {
        WindowPlacement placement{o.width, o.height, o.pinnedSize, {}};
        // A run with its own data folder (tests, throwaway runs) keeps its window file there,
        // away from the player's.
        if (!o.pinnedSize)
            placement.geometryFile =
                o.dataDir.empty() ? WindowGeometryFile::DefaultPath() : o.dataDir / "window.json";
        auto window = CreateSdlWindow("Terraglob", placement);
        if (!window) return false;
        App::SetWindow(std::move(window));
        App::SetFixedDeltaTime(o.fixedDt);
    }
    AudioDevice::Open(o.headless);
    return true;
}

void Engine::Stop() {
    AudioDevice::WaitUntilOpen();   // before the window takes SDL's event subsystem down
    AudioListener::SetPause(true);  // silent while the last exchanges end
    App::Shutdown();
    AudioDevice::Close();
    PlayerPrefs::Close();
    Clock::Set(std::nullopt);
    Debug::CloseLogFile();
}

}  // namespace tg
