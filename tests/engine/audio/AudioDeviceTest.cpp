/*
 * Tests the audio device with SDL's mixer and with the null backend. Open(false) asks for the
 * mixer, the driver named in the environment decides whether that works, and AudioDevice::Null()
 * is null only while the mixer is in use. The tests play through AudioSource components and then
 * ask the backend which voices are alive. The fixture has already opened the recording null
 * backend, so a test that wants the mixer must set the driver and open the device again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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
    // Create this before AudioDevice::Open, as SDL reads the variable when its audio starts. The
    // old value is copied into a string because setenv may invalidate the pointer getenv returned.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // A variable that was not set before is removed again, not left as an empty string.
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
    AudioDevice::Open(false);
    EXPECT_NE(AudioDevice::Null(), nullptr);
    int lines = 0;
    for (const auto& line : Debug::RecentLines())
        if (line.find("Audio device could not be opened") != std::string::npos) ++lines;
    // The fallback is reported, and just once.
    EXPECT_EQ(lines, 1);

    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(Clip("Sounds/hit", 0.5));
    s->Play();
    // The source is used as with a real device, and the fallback records the play.
    EXPECT_EQ(Record().played().size(), 1u);
}

TEST_F(AudioDeviceTest, TheMixerBackendStartsUpdatesAndStopsVoices) {
    AudioDriver driver("dummy");  // SDL's silent driver: a real mixer with nowhere to play
    AudioDevice::Open(false);
    // Stops here if the null backend took over, as the voice checks below are about the mixer.
    ASSERT_EQ(AudioDevice::Null(), nullptr) << "SDL's dummy audio driver did not open";
    AudioBackend& mixer = AudioDevice::Backend();

    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(Clip("Sounds/hum", 3.0));
    s->SetLoop(true);
    s->Play();
    ASSERT_NE(s->voice(), 0u);
    // The answer is an optional, so a backend that can't tell would fail here just like a dead
    // voice.
    EXPECT_EQ(mixer.IsVoiceAlive(s->voice()), std::optional<bool>(true));
    s->PlayOneShot(s->clip(), 0.5f);
    AudioListener::SetVolume(0.3f);
    s->Pause();
    // Lets the engine run some frames with the source paused and the listener's volume changed; a
    // paused voice must still count as alive.
    Frames(3);
    EXPECT_EQ(mixer.IsVoiceAlive(s->voice()), std::optional<bool>(true));

    // Kept in a local, because the checks after Stop need the old number whatever the source then
    // holds.
    const VoiceId voice = s->voice();
    s->Stop();
    EXPECT_EQ(mixer.IsVoiceAlive(voice), std::optional<bool>(false));
    EXPECT_FALSE(s->isPlaying());

    // Channels are handed out again, to voices of their own.
    s->UnPause();
    s->Play();
    EXPECT_NE(s->voice(), voice);
    EXPECT_EQ(mixer.IsVoiceAlive(s->voice()), std::optional<bool>(true));
    // The old number must stay dead even if the new voice has taken over its channel.
    EXPECT_EQ(mixer.IsVoiceAlive(voice), std::optional<bool>(false));
}

TEST_F(AudioDeviceTest, TheMixerGivesLengthsAndStreamsLongClipsOneAtATime) {
    AudioDriver driver("dummy");
    AudioDevice::Open(false);
    ASSERT_EQ(AudioDevice::Null(), nullptr) << "SDL's dummy audio driver did not open";
    AudioBackend& mixer = AudioDevice::Backend();

    // A short clip is decoded at the device's 44.1 kHz: twice its 22050 Hz frames.
    auto effect = Clip("Sounds/hit", 1.25);
    ASSERT_NE(effect, nullptr);
    // 27563 frames become about 55126 at 44.1 kHz; the tolerance of one output frame leaves room
    // for the resampler's rounding.
    EXPECT_NEAR(effect->lengthSeconds(), 27563.0 / 22050.0, 1.0 / 44100);
    // Long ones stream; their length is the decoder's count.
    auto first = Clip("Sounds/track_a", 10.0);
    auto second = Clip("Sounds/track_b", 12.0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(first->lengthSeconds(), 10.0);
    EXPECT_DOUBLE_EQ(second->lengthSeconds(), 12.0);

    auto* a = GameObject::Create("TrackA")->AddComponent<AudioSource>();
    auto* b = GameObject::Create("TrackB")->AddComponent<AudioSource>();
    auto* hit = GameObject::Create("Hit")->AddComponent<AudioSource>();
    a->SetClip(first);
    // Both tracks loop, so neither can end by itself, and a dead voice means that something
    // stopped it.
    a->SetLoop(true);
    b->SetClip(second);
    b->SetLoop(true);
    hit->SetClip(effect);
    a->Play();
    hit->Play();
    ASSERT_NE(a->voice(), 0u);
    EXPECT_EQ(mixer.IsVoiceAlive(a->voice()), std::optional<bool>(true));
    a->Pause();
    Frames(2);
    EXPECT_EQ(mixer.IsVoiceAlive(a->voice()), std::optional<bool>(true)) << "paused, not ended";
    a->UnPause();

    // The music stream is one: the second track ends the first (even a paused one), effects
    // play on beside it.
    const VoiceId firstVoice = a->voice();
    a->Pause();
    b->Play();
    EXPECT_EQ(mixer.IsVoiceAlive(firstVoice), std::optional<bool>(false));
    EXPECT_EQ(mixer.IsVoiceAlive(b->voice()), std::optional<bool>(true));
    EXPECT_EQ(mixer.IsVoiceAlive(hit->voice()), std::optional<bool>(true));
    a->Stop();  // a voice already ended stops nothing else
    EXPECT_EQ(mixer.IsVoiceAlive(b->voice()), std::optional<bool>(true));
    const VoiceId secondVoice = b->voice();
    b->Stop();
    EXPECT_EQ(mixer.IsVoiceAlive(secondVoice), std::optional<bool>(false));

    // A file the decoder refuses loads nothing, with the mixer's reason.
    const auto broken = TempDir() / "resources" / "Sounds/broken.ogg";
    // The folder exists because the clips above were written to it; ofstream would not create it.
    // The text begins with OggS, so a look at the first four bytes alone would accept the file.
    std::ofstream(broken) << "OggS, but nothing after it";
    Debug::ClearRecent();
    EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
    EXPECT_TRUE(Debug::RecentContains("Audio clip could not be read: " + broken.string()));
}

TEST_F(AudioDeviceTest, ClosingTheDeviceSilencesEverySourceAndResetsTheListener) {
    // Runs on the recording backend the fixture opened, so no driver is needed.
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(Clip("Sounds/hum", 3.0));
    s->Play();
    AudioListener::SetVolume(0.2f);
    AudioDevice::Close();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    // The next backend starts from nothing.
    EXPECT_TRUE(Record().LiveVoices().empty());
    EXPECT_TRUE(Record().played().empty());
}

}  // namespace
}  // namespace tg
