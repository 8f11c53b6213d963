/*
 * Reads and writes text through SDL once its video subsystem is running, and otherwise through a
 * string private to the process.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace tg {

namespace {

std::string& OwnText() {
    static std::string text;
    return text;
}

bool HasSystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

std::string Clipboard::GetText() {
    if (!HasSystemClipboard()) return OwnText();
    char* text = SDL_GetClipboardText();
    // SDL allocates the returned text, so it is copied before being freed.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void Clipboard::SetText(const std::string& utf8) {
    if (HasSystemClipboard()) {
        SDL_SetClipboardText(utf8.c_str());
        return;
    }
    OwnText() = utf8;
}

void Clipboard::Reset() {
    OwnText().clear();
}

}  // namespace tg
