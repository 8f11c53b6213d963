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
// The channel numbers that stand for the music stream and for a voice no longer known.
constexpr int kMusic = -1;
constexpr int kNoChannel = -2;
// Clips longer than this stream from their file; shorter ones are decoded whole. The longest
// effect lasts 3 s and plays over itself; a music loop lasts 16 s or more and plays alone.
constexpr double kStreamAboveSeconds = 8.0;
// The device's format: 44.1 kHz, the rate the sounds are made at, so nothing is resampled.
constexpr int kRate = 44100;
constexpr int kChannels = 2;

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
    mix->Init(MIX_INIT_OGG);  // clips fail to load, one line each, if this did
    if (mix->OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024) != 0) {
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
    _mixer.HaltMusic();
    for (auto& [file, loaded] : _loaded) {
        if (loaded.chunk) _mixer.FreeChunk(loaded.chunk);
        if (loaded.music) _mixer.FreeMusic(loaded.music);
    }
    _mixer.CloseAudio();
    _mixer.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudioBackend::Loaded* SdlAudioBackend::Load(const std::filesystem::path& path,
                                                     std::string& error) {
    const std::string file = path.string();
    if (auto it = _loaded.find(file); it != _loaded.end()) return &it->second;
    // Opening it as music reads its headers and its length, no more; a short one is then
    // decoded into a chunk instead.
    Loaded loaded;
    loaded.music = _mixer.LoadMUS(file.c_str());
    if (!loaded.music) {
        error = SDL_GetError();
        return nullptr;
    }
    loaded.length = _mixer.MusicDuration(loaded.music);
    if (loaded.length <= kStreamAboveSeconds) {
        _mixer.FreeMusic(loaded.music);
        loaded.music = nullptr;
        loaded.chunk = _mixer.LoadWAV(file.c_str());
        if (!loaded.chunk) {
            error = SDL_GetError();
            return nullptr;
        }
        int rate = kRate, channels = kChannels;
        Uint16 format = AUDIO_S16SYS;
        _mixer.QuerySpec(&rate, &format, &channels);
        const double frameBytes = double(channels) * SDL_AUDIO_BITSIZE(format) / 8.0;
        loaded.length = double(loaded.chunk->alen) / frameBytes / rate;
    }
    return &(_loaded[file] = loaded);
}

std::optional<double> SdlAudioBackend::Prepare(const std::filesystem::path& file,
                                               std::string& error) {
    const Loaded* loaded = Load(file, error);
    if (!loaded) return std::nullopt;
    return loaded->length;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = _voiceChannel.find(voice);
    return it == _voiceChannel.end() ? kNoChannel : it->second;
}

SdlAudioBackend::Channel& SdlAudioBackend::StateOf(int channel) {
    return channel == kMusic ? _music : _channels[std::size_t(channel)];
}

void SdlAudioBackend::Apply(int channel, const VoiceMix& mix) {
    Channel& c = StateOf(channel);
    const bool music = channel == kMusic;
    int volume = int(std::lround(std::clamp(mix.gain(), 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (volume != c.volume) {
        if (music)
            _mixer.VolumeMusic(volume);
        else
            _mixer.Volume(channel, volume);
        c.volume = volume;
    }
    if (mix.paused != c.paused) {
        if (mix.paused)
            music ? _mixer.PauseMusic() : _mixer.Pause(channel);
        else
            music ? _mixer.ResumeMusic() : _mixer.Resume(channel);
        c.paused = mix.paused;
    }
    // SDL_mixer has no resampling per channel: a pitch of 0 pauses (above), anything else
    // plays at the clip's own speed. The game itself only uses 0 and 1.
    if (!_warnedPitch && mix.pitch != 0.0f && std::abs(mix.pitch - 1.0f) > 1e-3f) {
        _warnedPitch = true;
        Debug::LogWarning("Audio pitch other than 0 or 1 plays at normal speed");
    }
}

VoiceId SdlAudioBackend::StartMusic(Mix_Music* music, const std::string& name, const VoiceMix& mix,
                                    bool loop) {
    if (_music.voice) _voiceChannel.erase(_music.voice);  // one stream: the track before ends
    const VoiceId id = _next++;
    _music = Channel{id, -1, false};
    VoiceMix unpaused = mix;
    unpaused.paused = false;
    Apply(kMusic, unpaused);
    _mixer.ResumeMusic();  // the stream's pause belongs to the track before, not to this one
    if (_mixer.PlayMusic(music, loop ? -1 : 0) < 0) {
        Debug::LogWarning("Audio clip could not be played: " + name + " (" + SDL_GetError() + ")");
        _music.voice = 0;
        return 0;
    }
    _voiceChannel[id] = kMusic;
    Apply(kMusic, mix);
    return id;
}

VoiceId SdlAudioBackend::StartVoice(const AudioClip& clip, const std::string&, const VoiceMix& mix,
                                    bool loop, bool) {
    std::string error;
    const Loaded* loaded = Load(clip.file(), error);
    if (!loaded) return 0;  // logged when the clip was loaded
    if (loaded->music) return StartMusic(loaded->music, clip.name(), mix, loop);
    Mix_Chunk* chunk = loaded->chunk;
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
    if (channel != kNoChannel) Apply(channel, mix);
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel == kNoChannel) return;
    if (channel == kMusic)
        _mixer.HaltMusic();
    else
        _mixer.HaltChannel(channel);
    StateOf(channel).voice = 0;
    _voiceChannel.erase(voice);
}

std::optional<bool> SdlAudioBackend::IsVoiceAlive(VoiceId voice) const {
    int channel = ChannelOf(voice);
    if (channel == kNoChannel) return false;
    return (channel == kMusic ? _mixer.PlayingMusic() : _mixer.Playing(channel)) != 0;
}

}  // namespace tg
