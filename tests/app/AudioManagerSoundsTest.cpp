// The sounds the service plays, as the build synthesised them into its resource folder:
// every one present, readable, of its planned length, unclipped, and the music loops seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../../tools/sfxgen/SoundCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/resources/Resources.h"
#include "support/OggFiles.h"

namespace tg {
namespace sfx {
// Test names and failure lines show the sound's path.
void PrintTo(const SoundPlan& plan, std::ostream* os) {
    *os << plan.path;
}
}  // namespace sfx

namespace {

const std::filesystem::path kResources = TG_TEST_RESOURCE_DIR;

double Rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += double(v) * v;
    return std::sqrt(sum / double(std::max<std::size_t>(1, x.size())));
}

// Around sample `at` of a loop (wrapping): the largest step between neighbours, a click's
// mark, and the RMS of the steps, the energy of the highs.
struct Edge {
    double maxStep = 0;
    double highs = 0;
};
Edge EdgeAt(const std::vector<float>& x, std::int64_t at, std::int64_t half) {
    const auto n = std::int64_t(x.size());
    Edge e;
    for (std::int64_t i = at - half; i < at + half; ++i) {
        double d = x[std::size_t((i + 1 + n) % n)] - x[std::size_t((i + n) % n)];
        e.maxStep = std::max(e.maxStep, std::abs(d));
        e.highs += d * d;
    }
    e.highs = std::sqrt(e.highs / double(2 * half));
    return e;
}

class AudioManagerSoundsTest : public testing::TestWithParam<sfx::SoundPlan> {
protected:
    std::filesystem::path File() const {
        return kResources / (std::string(GetParam().path) + ".ogg");
    }
};

TEST_P(AudioManagerSoundsTest, IsMonoVorbisOfItsPlannedLengthAndUnclipped) {
    const sfx::SoundPlan& plan = GetParam();
    ASSERT_TRUE(std::filesystem::is_regular_file(File()))
        << File() << " is missing: the tg_sounds target writes it";
    std::string error;
    auto ogg = test::DecodeOgg(File(), &error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_EQ(ogg->channels, 1);
    EXPECT_EQ(ogg->rate, sfx::kRate);
    const std::int64_t expected =
        plan.isLoop ? plan.LoopSamples() : std::int64_t(std::lround(plan.seconds * sfx::kRate));
    EXPECT_EQ(std::int64_t(ogg->samples.size()), expected);

    float peak = 0;
    for (float v : ogg->samples) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.99f);
    const double rms = Rms(ogg->samples);
    const double seconds = double(ogg->samples.size()) / sfx::kRate;
    if (plan.isLoop) {
        // Long enough that the seam comes round rarely, short enough for the package.
        EXPECT_GE(seconds, 90.0);
        EXPECT_LE(seconds, 150.0);
        EXPECT_GT(rms, 0.08);
        EXPECT_LT(rms, 0.25);
    } else {
        EXPECT_GT(rms, 0.03);
        EXPECT_LT(rms, 0.4);
        // An effect starts and ends at silence, or it clicks.
        EXPECT_LT(std::abs(ogg->samples.front()), 0.01f);
        EXPECT_LT(std::abs(ogg->samples.back()), 0.01f);
    }
}

TEST_P(AudioManagerSoundsTest, LoadsThroughTheResourceFolderWithItsLength) {
    const sfx::SoundPlan& plan = GetParam();
    auto saved = Resources::Roots();
    Resources::SetRoots({kResources});
    AudioDevice::Open(true);
    auto clip = AudioClip::Load(plan.path);
    AudioDevice::Close();
    Resources::SetRoots(saved);
    ASSERT_NE(clip, nullptr);
    if (plan.isLoop) {
        EXPECT_EQ(std::lround(clip->lengthSeconds() * sfx::kRate), plan.LoopSamples());
    }
}

using AudioManagerLoopsTest = AudioManagerSoundsTest;

TEST_P(AudioManagerLoopsTest, RunsOverItsSeamAsOverAnyBarLine) {
    const sfx::SoundPlan& plan = GetParam();
    auto ogg = test::DecodeOgg(File(), nullptr);
    ASSERT_TRUE(ogg);
    const auto& x = ogg->samples;
    ASSERT_FALSE(x.empty());

    // The last sample leads into the first as neighbours do everywhere else.
    std::vector<float> steps(x.size() - 1);
    for (std::size_t i = 0; i + 1 < x.size(); ++i) steps[i] = std::abs(x[i + 1] - x[i]);
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100),
                     steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(x.back() - x.front()), typical);

    // Every bar line starts a bar of the same music, so the seam (the line at 0) must look
    // like the others: no click, no sudden change in the highs.
    const std::int64_t bar = plan.BeatSamples() * plan.beatsPerBar;
    const std::int64_t clickWindow = sfx::kRate * 3 / 1000, highsWindow = sfx::kRate * 20 / 1000;
    const Edge seam{EdgeAt(x, 0, clickWindow).maxStep, EdgeAt(x, 0, highsWindow).highs};
    Edge others;
    for (int b = 1; b < plan.bars; ++b) {
        others.maxStep = std::max(others.maxStep, EdgeAt(x, b * bar, clickWindow).maxStep);
        others.highs = std::max(others.highs, EdgeAt(x, b * bar, highsWindow).highs);
    }
    EXPECT_LE(seam.maxStep, 1.5 * others.maxStep);
    EXPECT_LE(seam.highs, 1.5 * others.highs);
}

TEST_P(AudioManagerLoopsTest, IsAsLoudOnBothSidesOfItsSeam) {
    // A step in level where the loop comes round is heard as the track starting over: the
    // beat before the seam and the beat after it are within 1 dB of each other.
    const sfx::SoundPlan& plan = GetParam();
    auto ogg = test::DecodeOgg(File(), nullptr);
    ASSERT_TRUE(ogg);
    const auto& x = ogg->samples;
    const auto beat = std::ptrdiff_t(plan.BeatSamples());
    ASSERT_GT(std::ptrdiff_t(x.size()), 2 * beat);
    const double before = Rms({x.end() - beat, x.end()}),
                 after = Rms({x.begin(), x.begin() + beat});
    ASSERT_GT(before, 0.0);
    EXPECT_LT(std::abs(20.0 * std::log10(after / before)), 1.0)
        << "the beat before the seam has RMS " << before << ", the beat after it " << after;
}

using AudioManagerEffectsTest = AudioManagerSoundsTest;

TEST_P(AudioManagerEffectsTest, NeverStopsDead) {
    // A voice cut off while still sounding is a click: wherever the effect is within 40 dB of
    // its loudest millisecond, its level falls by less than 30 dB over the next 3 ms (a fade
    // of a few milliseconds or a natural decay does; a cut does not).
    auto ogg = test::DecodeOgg(File(), nullptr);
    ASSERT_TRUE(ogg);
    const auto& x = ogg->samples;
    const std::size_t ms = sfx::kRate / 1000;
    std::vector<double> level;
    for (std::size_t at = 0; at + ms <= x.size(); at += ms)
        level.push_back(Rms({x.begin() + std::ptrdiff_t(at), x.begin() + std::ptrdiff_t(at + ms)}) +
                        1e-9);
    ASSERT_GT(level.size(), 3u);
    const double loudest = *std::max_element(level.begin(), level.end());
    for (std::size_t i = 0; i + 3 < level.size(); ++i) {
        if (level[i] < loudest * 0.01) continue;
        EXPECT_LT(20.0 * std::log10(level[i] / level[i + 3]), 30.0) << "at " << i << " ms";
    }
}

std::string Name(const testing::TestParamInfo<sfx::SoundPlan>& info) {
    std::string path(info.param.path);
    return path.substr(path.find_last_of('/') + 1);
}

std::vector<sfx::SoundPlan> Loops() {
    std::vector<sfx::SoundPlan> loops;
    for (const auto& s : sfx::kSounds)
        if (s.isLoop) loops.push_back(s);
    return loops;
}

INSTANTIATE_TEST_SUITE_P(EverySound, AudioManagerSoundsTest, testing::ValuesIn(sfx::kSounds), Name);
std::vector<sfx::SoundPlan> Effects() {
    std::vector<sfx::SoundPlan> effects;
    for (const auto& s : sfx::kSounds)
        if (!s.isLoop) effects.push_back(s);
    return effects;
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, AudioManagerEffectsTest, testing::ValuesIn(Effects()), Name);
INSTANTIATE_TEST_SUITE_P(EveryMusicLoop, AudioManagerLoopsTest, testing::ValuesIn(Loops()), Name);

}  // namespace
}  // namespace tg
