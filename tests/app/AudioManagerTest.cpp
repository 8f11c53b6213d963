/*
 * Tests the audio service against a recording backend, so results are read both from the sources
 * and from the voices the backend was given. Service() fetches the single service and registers
 * four music tracks; tests then play, fade, mute or pause and let simulated time run. Music
 * sources ignore the listener's volume and pause, while effects follow them, which is why the two
 * mute switches can work apart. The track list and the keyed registry are static, so they must be
 * emptied when the service is rebuilt.
 */
#include <gtest/gtest.h>

#include "app/AudioManager.h"
#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tg {
namespace {

// The order matters: the tests address tracks by their index here, so 0 is egypt_bgm and 3 is
// lobby_bgm.
constexpr const char* kTracks[] = {"Sounds/BGM/egypt_bgm", "Sounds/BGM/usa_bgm",
                                   "Sounds/BGM/china_bgm", "Sounds/BGM/lobby_bgm"};
constexpr const char* kButton = "Sounds/SFX/UI_button";

// The service as the application manager sets it up: the four looping tracks registered.
class AudioManagerTest : public test::AudioFixture {
protected:
    // The clips must exist before Service() registers them. Four seconds is longer than the tests
    // let a track run, so its playback time does not wrap; the click is short enough to end within
    // a few frames.
    void SetUp() override {
        AudioFixture::SetUp();
        for (const char* track : kTracks) AddClip(track, 4.0);
        AddClip(kButton, 0.1);
    }
    // Registers the tracks only while the list is empty, so repeated calls in one test return the
    // same service without adding the tracks twice.
    AudioManager* Service() {
        AudioManager* am = AudioManager::GetSharedInstance();
        if (AudioManager::_bgmAudioSourceList.empty())
            for (const char* track : kTracks) am->AddBgmAudioClip(track, true);
        return am;
    }
    AudioSource* Track(int i) { return AudioManager::_bgmAudioSourceList.at(std::size_t(i)).get(); }
    // Looks up a sounding voice by the clip's bare file name. A muted voice is still found, with
    // gain 0; a stopped one gives null.
    const NullAudioBackend::Voice* Heard(const std::string& clip) {
        return Record().LiveVoiceOf(clip);
    }
    // Counts recent log lines that contain the fragment, which lets a test check that a message
    // came once and not on each call.
    int CountLines(const std::string& fragment) {
        int n = 0;
        for (const auto& line : Debug::RecentLines())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

// The first call creates the object and the second returns the same pointer. It sits in the
// persistent scene, which is why loading another scene does not take it away.
TEST_F(AudioManagerTest, TheServiceLivesOnOneRunLongObjectWithItsSourceAndListener) {
    AudioManager* am = AudioManager::GetSharedInstance();
    ASSERT_NE(am, nullptr);
    EXPECT_EQ(AudioManager::GetSharedInstance(), am);
    GameObject* go = am->gameObject();
    EXPECT_EQ(go->name(), "AudioManager");
    EXPECT_EQ(go->scene(), SceneManager::PersistentScene());
    EXPECT_NE(go->GetComponent<AudioListener>(), nullptr);
    EXPECT_EQ(am->effectSource(), go->GetComponent<AudioSource>());
    EXPECT_FLOAT_EQ(am->bgmVolume(), 1.0f);

    // Scene changes leave it alone.
    SceneManager::Register("Other", [] {});
    SceneManager::LoadScene("Other");
    EXPECT_EQ(AudioManager::GetSharedInstance(), am);
}

// Both containers are filled before the destroy, so finding them empty afterwards shows that
// entries of the old service do not leak into the new one.
TEST_F(AudioManagerTest, ADestroyedServiceIsRebuiltWithAnEmptyTrackListAndRegistry) {
    AudioManager* am = Service();
    am->Add2DAudioClip(kButton, "click", 1.0f, false);
    Destroy(am->gameObject());
    Frames(1);
    // The shared pointer is null once the frame has carried out the destroy, so the next call
    // builds a new service.
    EXPECT_EQ(AudioManager::_audioManager, nullptr);

    AudioManager* again = AudioManager::GetSharedInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(AudioManager::_bgmAudioSourceList.empty());
    EXPECT_TRUE(AudioManager::_audioSourceDictionary.empty());
    EXPECT_EQ(again->GetPlayingBgmIndex(), -1);
}

// Each track has its own source on a child of the service, in the order of registration. Ignoring
// the listener keeps the effects switch and the listener pause away from the music.
TEST_F(AudioManagerTest, TracksAreRegisteredInOrderAsLooping2DSourcesThatIgnoreTheListener) {
    Service();
    ASSERT_EQ(AudioManager::_bgmAudioSourceList.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        AudioSource* t = Track(i);
        ASSERT_NE(t->clip(), nullptr);
        EXPECT_EQ(t->clip()->file().stem(), std::filesystem::path(kTracks[i]).stem());
        EXPECT_TRUE(t->loop());
        EXPECT_EQ(t->spatialBlend(), 0.0f);
        EXPECT_TRUE(t->ignoreListenerVolume());
        EXPECT_TRUE(t->ignoreListenerPause());
        EXPECT_EQ(t->transform()->parent(), AudioManager::GetSharedInstance()->transform());
    }
}

// Starting a track stops the one before, so at most one is heard. The index is -1 before the first
// track and again after StopBGM, and the gain follows the music volume set beforehand, 0.8.
TEST_F(AudioManagerTest, PlayBgmSwitchesTracksAndReportsThePlayingIndex) {
    AudioManager* am = Service();
    EXPECT_EQ(am->GetPlayingBgmIndex(), -1);
    am->SetBgmVolume(0.8f);
    am->PlayBGM(3, 1.0f);
    EXPECT_EQ(am->GetPlayingBgmIndex(), 3);
    EXPECT_NEAR(Heard("lobby_bgm")->mix.gain(), 0.8f, 1e-6);

    am->PlayBGM(1, 1.0f);
    EXPECT_EQ(am->GetPlayingBgmIndex(), 1);
    EXPECT_FALSE(Track(3)->isPlaying());
    EXPECT_EQ(Heard("lobby_bgm"), nullptr);
    ASSERT_NE(Heard("usa_bgm"), nullptr);
    EXPECT_TRUE(Heard("usa_bgm")->start.loop);

    am->StopBGM();
    EXPECT_EQ(am->GetPlayingBgmIndex(), -1);
    EXPECT_TRUE(Record().LiveVoices().empty());
}

// Each value is set to something a restart would change: a time of about 1 s, a volume of 0.3 and
// a stored mute the source has not seen. All three must survive the second call.
TEST_F(AudioManagerTest, PlayBgmOfThePlayingTrackChangesNothing) {
    AudioManager* am = Service();
    am->PlayBGM(0, 1.0f);
    RunFor(1.0);
    Track(0)->SetVolume(0.3f);  // a fade is under way, say
    PlayerPrefs::SetInt("IsBgmMute", 1);
    const float at = Track(0)->time();

    am->PlayBGM(0, 1.0f);
    EXPECT_EQ(Record().PlayedClip("egypt_bgm").size(), 1u);  // not restarted
    EXPECT_FLOAT_EQ(Track(0)->time(), at);
    EXPECT_FLOAT_EQ(Track(0)->volume(), 0.3f);
    EXPECT_FALSE(Track(0)->mute());
}

TEST_F(AudioManagerTest, TheTwoMuteSwitchesAreStoredAndSilenceOnlyTheirOwnSounds) {
    struct Case {
        bool bgmMute, sfxMute;
    };
    // All four combinations, so that neither switch can depend on the other.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "music muted " << c.bgmMute << ", effects muted " << c.sfxMute);
        AudioManager* am = Service();
        // PlayBGM leaves a playing track alone, so without this stop the later cases would not
        // start track 2 anew.
        am->StopBGM();
        am->SetMute(c.bgmMute);
        am->SetSfxMute(c.sfxMute);
        EXPECT_EQ(PlayerPrefs::GetInt("IsBgmMute", -1), c.bgmMute ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("IsSfxMute", -1), c.sfxMute ? 1 : 0);
        EXPECT_EQ(AudioManager::IsBgmMute(), c.bgmMute);
        EXPECT_EQ(AudioManager::IsSfxMute(), c.sfxMute);

        am->PlayBGM(2, 1.0f);
        am->PlaySimpleSound(kButton, 1.0f, false);
        // Muted sounds still get a voice; only their gain drops to 0. Music is silenced on its own
        // source, effects through the listener.
        ASSERT_NE(Heard("china_bgm"), nullptr);
        ASSERT_NE(Heard("UI_button"), nullptr);
        EXPECT_EQ(Heard("china_bgm")->mix.gain(), c.bgmMute ? 0.0f : 1.0f);
        EXPECT_EQ(Heard("UI_button")->mix.gain(), c.sfxMute ? 0.0f : 1.0f);
        Frames(10);  // let the click run out
    }
}

// The switch acts on the track already playing, not just on the next start, and turning it off
// brings the full gain back without a new PlayBGM.
TEST_F(AudioManagerTest, SetMuteSilencesThePlayingTrackAtOnce) {
    AudioManager* am = Service();
    am->PlayBGM(3, 1.0f);
    am->SetMute(true);
    EXPECT_EQ(Heard("lobby_bgm")->mix.gain(), 0.0f);
    am->SetMute(false);
    EXPECT_EQ(Heard("lobby_bgm")->mix.gain(), 1.0f);
}

// The switches are written before the service exists, as after an earlier run.
TEST_F(AudioManagerTest, StoredSwitchesApplyAfterARestart) {
    PlayerPrefs::SetInt("IsSfxMute", 1);
    PlayerPrefs::SetInt("IsBgmMute", 1);
    AudioManager* am = Service();
    // The stored effects switch is applied when the service object starts, one frame later, so the
    // listener still has full volume here.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    Frames(1);  // the service object has started
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    am->PlayBGM(0, 1.0f);  // the music switch reaches the next track started
    EXPECT_TRUE(Track(0)->mute());
    EXPECT_EQ(Heard("egypt_bgm")->mix.gain(), 0.0f);
}

// The effect lasts 5 s so that it is still sounding at every check.
TEST_F(AudioManagerTest, ListenerVolumeAndPauseReachEffectsButNotMusic) {
    AudioManager* am = Service();
    AddClip("Sounds/SFX/long", 5.0);
    am->PlayBGM(3, 1.0f);
    am->PlaySimpleSound("Sounds/SFX/long");
    am->SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(Heard("long")->mix.gain(), 0.5f);
    EXPECT_FLOAT_EQ(Heard("lobby_bgm")->mix.gain(), 1.0f);
    // Replaces the listener's 0.5 and does not multiply with it: the gain becomes 0.25, not 0.125.
    am->SetSfxVolume(0.25f);
    EXPECT_FLOAT_EQ(Heard("long")->mix.gain(), 0.25f);

    am->SetPauseListener(true);
    EXPECT_TRUE(Heard("long")->mix.paused);
    EXPECT_FALSE(Heard("lobby_bgm")->mix.paused);
    am->SetPauseListener(false);
    EXPECT_FALSE(Heard("long")->mix.paused);
}

// A paused track keeps its index, so callers cannot use GetPlayingBgmIndex to tell paused from
// playing. Resuming goes on from the held time.
TEST_F(AudioManagerTest, PauseBgmHoldsTheTrackWhichStillCountsAsPlaying) {
    AudioManager* am = Service();
    am->PlayBGM(1, 1.0f);
    RunFor(0.5);
    am->PauseBGM();
    const float at = Track(1)->time();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Track(1)->time(), at);
    EXPECT_EQ(am->GetPlayingBgmIndex(), 1);
    am->ResumeBGM();
    RunFor(0.5);
    // Time moves in whole frames, so the position may be off by up to one and a half frame steps.
    EXPECT_NEAR(Track(1)->time(), at + 0.5f, 1.5 * kDt);
}

// Going from 1.0 to 0.1 in 0.3 s, the volume at 0.15 s is 1.0 - 0.9 / 2 = 0.55. The end is
// compared exactly, because the fade has to land on the target and not merely near it.
TEST_F(AudioManagerTest, FadeBgmPassesHalfwayAndEndsExactlyOnTheTarget) {
    AudioManager* am = Service();
    am->PlayBGM(0, 1.0f);
    am->FadeBgm(0, 0.1f, 0.3f);
    RunFor(0.15);
    EXPECT_NEAR(Track(0)->volume(), 0.55f, 0.02f);
    EXPECT_NEAR(Heard("egypt_bgm")->mix.gain(), Track(0)->volume(), 1e-6);
    RunFor(0.2);
    EXPECT_EQ(Track(0)->volume(), 0.1f);
    EXPECT_FALSE(am->IsSequenceRunning("FadeBgm0"));
    RunFor(0.5);
    EXPECT_EQ(Track(0)->volume(), 0.1f);  // nothing moves it after the end
}

// No frame runs between the call and the check, so a zero duration has to be handled inside the
// call itself.
TEST_F(AudioManagerTest, AFadeOfNoDurationSetsTheVolumeAtOnce) {
    AudioManager* am = Service();
    am->PlayBGM(2, 1.0f);
    am->FadeBgm(2, 0.4f, 0.0f);
    EXPECT_EQ(Track(2)->volume(), 0.4f);
}

TEST_F(AudioManagerTest, TheDuckOfAGameFadesDownWaitsAndFadesBackUp) {
    AudioManager* am = Service();
    am->PlayBGM(0, 1.0f);
    am->FadeBgm(0, 0.1f, 0.3f);
    RunFor(0.4);
    EXPECT_EQ(Track(0)->volume(), 0.1f);
    // A later fade of the same track takes over from one still running.
    am->FadeBgm(0, 1.0f, 0.7f);
    // Halfway up, with 0.35 s of the rise left. The 0.8 s after the new fade would let that rise
    // finish, so ending at 0.1 shows that it was dropped.
    RunFor(0.35);
    am->FadeBgm(0, 0.1f, 0.3f);
    RunFor(0.8);
    EXPECT_EQ(Track(0)->volume(), 0.1f);
}

// The target is the music volume, not 1: halfway through the second it is 0.9 / 2 = 0.45, and it
// ends at exactly 0.9. An index with no track returns null.
TEST_F(AudioManagerTest, PlayBgmWithFadeInStartsSilentAndRisesToTheMusicVolume) {
    AudioManager* am = Service();
    am->SetBgmVolume(0.9f);
    AudioSource* t = am->PlayBgmWithFadeIn(3, 1.0f);
    ASSERT_EQ(t, Track(3));
    EXPECT_EQ(am->GetPlayingBgmIndex(), 3);
    // The volume must already be 0 when the voice starts, or the first moment would be heard at
    // full volume.
    EXPECT_EQ(Record().PlayedClip("lobby_bgm").at(0).mix.volume, 0.0f);
    RunFor(0.5);
    EXPECT_NEAR(t->volume(), 0.45f, 0.02f);
    RunFor(0.6);
    EXPECT_EQ(t->volume(), 0.9f);
    EXPECT_EQ(am->PlayBgmWithFadeIn(7, 1.0f), nullptr);
}

// Both clicks are one-shots on the service's own source, so they overlap and the scene gains no
// objects.
TEST_F(AudioManagerTest, EffectsShareTheServicesOneSourceAndOverlap) {
    AudioManager* am = Service();
    const std::size_t objects = SceneManager::PersistentScene()->objects().size();
    am->PlaySimpleSound(kButton);
    am->PlaySimpleSound(kButton, 0.5f);
    auto clicks = Record().PlayedClip("UI_button");
    ASSERT_EQ(clicks.size(), 2u);
    for (const auto& c : clicks) {
        EXPECT_EQ(c.source, "AudioManager");
        EXPECT_TRUE(c.oneShot);
    }
    EXPECT_EQ(Record().LiveVoices().size(), 2u);
    EXPECT_EQ(SceneManager::PersistentScene()->objects().size(), objects);
    AudioSource* s = am->effectSource();
    // The volume belongs to the shared source, so it shows what the last call asked for, 0.5.
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    EXPECT_EQ(s->spatialBlend(), 0.0f);
    EXPECT_EQ(s->minDistance(), 100000.0f);
    EXPECT_EQ(s->maxDistance(), 100000.0f);
}

// Three calls on the same missing path, one of them positioned, give a single log line. The
// positioned call must not leave an empty object behind either.
TEST_F(AudioManagerTest, AMissingEffectPlaysNothingAndIsLoggedOnce) {
    AudioManager* am = Service();
    am->PlaySimpleSound("Sounds/SFX/not_there");
    am->PlaySimpleSound("Sounds/SFX/not_there");
    am->PlaySimple3DSound("Sounds/SFX/not_there", {1, 2, 3});
    EXPECT_TRUE(Record().played().empty());
    EXPECT_EQ(CountLines("Sounds/SFX/not_there"), 1);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

// The object lives for the clip's 0.5 s plus 1 s, so it is still there at 1.4 s and gone at 1.6 s.
TEST_F(AudioManagerTest, APositionedOneShotLeavesWhenItsClipAndASecondHavePassed) {
    AudioManager* am = Service();
    AddClip("Sounds/SFX/thud", 0.5);
    am->PlaySimple3DSound("Sounds/SFX/thud", {4, 0, 2});
    GameObject* go = GameObject::Find("One shot audio");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->position(), Vec3(4, 0, 2));
    auto* s = go->GetComponent<AudioSource>();
    EXPECT_EQ(s->spatialBlend(), 1.0f);
    EXPECT_FALSE(s->loop());
    EXPECT_EQ(Record().PlayedClip("thud").size(), 1u);
    RunFor(1.4);
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
    RunFor(0.2);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

// Walks one key through its life: add, refuse a second add, play, change, pause, stop and remove.
TEST_F(AudioManagerTest, TheRegistryHoldsEachKeyOnceAndGuardsSourcesWithoutAClip) {
    AudioManager* am = Service();
    AddClip("Sounds/SFX/wind", 3.0);
    ASSERT_NE(am->Add2DAudioClip("Sounds/SFX/wind", "wind", 0.6f, true), nullptr);
    AudioSource* wind = am->GetAudioSource("wind");
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->gameObject()->name(), "wind");
    EXPECT_FLOAT_EQ(wind->volume(), 0.6f);

    // A taken key returns null and leaves the first source in place, even though the clip asked
    // for is a different one.
    EXPECT_EQ(am->Add2DAudioClip(kButton, "wind", 1.0f, false), nullptr);  // taken
    EXPECT_EQ(am->GetAudioSource("wind"), wind);

    EXPECT_EQ(am->PlayAudioSource("wind"), wind->clip());
    EXPECT_TRUE(am->GetIsAudioSourcePlaying("wind"));
    am->SetVolume("wind", 0.2f);
    am->SetPitch("wind", 0.5f);
    am->SetLoop("wind", false);
    EXPECT_FLOAT_EQ(wind->volume(), 0.2f);
    EXPECT_FLOAT_EQ(wind->pitch(), 0.5f);
    EXPECT_FALSE(wind->loop());
    am->PauseAudioSource("wind");
    EXPECT_FALSE(am->GetIsAudioSourcePlaying("wind"));
    am->PlayAudioSource("wind");
    am->StopAudioSource("wind");
    EXPECT_FALSE(wind->isPlaying());

    // A source whose clip is missing: every keyed operation logs and does nothing.
    am->Add2DAudioClip("Sounds/SFX/absent_wind", "empty", 1.0f, true);
    // Drops the lines logged while adding, so that the count below covers only the three keyed
    // calls.
    Debug::ClearRecent();
    EXPECT_EQ(am->PlayAudioSource("empty"), nullptr);
    EXPECT_FALSE(am->GetIsAudioSourcePlaying("empty"));
    am->SetVolume("empty", 0.1f);
    EXPECT_EQ(CountLines("key : empty\tAudioClip is null"), 3);
    // The source is registered even without a clip, but the refused SetVolume left its volume at
    // 1.
    EXPECT_FLOAT_EQ(am->GetAudioSource("empty")->volume(), 1.0f);

    // Removal takes the key out of the registry whichever way the source was added.
    am->Remove3DAudioClip("wind");
    EXPECT_EQ(am->GetAudioSource("wind"), nullptr);
    EXPECT_NE(GameObject::Find("wind"), nullptr);  // the object itself stays
}

// Covers both ways to place a source: at a fixed point, or as a child of a transform so that it
// moves along with it.
TEST_F(AudioManagerTest, PositionedRegistrySourcesAndChangeBgm) {
    AudioManager* am = Service();
    AddClip("Sounds/SFX/river", 3.0);
    AddClip("Sounds/SFX/rain", 3.0);
    am->Add3DAudioClip("Sounds/SFX/river", "river", Vec3(10, 0, 0), 1.0f, true);
    AudioSource* river = am->GetAudioSource("river");
    EXPECT_EQ(river->transform()->position(), Vec3(10, 0, 0));
    EXPECT_EQ(river->spatialBlend(), 1.0f);

    GameObject* cart = GameObject::Create("Cart");
    // The same clip may be registered under a second key; only keys have to be unique. The 40 is
    // the distance where the linear falloff ends.
    AudioSource* wheels =
        am->Add3DAudioClip("Sounds/SFX/river", "wheels", cart->transform(), 1.0f, 40.0f, true);
    ASSERT_NE(wheels, nullptr);
    EXPECT_EQ(wheels->transform()->parent(), cart->transform());
    EXPECT_EQ(wheels->dopplerLevel(), 0.0f);
    EXPECT_EQ(wheels->minDistance(), 5.0f);
    EXPECT_EQ(wheels->maxDistance(), 40.0f);
    EXPECT_EQ(wheels->rolloffMode(), AudioRolloffMode::Linear);

    // Reuses the source behind the key: it gets the new clip and loop setting, and the positioned
    // source turns into a 2D one.
    auto rain = am->ChangeBGM("Sounds/SFX/rain", "river", false);
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(river->clip(), rain);
    EXPECT_FALSE(river->loop());
    EXPECT_EQ(river->spatialBlend(), 0.0f);
}

// The list is empty at once, but the track objects leave with the next frame, so children and
// voices are checked after it.
TEST_F(AudioManagerTest, RemoveBgmAudioClipDestroysEveryTrack) {
    AudioManager* am = Service();
    am->PlayBGM(0, 1.0f);
    am->RemoveBgmAudioClip();
    EXPECT_TRUE(AudioManager::_bgmAudioSourceList.empty());
    EXPECT_EQ(am->GetPlayingBgmIndex(), -1);
    Frames(1);
    EXPECT_EQ(am->transform()->childCount(), 0);
    EXPECT_TRUE(Record().LiveVoices().empty());
}

// Four is one past the last track and -1 lies before the first. Both calls write a log line naming
// the index, and nothing starts to play.
TEST_F(AudioManagerTest, AnIndexOutsideTheTrackListIsLoggedNotFollowed) {
    AudioManager* am = Service();
    am->PlayBGM(4, 1.0f);
    am->FadeBgm(-1, 0.0f, 1.0f);
    EXPECT_EQ(am->GetPlayingBgmIndex(), -1);
    EXPECT_TRUE(Debug::RecentContains("PlayBGM: no music track 4"));
    EXPECT_TRUE(Debug::RecentContains("FadeBgm: no music track -1"));
}

}  // namespace
}  // namespace tg
