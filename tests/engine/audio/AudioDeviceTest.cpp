/*
 * Opens the audio device on chosen SDL drivers and checks which backend then serves the sources. A
 * driver that cannot be opened leads to the null backend, while SDL's dummy driver gives a real
 * mixer. The driver comes from an environment variable, so the override has to be in place before
 * the device is opened. The last test closes the device under a playing source.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"

namespace tg {
namespace {

// Points SDL at one audio driver for the test's life.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // Copied into a string at once, because the pointer from getenv may no longer hold after
        // setenv.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (_old)
            setenv("SDL_AUDIODRIVER", _old->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> _old;
};

using AudioDeviceTest = test::AudioFixture;

TEST_F(AudioDeviceTest, AWindowWithoutASoundDevicePlaysThroughTheNullBackend) {
    AudioDriver driver("no-such-driver");
    Debug::ClearRecent();
    // The fixture has already opened the device headless; false asks for a real one in its place.
    AudioDevice::Open(false);
    EXPECT_NE(AudioDevice::Null(), nullptr);
    int lines = 0;
    for (const auto& line : Debug::RecentLines())
        if (line.find("Audio device could not be opened") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);

    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(Clip("Sounds/hit", 0.5));
    s->Play();
    EXPECT_EQ(Record().played().size(), 1u);
}

TEST_F(AudioDeviceTest, TheMixerBackendStartsUpdatesAndStopsVoices) {
    AudioDriver driver("dummy");  // SDL's silent driver: a real mixer with nowhere to play
    AudioDevice::Open(false);
    ASSERT_EQ(AudioDevice::Null(), nullptr) << "SDL's dummy audio driver did not open";
    AudioBackend& mixer = AudioDevice::Backend();

    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(Clip("Sounds/hum", 3.0));
    s->SetLoop(true);
    s->Play();
    ASSERT_NE(s->voice(), 0u);
    // The answer is an optional, so an empty one fails this comparison just as false would.
    EXPECT_EQ(mixer.IsVoiceAlive(s->voice()), std::optional<bool>(true));
    s->PlayOneShot(s->clip(), 0.5f);
    AudioListener::SetVolume(0.3f);
    s->Pause();
    Frames(3);
    // A paused voice must outlive the frames that pass, or there would be nothing left to resume.
    EXPECT_EQ(mixer.IsVoiceAlive(s->voice()), std::optional<bool>(true));

    // Kept before Stop, so the old id can still be asked about once the source holds another
    // voice.
    const VoiceId voice = s->voice();
    s->Stop();
    EXPECT_EQ(mixer.IsVoiceAlive(voice), std::optional<bool>(false));
    EXPECT_FALSE(s->isPlaying());

    // Channels are handed out again, to voices of their own.
    s->UnPause();
    s->Play();
    EXPECT_NE(s->voice(), voice);
    EXPECT_EQ(mixer.IsVoiceAlive(s->voice()), std::optional<bool>(true));
    // The old id has to stay dead even while a new voice plays.
    EXPECT_EQ(mixer.IsVoiceAlive(voice), std::optional<bool>(false));
}

TEST_F(AudioDeviceTest, ClosingTheDeviceSilencesEverySourceAndResetsTheListener) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(Clip("Sounds/hum", 3.0));
    s->Play();
    AudioListener::SetVolume(0.2f);
    // TearDown closes the device again, so Close must bear a second call.
    AudioDevice::Close();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    // The next backend starts from nothing.
    EXPECT_TRUE(Record().LiveVoices().empty());
    EXPECT_TRUE(Record().played().empty());
}

}  // namespace
}  // namespace tg
