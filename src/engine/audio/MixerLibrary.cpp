/*
 * Binds the SDL_mixer functions used for playback at run time and hands them out as one table, or
 * null when loading did not complete.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace tg {
namespace {

// The soname of SDL_mixer 2, the interface the headers describe.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

bool Load(MixerLibrary& lib) {
    SharedLibrary so(kSoname, "Audio", "running without sound");
    so.Bind(lib.Init, "Mix_Init");
    so.Bind(lib.Quit, "Mix_Quit");
    so.Bind(lib.OpenAudio, "Mix_OpenAudio");
    so.Bind(lib.CloseAudio, "Mix_CloseAudio");
    so.Bind(lib.AllocateChannels, "Mix_AllocateChannels");
    so.Bind(lib.LoadWAV, "Mix_LoadWAV");
    so.Bind(lib.FreeChunk, "Mix_FreeChunk");
    so.Bind(lib.PlayChannel, "Mix_PlayChannel");
    so.Bind(lib.HaltChannel, "Mix_HaltChannel");
    so.Bind(lib.Playing, "Mix_Playing");
    so.Bind(lib.Volume, "Mix_Volume");
    so.Bind(lib.Pause, "Mix_Pause");
    so.Bind(lib.Resume, "Mix_Resume");
    return so.Complete();  // nothing half-bound is ever called
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    static MixerLibrary lib;
    // The first call loads and later calls reuse the outcome, so a failure is not retried.
    // Initialisation of a local static is thread-safe, which matters as the device opens on its
    // own thread.
    static const bool loaded = Load(lib);
    return loaded ? &lib : nullptr;
}

}  // namespace tg
