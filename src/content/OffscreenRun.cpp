#include "content/OffscreenRun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace tg {

int RunOffscreen(const std::string& command, const std::function<bool()>& draw) {
    // The picture needs no window on screen; SDL's off-screen driver gives a GL context
    // anywhere, unless the caller chose a driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EngineOptions options;
    options.headless = false;
    options.width = 64;
    options.height = 64;
    options.consoleLog = false;
    options.dataDir = std::filesystem::temp_directory_path() /
                      ("terraglob-offscreen-" + std::to_string(::getpid()));
    if (!Engine::Start(options)) {
        std::cerr << command << ": no OpenGL context could be created\n";
        Engine::Stop();
        std::filesystem::remove_all(options.dataDir);
        return 1;
    }
    // A still picture: smooth edges are worth their time even on a software rasteriser.
    if (Renderer::antiAliasing() == Renderer::kAutomaticAntiAliasing) Renderer::SetAntiAliasing(4);
    Renderer::Install();
    SceneManager::Register("Offscreen", [] {});
    SceneManager::LoadScene("Offscreen");
    const bool ok = draw();
    Renderer::Uninstall();
    Engine::Stop();
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir, ec);
    return ok ? 0 : 1;
}

}  // namespace tg
