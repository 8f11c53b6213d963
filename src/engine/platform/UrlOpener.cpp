#include "engine/platform/UrlOpener.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/platform/Toast.h"
#include "engine/platform/Window.h"

namespace tg {

namespace {

// Whether the desktop's opener is on the PATH. SDL hands the address to it in a process of its
// own and reports success whatever then happens, so a missing opener must be found here.
bool HasDesktopOpener() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty()) continue;
        const std::string file = std::string(dir) + "/xdg-open";
        if (::access(file.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
    s_last = url;
    Window* window = App::window();
    if (!window || window->IsHeadless()) return true;
    if (!HasDesktopOpener()) {
        Debug::LogWarning("UrlOpener: no xdg-open on the PATH to open " + url);
        Toast::Show(kNotOpenedToast, url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning("UrlOpener: could not open " + url + ": " + SDL_GetError());
        // The button did something after all: the player learns why nothing opened.
        Toast::Show(kNotOpenedToast, url);
        return false;
    }
    return true;
}

}  // namespace tg
