#pragma once
// AudioDevice: which backend plays sound for this run. Headless runs use the recording null
// backend; windowed runs SDL_mixer, falling back to the null backend (with one log line)
// on a machine without a usable sound device. Until Open is called the null backend serves.
// A windowed Open returns at once: the device opens on a thread, and the first call that needs
// it (Backend, Null, Close, WaitUntilOpen) waits for it. Main thread only.
namespace tg {

class AudioBackend;
class NullAudioBackend;

class AudioDevice {
public:
    // Chooses the backend for the run (closing any previous one).
    static void Open(bool headless);
    // Waits for a device still opening; SDL must not shut down under it.
    static void WaitUntilOpen();
    // Stops every voice, forgets cached clips and resets the listener.
    static void Close();
    // The backend in use; the null backend when none was opened.
    static AudioBackend& Backend();
    // The recording backend when it is the one in use, else null (tests inspect it).
    static NullAudioBackend* Null();
};

}  // namespace tg
