/*
 * Records each requested address first, then hands it to SDL unless there is no window or a
 * headless one, which counts as success.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/platform/Window.h"

namespace tg {

bool UrlOpener::Open(const std::string& url) {
    s_last = url;
    Window* window = App::window();
    if (!window || window->IsHeadless()) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning("UrlOpener: could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace tg
