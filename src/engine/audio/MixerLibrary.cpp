/*
 * Fills one table of SDL_mixer function pointers at run time and hands it out through Get, which
 * gives either the whole table or null, so callers test that one pointer rather than each
 * function.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace tg {
namespace {

// The soname of SDL_mixer 2, the interface the headers describe.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

bool Load(MixerLibrary& lib) {
    SharedLibrary so(kSoname, "Audio", "running without sound");
    // The compiler can't check a name string against its field's type. A field added to the struct
    // without a line here stays null, though Get still succeeds.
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
    so.Bind(lib.QuerySpec, "Mix_QuerySpec");
    so.Bind(lib.LoadMUS, "Mix_LoadMUS");
    so.Bind(lib.FreeMusic, "Mix_FreeMusic");
    so.Bind(lib.MusicDuration, "Mix_MusicDuration");
    so.Bind(lib.PlayMusic, "Mix_PlayMusic");
    so.Bind(lib.HaltMusic, "Mix_HaltMusic");
    so.Bind(lib.PlayingMusic, "Mix_PlayingMusic");
    so.Bind(lib.VolumeMusic, "Mix_VolumeMusic");
    so.Bind(lib.PauseMusic, "Mix_PauseMusic");
    so.Bind(lib.ResumeMusic, "Mix_ResumeMusic");
    return so.Complete();  // nothing half-bound is ever called
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    static MixerLibrary lib;
    // Runs on the first call only, after lib exists; a failed load is remembered too, so later
    // calls return null without retrying.
    static const bool loaded = Load(lib);
    return loaded ? &lib : nullptr;
}

}  // namespace tg
