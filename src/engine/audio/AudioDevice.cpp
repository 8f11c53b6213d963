#include "engine/audio/AudioDevice.h"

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
}  // namespace

void AudioDevice::Open(bool headless) {
    Close();
    if (!headless) {
        std::string error;
        if (auto sdl = SdlAudioBackend::Open(&error)) {
            g_backend = sdl.release();
            return;
        }
        Debug::LogWarning("Audio device could not be opened (" + error +
                          "); running without sound");
    }
    g_backend = new NullAudioBackend();
}

void AudioDevice::Close() {
    AudioSource::ForgetAllVoices();
    AudioClip::ClearCache();
    delete g_backend;
    g_backend = nullptr;
    SdlAudioBackend::CloseAfterFailedOpen();
    AudioListener::ResetState();
}

AudioBackend& AudioDevice::Backend() {
    if (!g_backend) g_backend = new NullAudioBackend();
    return *g_backend;
}

NullAudioBackend* AudioDevice::Null() {
    return dynamic_cast<NullAudioBackend*>(&Backend());
}

}  // namespace tg
