#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Debug.h"

namespace tg {
namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

// A failed open leaves SDL's audio subsystem up until the device is closed: shutting it down
// waits out its device watcher's sleep, a tenth of a second on every start without a sound card.
bool g_subsystemAfterFailedOpen = false;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints each step of a failed search for a sound card straight to stderr, a page of lines
// on a machine without one; our single warning says it instead. SDL loads ALSA at run time, so
// its handler is set the same way, and nothing is to silence where ALSA is not installed.
void SilenceAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW);  // kept loaded: SDL uses the same one
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(IgnoreAlsaMessage) == 0;
    }();
    (void)done;
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    const MixerLibrary* mix = MixerLibrary::Get();
    if (!mix) {
        if (error) *error = "SDL_mixer could not be loaded";
        return nullptr;
    }
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    mix->Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG clips fail alone if this did
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = SDL_GetError();
        mix->Quit();
        g_subsystemAfterFailedOpen = true;
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(*mix));
    backend->_channels.resize(std::size_t(mix->AllocateChannels(kFirstChannels)));
    return backend;
}

void SdlAudioBackend::CloseAfterFailedOpen() {
    if (!g_subsystemAfterFailedOpen) return;
    g_subsystemAfterFailedOpen = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioBackend::~SdlAudioBackend() {
    _mixer.HaltChannel(-1);
    for (auto& [file, chunk] : _chunks)
        if (chunk) _mixer.FreeChunk(chunk);
    _mixer.CloseAudio();
    _mixer.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    const std::string file = clip.file().string();
    auto it = _chunks.find(file);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = _mixer.LoadWAV(file.c_str());
    if (!chunk)
        Debug::LogError("Audio clip could not be decoded: " + file + " (" + SDL_GetError() + ")");
    _chunks[file] = chunk;
    return chunk;
}

bool SdlAudioBackend::Prepare(const AudioClip& clip) {
    return ChunkFor(clip) != nullptr;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = _voiceChannel.find(voice);
    return it == _voiceChannel.end() ? -1 : it->second;
}

void SdlAudioBackend::Apply(int channel, const VoiceMix& mix) {
    Channel& c = _channels[std::size_t(channel)];
    int volume = int(std::lround(std::clamp(mix.gain(), 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (volume != c.volume) {
        _mixer.Volume(channel, volume);
        c.volume = volume;
    }
    if (mix.paused != c.paused) {
        if (mix.paused)
            _mixer.Pause(channel);
        else
            _mixer.Resume(channel);
        c.paused = mix.paused;
    }
    // SDL_mixer has no resampling per channel: a pitch of 0 pauses (above), anything else
    // plays at the clip's own speed. The game itself only uses 0 and 1.
    if (!_warnedPitch && mix.pitch != 0.0f && std::abs(mix.pitch - 1.0f) > 1e-3f) {
        _warnedPitch = true;
        Debug::LogWarning("Audio pitch other than 0 or 1 plays at normal speed");
    }
}

VoiceId SdlAudioBackend::StartVoice(const AudioClip& clip, const std::string&, const VoiceMix& mix,
                                    bool loop, bool) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = -1;
    for (std::size_t i = 0; i < _channels.size() && channel < 0; ++i)
        if (!_mixer.Playing(int(i))) channel = int(i);
    if (channel < 0 && int(_channels.size()) < kMaxChannels) {
        channel = int(_channels.size());
        _channels.resize(std::size_t(_mixer.AllocateChannels(int(_channels.size()) * 2)));
    }
    if (channel < 0) {
        Debug::LogWarning("No free audio channel for " + clip.name());
        return 0;
    }
    Channel& c = _channels[std::size_t(channel)];
    if (c.voice) _voiceChannel.erase(c.voice);  // that voice has ended
    // The volume goes on before the first sample; playing clears the channel's pause.
    const VoiceId id = _next++;
    c = Channel{id, -1, false};
    VoiceMix unpaused = mix;
    unpaused.paused = false;
    Apply(channel, unpaused);
    if (_mixer.PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Debug::LogWarning("Audio clip could not be played: " + clip.name() + " (" + SDL_GetError() +
                          ")");
        c.voice = 0;
        return 0;
    }
    _voiceChannel[id] = channel;
    Apply(channel, mix);
    return id;
}

void SdlAudioBackend::UpdateVoice(VoiceId voice, const VoiceMix& mix) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Apply(channel, mix);
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    _mixer.HaltChannel(channel);
    _channels[std::size_t(channel)].voice = 0;
    _voiceChannel.erase(voice);
}

std::optional<bool> SdlAudioBackend::IsVoiceAlive(VoiceId voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && _mixer.Playing(channel) != 0;
}

}  // namespace tg
