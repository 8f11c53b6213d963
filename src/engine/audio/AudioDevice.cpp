#include "engine/audio/AudioDevice.h"

#include <SDL_thread.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Debug.h"

namespace tg {
namespace {
// A plain pointer on purpose: sources torn down at program exit still find a backend.
AudioBackend* g_backend = nullptr;

// What opening the sound device gave: the mixer, or why there is none.
struct Opened {
    std::unique_ptr<SdlAudioBackend> backend;
    std::string error;
};
// The sound device opens on a thread of its own while the renderer and the first scene start:
// it loads the mixer and its decoders, and a machine without a sound card has the sound
// library read all of its configuration to find none. The first use of the device waits. An
// SDL thread, not a std::thread: SDL frees what it keeps per thread only for its own.
SDL_Thread* g_opening = nullptr;
bool g_pending = false;  // g_opened holds a result not yet taken
Opened g_opened;

int OpenDevice(void*) {
    g_opened.backend = SdlAudioBackend::Open(&g_opened.error);
    return 0;
}
}  // namespace

void AudioDevice::WaitUntilOpen() {
    if (!g_pending) return;
    if (g_opening) SDL_WaitThread(g_opening, nullptr);
    g_opening = nullptr;
    g_pending = false;
    Opened opened = std::move(g_opened);
    g_opened = {};
    if (opened.backend) {
        g_backend = opened.backend.release();
        return;
    }
    Debug::LogWarning("Audio device could not be opened (" + opened.error +
                      "); running without sound");
    g_backend = new NullAudioBackend();
}

void AudioDevice::Open(bool headless) {
    Close();
    if (headless) {
        g_backend = new NullAudioBackend();
        return;
    }
    g_pending = true;
    g_opening = SDL_CreateThread(OpenDevice, "sound device", nullptr);
    if (!g_opening) OpenDevice(nullptr);  // no thread to spare: opened here
}

void AudioDevice::Close() {
    WaitUntilOpen();
    AudioSource::ForgetAllVoices();
    AudioClip::ClearCache();
    delete g_backend;
    g_backend = nullptr;
    SdlAudioBackend::CloseAfterFailedOpen();
    AudioListener::ResetState();
}

AudioBackend& AudioDevice::Backend() {
    WaitUntilOpen();
    if (!g_backend) g_backend = new NullAudioBackend();
    return *g_backend;
}

NullAudioBackend* AudioDevice::Null() {
    return dynamic_cast<NullAudioBackend*>(&Backend());
}

}  // namespace tg
