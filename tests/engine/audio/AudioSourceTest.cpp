/*
 * Drives sources against the recording null backend and checks what reached it. played() keeps the
 * starts, including those of voices that have ended, while LiveVoices and FindVoice show what
 * still sounds and with which mix. Time passes when a test runs frames, so play heads are compared
 * within one frame step. Changes checked without a frame in between have to reach the voice at
 * once.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace tg {
namespace {

class AudioSourceTest : public test::AudioFixture {
protected:
    // Puts every source on a new object, whose name is what the backend records as the source.
    AudioSource* MakeSource(const std::string& name = "Speaker") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
    // Looks up the voice the source holds at this moment. Tests ask again after each change and do
    // not keep the pointer, which can be null when no such voice is found.
    const NullAudioBackend::Voice* Live(const AudioSource* s) {
        return Record().FindVoice(s->voice());
    }
};

TEST_F(AudioSourceTest, PlayRecordsTheClipTheSourceAndHowLoud) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Sounds/hit", 1.0));
    s->SetVolume(0.5f);
    s->SetLoop(true);
    s->Play();

    ASSERT_EQ(Record().played().size(), 1u);
    const auto& p = Record().played().back();
    EXPECT_EQ(p.clip, "hit");
    EXPECT_EQ(p.source, "Speaker");
    EXPECT_FLOAT_EQ(p.mix.volume, 0.5f);
    EXPECT_FALSE(p.mix.mute);
    EXPECT_TRUE(p.loop);
    EXPECT_FALSE(p.oneShot);
    EXPECT_TRUE(s->isPlaying());
}

// `heard` is 0 when muted, otherwise volume times listener, with the listener left out when
// ignored. So 0.5 at listener 0.5 gives 0.25, and 0.8 stays 0.8 at listener 0 when it is ignored.
struct GainCase {
    float volume;
    bool mute;
    bool ignoreListener;
    float listener;
    float heard;
};

TEST_F(AudioSourceTest, HeardGainIsVolumeTimesListenerUnlessIgnoredSilencedByMute) {
    const GainCase cases[] = {
        {1.0f, false, false, 1.0f, 1.0f}, {0.5f, false, false, 0.5f, 0.25f},
        {0.8f, false, true, 0.0f, 0.8f},  {1.0f, true, false, 1.0f, 0.0f},
        {1.0f, true, true, 1.0f, 0.0f},   {1.0f, false, false, 0.0f, 0.0f},
    };
    auto clip = Clip("Sounds/hum", 1.0);
    for (const GainCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " mute " << c.mute << " ignore "
                                        << c.ignoreListener << " listener " << c.listener);
        // The listener volume is shared by all sources and still has the last case's value.
        // Starting from 1 makes the change after Play the thing under test.
        AudioListener::SetVolume(1.0f);
        AudioSource* s = MakeSource();
        s->SetClip(clip);
        s->SetLoop(true);
        s->SetVolume(c.volume);
        s->SetMute(c.mute);
        s->SetIgnoreListenerVolume(c.ignoreListener);
        s->Play();
        // The listener changes while the clip plays: the voice follows at once.
        AudioListener::SetVolume(c.listener);
        ASSERT_NE(Live(s), nullptr);
        EXPECT_NEAR(Live(s)->mix.gain(), c.heard, 1e-6);
        s->Stop();
    }
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthUnlessItLoops) {
    auto clip = Clip("Sounds/blip", 0.5);
    AudioSource* once = MakeSource("Once");
    AudioSource* looped = MakeSource("Looped");
    once->SetClip(clip);
    looped->SetClip(clip);
    looped->SetLoop(true);
    once->Play();
    looped->Play();

    RunFor(0.4);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.4, kDt);
    // 0.6 s have now passed on a clip of 0.5 s: the single play is over and its head is back at 0,
    // while the loop has wrapped round to 0.1.
    RunFor(0.2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 0.1, kDt);
    ASSERT_EQ(Record().LiveVoices().size(), 1u);
    EXPECT_EQ(Record().LiveVoices()[0].start.source, "Looped");
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeWhileTheGameIsFrozen) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Sounds/blip", 2.0));
    s->Play();
    Time::SetTimeScale(0.0f);
    // Thirty frames should come to 0.5 s of real time. With the time scale at 0, a play head tied
    // to game time would not move at all.
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5, kDt);
}

TEST_F(AudioSourceTest, PauseHoldsThePlayHeadAndUnPauseGoesOn) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Sounds/blip", 2.0));
    s->Play();
    RunFor(0.25);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Live(s)->mix.paused);
    // About 0.25 s. The half second spent paused must not be added, so the head ends near 0.5 and
    // not near 1.0.
    const float held = s->time();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(s->time(), held);
    s->UnPause();
    EXPECT_FALSE(Live(s)->mix.paused);
    RunFor(0.25);
    EXPECT_NEAR(s->time(), held + 0.25, kDt);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsOnlySourcesThatDoNotIgnoreIt) {
    auto clip = Clip("Sounds/blip", 5.0);
    AudioSource* effect = MakeSource("Effect");
    AudioSource* music = MakeSource("Music");
    music->SetIgnoreListenerPause(true);
    for (AudioSource* s : {effect, music}) {
        s->SetClip(clip);
        s->Play();
    }
    AudioListener::SetPause(true);
    RunFor(0.5);
    EXPECT_TRUE(Live(effect)->mix.paused);
    EXPECT_FALSE(Live(music)->mix.paused);
    // The pause came before any frame ran, so the effect is still at its very start.
    EXPECT_NEAR(effect->time(), 0.0, 1e-6);
    EXPECT_NEAR(music->time(), 0.5, kDt);
    AudioListener::SetPause(false);
    // No frame runs between the call and this check, so lifting the pause must reach the voice
    // directly.
    EXPECT_FALSE(Live(effect)->mix.paused);
}

TEST_F(AudioSourceTest, PitchZeroStandsStillButStillCountsAsPlaying) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Sounds/blip", 2.0));
    s->Play();
    RunFor(0.2);
    s->SetPitch(0.0f);
    const float held = s->time();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(s->time(), held);
    // Here zero pitch differs from Pause: the backend holds the voice in both cases, but after
    // Pause isPlaying is false.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(Live(s)->mix.paused);
    s->SetPitch(1.0f);
    RunFor(0.2);
    EXPECT_NEAR(s->time(), held + 0.2, kDt);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTheSameSourceAndStopEndsThemAll) {
    auto music = Clip("Sounds/loop", 5.0);
    auto shot = Clip("Sounds/shot", 0.3);
    AudioSource* s = MakeSource();
    s->SetClip(music);
    s->SetLoop(true);
    s->Play();
    s->PlayOneShot(shot, 0.5f);
    s->PlayOneShot(shot);

    auto live = Record().LiveVoices();
    ASSERT_EQ(live.size(), 3u);
    for (const auto& v : live) EXPECT_EQ(v.start.source, "Speaker");
    // Voices are listed in the order they started: the looping clip, the shot at half volume, then
    // the plain shot. The last one must not take over the loop setting of its source.
    EXPECT_TRUE(live[1].start.oneShot);
    EXPECT_FLOAT_EQ(live[1].mix.volume, 0.5f);
    EXPECT_FALSE(live[2].start.loop);

    RunFor(0.4);  // the shots have run out; the clip goes on
    EXPECT_EQ(Record().LiveVoices().size(), 1u);
    // Starts a fresh shot, so that Stop has both a clip and a one-shot to end.
    s->PlayOneShot(shot);
    s->Stop();
    EXPECT_TRUE(Record().LiveVoices().empty());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceStaysSilentAndDisablingStopsIt) {
    auto clip = Clip("Sounds/blip", 2.0);
    AudioSource* s = MakeSource();
    s->SetClip(clip);
    s->Play();
    // Switches off the whole object and not the component, which must silence the source just the
    // same.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Record().LiveVoices().empty());

    // The first Play is still on record. Clearing it lets the empty list below speak for the two
    // refused calls alone.
    Record().ClearRecord();
    s->Play();
    s->PlayOneShot(clip);
    EXPECT_TRUE(Record().played().empty());
    EXPECT_TRUE(Debug::RecentContains("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, AnotherClipStopsTheOneThatPlays) {
    AudioSource* s = MakeSource();
    s->SetClip(Clip("Sounds/a", 2.0));
    s->Play();
    // Changing the clip ends the old voice but starts nothing; the new clip sounds only after
    // another Play.
    s->SetClip(Clip("Sounds/b", 2.0));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Record().LiveVoices().empty());
    s->Play();
    EXPECT_EQ(Record().LiveVoices().at(0).start.clip, "b");
}

TEST_F(AudioSourceTest, APositionedSourceFadesWithDistanceFromTheListener) {
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    struct Case {
        float distance, blend, heard;
    };
    // Linear rolloff between 5 and 25 gives (25 - distance) / 20, held between 0 and 1, so 15
    // gives 0.5. The blend mixes that with full loudness: at 15 and blend 0.5 the gain is 0.5 +
    // 0.5 * 0.5 = 0.75, and at blend 0 distance has no effect.
    const Case cases[] = {
        {0, 1, 1.0f}, {15, 1, 0.5f}, {30, 1, 0.0f}, {15, 0.5f, 0.75f}, {30, 0, 1.0f}};
    auto clip = Clip("Sounds/hum", 2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " blend " << c.blend);
        AudioSource* s = MakeSource();
        s->SetClip(clip);
        s->SetRolloffMode(AudioRolloffMode::Linear);
        s->SetMinDistance(5);
        s->SetMaxDistance(25);
        s->SetSpatialBlend(c.blend);
        s->transform()->SetPosition({c.distance, 0, 0});
        s->Play();
        EXPECT_NEAR(Live(s)->mix.gain(), c.heard, 1e-5);
        s->Stop();
    }
    // Moving the source is heard on the next frame.
    AudioSource* s = MakeSource();
    s->SetClip(clip);
    s->SetRolloffMode(AudioRolloffMode::Linear);
    s->SetMinDistance(5);
    s->SetMaxDistance(25);
    s->SetSpatialBlend(1);
    s->Play();
    s->transform()->SetPosition({20, 0, 0});
    Frames(2);
    // (25 - 20) / 20 = 0.25.
    EXPECT_NEAR(Live(s)->mix.gain(), 0.25f, 1e-5);
}

}  // namespace
}  // namespace tg
