#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>

#include "Reverb.h"

namespace tg::sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Every voice eases in and out over this, so none starts or stops with a click inside an
// effect (the effect's own fades only cover its two ends).
constexpr double kEdge = 0.004;

using Curve = std::function<double(double)>;

// A tone whose pitch and loudness follow curves of time; `harmonics` adds overtones 2, 3, ...
Samples Tone(double seconds, const Curve& hz, const Curve& env,
             std::vector<double> harmonics = {}) {
    Samples out(SamplesFor(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        phase += hz(t) / kRate;
        phase -= std::floor(phase);
        double v = std::sin(kTwoPi * phase);
        for (std::size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(kTwoPi * phase * double(h + 2));
        out[i] = float(v * env(t));
    }
    FadeEnds(out, kEdge, kEdge);
    return out;
}

// Air: noise through two band-passes whose centre follows `hz` (steep skirts) and a low-pass
// above it, so a rush stays in its band instead of hissing up to the top of hearing.
Samples Whoosh(double seconds, const Curve& hz, double q, const Curve& env, Rng& rng) {
    Samples out(SamplesFor(seconds));
    Biquad band1, band2, top;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        if (i % 16 == 0) {
            const double f = hz(t);
            band1.Set(Biquad::Kind::BandPass, f, q);
            band2.Set(Biquad::Kind::BandPass, f, q);
            top.Set(Biquad::Kind::LowPass, 1.6 * f, 0.7);
        }
        out[i] = float(top(band2(band1(rng.Noise()))) * env(t));
    }
    FadeEnds(out, kEdge, kEdge);
    return out;
}

// A swell that rises quickly, peaks at about a third of `seconds` and falls away slowly,
// as air pushed by something passing does; 0 at both ends.
Curve Swell(double seconds) {
    return [=](double t) {
        const double x = std::clamp(t / seconds, 0.0, 1.0);
        return std::pow(std::sin(std::numbers::pi * std::pow(x, 0.6)), 1.5);
    };
}

// Rises over `a` seconds, then falls away with time constant `d`.
Curve AttackDecay(double a, double d) {
    return [=](double t) {
        double rise = t < a ? t / a : 1.0;
        return rise * std::exp(-std::max(0.0, t - a) / d);
    };
}

std::size_t At(double seconds) {
    return SamplesFor(seconds);
}

void AddReverb(Samples& s, float room, float wet) {
    Reverb r(room, 0.4f);
    for (float& x : s) x += wet * r(x);
}

// Bells on the notes of `midi`, `step` seconds apart.
void Arpeggio(Samples& out, std::initializer_list<int> midi, double start, double step, double ring,
              float gain, double bright = 0.5) {
    double t = start;
    for (int m : midi) {
        MixInto(out, Bell(MidiHz(m), ring, bright), At(t), gain);
        t += step;
    }
}

// A sparkle: many tiny high bell strikes spread over a stretch of time.
void Sparkle(Samples& out, double start, double length, int count, float gain, Rng& rng) {
    static constexpr int kNotes[] = {84, 88, 91, 96, 100, 103};  // C major, high up
    for (int i = 0; i < count; ++i) {
        double t = start + length * rng.Uniform();
        int m = kNotes[rng.Next() % 6];
        MixInto(out, Glock(MidiHz(m), 0.35), At(t), gain * float(0.5 + 0.5 * rng.Uniform()));
    }
}

Samples UiButton(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    // Long enough for the tick to die away on its own (-60 dB) instead of being cut off.
    MixInto(out,
            Tone(0.13, [](double t) { return 900 + 600 * std::exp(-t / 0.012); },
                 AttackDecay(0.001, 0.018), {0.15}),
            0, 0.8f);
    MixInto(out, NoiseHit(0.01, Biquad::Kind::HighPass, 4000, 0.7, 0.0015, rng), 0, 0.25f);
    return out;
}

Samples UiPopup(double seconds, Rng&) {
    Samples out(SamplesFor(seconds));
    MixInto(out,
            Tone(0.22, [](double t) { return 480 + 700 * std::min(1.0, t / 0.11); },
                 AttackDecay(0.01, 0.07), {0.2, 0.05}),
            0, 0.7f);
    Arpeggio(out, {88, 95}, 0.07, 0.05, 0.3, 0.28f, 0.3);
    AddReverb(out, 0.3f, 0.25f);
    return out;
}

Samples Move(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    // The band rises with the swell and tops out near 2 kHz: a soft rush, not a hiss.
    const Curve swell = Swell(0.24);
    MixInto(out,
            Whoosh(
                0.24, [&](double t) { return 450 + 1600 * swell(t); }, 0.9, swell, rng),
            0, 1.6f);
    // A faint low slide under the air, so it reads as weight moving.
    MixInto(out,
            Tone(
                0.2, [](double t) { return 160 + 60 * t / 0.2; }, AttackDecay(0.03, 0.06)),
            0, 0.15f);
    return out;
}

Samples Match(double seconds, Rng&) {
    Samples out(SamplesFor(seconds));
    MixInto(
        out,
        Tone(0.06, [](double t) { return 300 + 500 * t / 0.06; }, AttackDecay(0.002, 0.02), {0.3}),
        0, 0.6f);
    // A bright major third that rings like coins meeting.
    MixInto(out, Bell(MidiHz(79), 0.5, 0.7), At(0.035), 0.5f);
    MixInto(out, Bell(MidiHz(83), 0.5, 0.7), At(0.055), 0.45f);
    MixInto(out, Bell(MidiHz(91), 0.4, 0.4), At(0.075), 0.25f);
    AddReverb(out, 0.35f, 0.25f);
    return out;
}

Samples ItemRewind(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    // A tape wound back: a fast warble climbing in pitch, then a click as it stops.
    MixInto(
        out,
        Tone(
            0.55, [](double t) { return 500 + 900 * t / 0.55 + 220 * std::sin(kTwoPi * 16 * t); },
            [](double t) {
                return std::min(1.0, t / 0.05) * (0.6 + 0.4 * std::sin(kTwoPi * 16 * t)) *
                       std::min(1.0, (0.55 - t) / 0.08);
            },
            {0.25, 0.1}),
        0, 0.5f);
    MixInto(
        out,
        Whoosh(
            0.55, [](double t) { return 1500 + 3000 * t / 0.55; }, 2.0,
            [](double t) { return std::min(1.0, t / 0.1) * std::min(1.0, (0.55 - t) / 0.1); }, rng),
        0, 0.4f);
    Arpeggio(out, {91, 86}, 0.56, 0.05, 0.2, 0.3f, 0.2);
    return out;
}

Samples ItemBroom(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    // Three sweeps of a broom, each brighter, then a little sparkle on the cleared board.
    for (int i = 0; i < 3; ++i) {
        double top = 3000 + 1200 * i;
        MixInto(
            out,
            Whoosh(
                0.22, [=](double t) { return top - 1800 * t / 0.22; }, 0.9,
                [](double t) { return std::sin(std::numbers::pi * std::min(1.0, t / 0.22)); }, rng),
            At(0.2 * i), 1.2f);
    }
    Sparkle(out, 0.55, 0.25, 6, 0.2f, rng);
    AddReverb(out, 0.3f, 0.2f);
    return out;
}

Samples ItemHammer(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    MixInto(out, Kick(170, 48, 0.35), 0, 0.9f);
    MixInto(out, NoiseHit(0.05, Biquad::Kind::BandPass, 1800, 0.8, 0.012, rng), 0, 0.9f);
    // The metal of the hammer head ringing briefly.
    MixInto(out,
            Additive(620, 0.4,
                     {{1.0, 0.3, 0.12}, {2.21, 0.22, 0.08}, {3.57, 0.15, 0.05}, {5.05, 0.08, 0.03}},
                     0.001, 0.05),
            0, 1.0f);
    // Rubble settling.
    for (int i = 0; i < 5; ++i)
        MixInto(out,
                NoiseHit(0.03, Biquad::Kind::BandPass, 900 + 500 * rng.Uniform(), 1.5, 0.008, rng),
                At(0.08 + 0.05 * i + 0.02 * rng.Uniform()), 0.35f / float(1 + i));
    AddReverb(out, 0.25f, 0.2f);
    return out;
}

Samples ItemStick(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    // A wand: quick rising arpeggio and shimmering air.
    Arpeggio(out, {72, 76, 79, 84, 88}, 0.0, 0.055, 0.5, 0.35f, 0.6);
    MixInto(out,
            Whoosh(
                0.6, [](double t) { return 4000 + 4000 * t / 0.6; }, 1.5,
                [](double t) {
                    // Thinning out to nothing by its end rather than stopping at a tenth.
                    return std::min(1.0, t / 0.1) * std::exp(-t / 0.25) *
                           std::min(1.0, (0.6 - t) / 0.15) *
                           (0.7 + 0.3 * std::sin(kTwoPi * 22 * t));
                },
                rng),
            0, 0.35f);
    Sparkle(out, 0.25, 0.35, 8, 0.15f, rng);
    AddReverb(out, 0.45f, 0.3f);
    return out;
}

Samples BlockWonder(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    // A deep boom, a brass-like C major chord swelling open, bells climbing over it.
    MixInto(out, Kick(90, 38, 1.2), 0, 0.8f);
    MixInto(out, Gong(65, 2.6, rng), 0, 0.35f);
    MixInto(out,
            SawPad({MidiHz(48), MidiHz(55), MidiHz(60), MidiHz(64), MidiHz(67)}, 2.4, 0.25, 1.2,
                   1800, rng),
            At(0.05), 0.55f);
    Arpeggio(out, {72, 76, 79, 84, 88, 91}, 0.25, 0.09, 1.6, 0.3f, 0.5);
    Sparkle(out, 0.8, 1.0, 14, 0.12f, rng);
    AddReverb(out, 0.7f, 0.5f);
    return out;
}

Samples BlockWarning(double seconds, Rng&) {
    Samples out(SamplesFor(seconds));
    // "Uh-oh": two soft falling tones.
    auto voice = [](double from, double to, double length) {
        return Tone(
            length,
            [=](double t) {
                return from + (to - from) * std::min(1.0, t / length) +
                       4 * std::sin(kTwoPi * 6 * t);
            },
            [=](double t) { return std::min(1.0, t / 0.015) * std::min(1.0, (length - t) / 0.06); },
            {0.35, 0.12, 0.06});
    };
    MixInto(out, voice(MidiHz(69), MidiHz(68.5), 0.22), 0, 0.5f);
    MixInto(out, voice(MidiHz(65), MidiHz(63), 0.45), At(0.26), 0.5f);
    // The low buzz of a board that will not move.
    MixInto(out,
            Tone(0.7, [](double) { return 110; }, AttackDecay(0.02, 0.25), {0.5, 0.35, 0.25, 0.15}),
            0, 0.12f);
    AddReverb(out, 0.3f, 0.2f);
    return out;
}

Samples GameResult(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    // A short fanfare on the piano: G C E, then a held C major chord with bells.
    const int run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i)
        MixInto(out, Piano(MidiHz(run[i]), 0.6, 0.8, rng), At(0.13 * i), 0.5f);
    for (int m : {60, 64, 67, 72, 79})
        MixInto(out, Piano(MidiHz(m), 2.4, 0.85, rng), At(0.42), 0.35f);
    MixInto(out, SawPad({MidiHz(48), MidiHz(55), MidiHz(64)}, 2.3, 0.3, 1.3, 1200, rng), At(0.42),
            0.3f);
    Arpeggio(out, {84, 88, 91, 96}, 0.45, 0.07, 1.5, 0.25f, 0.4);
    Sparkle(out, 0.6, 1.2, 12, 0.1f, rng);
    AddReverb(out, 0.65f, 0.45f);
    return out;
}

Samples MissionGetItem(double seconds, Rng&) {
    Samples out(SamplesFor(seconds));
    // A coin: a short step up a fourth, bright and clean.
    MixInto(out, Glock(MidiHz(83), 0.12), 0, 0.5f);
    MixInto(out, Glock(MidiHz(88), 0.5), At(0.075), 0.6f);
    MixInto(out, Bell(MidiHz(88), 0.5, 0.8), At(0.075), 0.25f);
    AddReverb(out, 0.3f, 0.25f);
    return out;
}

Samples MissionClear(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    Arpeggio(out, {72, 76, 79}, 0.0, 0.1, 0.5, 0.4f, 0.5);
    for (int m : {72, 76, 79, 84}) MixInto(out, Bell(MidiHz(m), 1.2, 0.5), At(0.3), 0.28f);
    MixInto(out, Piano(MidiHz(48), 1.2, 0.6, rng), At(0.3), 0.3f);
    Sparkle(out, 0.35, 0.6, 8, 0.12f, rng);
    AddReverb(out, 0.55f, 0.35f);
    return out;
}

Samples UiBldup(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    // Ground rumbling as the landmark rises, a climbing tone, and a ring at the top.
    MixInto(
        out,
        Whoosh(
            1.5, [](double) { return 140; }, 0.8,
            [](double t) { return std::min(1.0, t / 0.3) * std::min(1.0, (1.5 - t) / 0.4); }, rng),
        0, 2.0f);
    MixInto(out,
            Tone(
                1.35, [](double t) { return 150 * std::pow(4.0, t / 1.35); },
                [](double t) { return std::min(1.0, t / 0.3) * std::min(1.0, (1.35 - t) / 0.1); },
                {0.4, 0.2, 0.1}),
            0, 0.22f);
    Arpeggio(out, {84, 91}, 1.35, 0.06, 0.6, 0.4f, 0.6);
    AddReverb(out, 0.5f, 0.35f);
    return out;
}

Samples BldMove(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    // The globe turning: a long soft rush of air rising and settling.
    MixInto(
        out,
        Whoosh(
            0.95, [](double t) { return 350 + 1300 * std::sin(std::numbers::pi * t / 0.95); }, 0.7,
            [](double t) {
                return std::pow(std::sin(std::numbers::pi * std::min(1.0, t / 0.95)), 1.5);
            },
            rng),
        0, 1.4f);
    MixInto(out,
            Tone(
                0.9, [](double t) { return 90 + 30 * t; },
                [](double t) { return std::sin(std::numbers::pi * std::min(1.0, t / 0.9)); }),
            0, 0.18f);
    AddReverb(out, 0.4f, 0.25f);
    return out;
}

Samples UiUnlockCountry(double seconds, Rng& rng) {
    Samples out(SamplesFor(seconds));
    // A lock opening (two metal clicks), then a rising chime in A major.
    for (double t : {0.0, 0.09})
        MixInto(out,
                Additive(2300, 0.06, {{1.0, 0.4, 0.01}, {1.73, 0.3, 0.008}, {2.6, 0.2, 0.006}},
                         0.0005, 0.01),
                At(t), 0.8f);
    MixInto(out, NoiseHit(0.03, Biquad::Kind::HighPass, 3000, 0.7, 0.005, rng), 0, 0.3f);
    Arpeggio(out, {76, 81, 85, 88}, 0.2, 0.08, 1.0, 0.35f, 0.5);
    Sparkle(out, 0.5, 0.5, 8, 0.12f, rng);
    AddReverb(out, 0.5f, 0.35f);
    return out;
}

struct Recipe {
    std::string_view path;
    Samples (*render)(double, Rng&);
    float peak;  // loudness: the busy, frequent sounds sit lower
};

constexpr Recipe kRecipes[] = {
    {"Sounds/SFX/UI_button", UiButton, 0.55f},
    {"Sounds/SFX/UI_popup", UiPopup, 0.6f},
    {"Sounds/SFX/move", Move, 0.45f},
    {"Sounds/SFX/match", Match, 0.7f},
    {"Sounds/SFX/item_rewind", ItemRewind, 0.7f},
    {"Sounds/SFX/item_broom", ItemBroom, 0.7f},
    {"Sounds/SFX/item_hammer", ItemHammer, 0.85f},
    {"Sounds/SFX/item_stick", ItemStick, 0.75f},
    {"Sounds/SFX/block_wonder", BlockWonder, 0.9f},
    {"Sounds/SFX/block_warning", BlockWarning, 0.55f},
    {"Sounds/SFX/Game_Result", GameResult, 0.85f},
    {"Sounds/SFX/mission_getitem", MissionGetItem, 0.65f},
    {"Sounds/SFX/mission_clear", MissionClear, 0.8f},
    {"Sounds/SFX/UI_bldup", UiBldup, 0.8f},
    {"Sounds/SFX/Bld_move", BldMove, 0.6f},
    {"Sounds/SFX/UI_unlockcountry", UiUnlockCountry, 0.8f},
};

}  // namespace

Samples RenderEffect(const SoundPlan& plan) {
    for (const Recipe& r : kRecipes) {
        if (r.path != plan.path) continue;
        // Each effect has its own seed, so changing one never changes another.
        std::uint64_t seed = 1469598103934665603ull;  // FNV-1a of the path
        for (char c : r.path) seed = (seed ^ std::uint8_t(c)) * 1099511628211ull;
        Rng rng(seed);
        Samples s = r.render(plan.seconds, rng);
        s.resize(SamplesFor(plan.seconds), 0.0f);
        // A tail still ringing at the end fades out rather than stopping dead.
        FadeEnds(s, 0.0015, std::clamp(plan.seconds * 0.2, 0.03, 0.3));
        float p = Peak(s);
        if (p > 0) Scale(s, r.peak / p);
        return s;
    }
    throw std::runtime_error("no recipe for " + std::string(plan.path));
}

}  // namespace tg::sfx
