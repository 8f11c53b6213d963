/*
 * Synthesises instruments and drums sample by sample, each into a new mono buffer at kRate.
 * Pitched voices come from decaying sine partials (Additive), a delay-line string (Pluck) or
 * running oscillators; drums come from filtered noise (NoiseHit) and a falling sine (Kick).
 * Layered voices render one layer first, which fixes the length, and MixInto adds the others on
 * top, cut to fit. Noise and random phases are drawn from the caller's Rng, so the order of the
 * calls is part of what decides the exact samples.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tg::sfx {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths a sawtooth's jump over one sample on either side of the phase wrap, which reduces
// aliasing. `t` is the phase in [0, 1) and `dt` its step per sample; the caller subtracts the
// result. At t = 0 it returns -1, lifting the plain saw's -1 to 0, and at t = dt / 2 it returns
// -0.25.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// 0 -> 1 over `seconds` along half a cosine.
double Rise(double t, double seconds) {
    // A zero length counts as fully risen, which also avoids dividing by zero.
    if (seconds <= 0 || t >= seconds) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * t / seconds);
}

}  // namespace

// Equal temperament around A4, MIDI 69: twelve steps down, 57 gives 220 Hz. Fractions of a
// semitone work too.
double MidiHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Rounds to the nearest sample and takes negative times as zero: 0.002 s is 88.2, so 88 samples.
std::size_t SamplesFor(double seconds) {
    return std::size_t(std::max(0.0, seconds) * kRate + 0.5);
}

// Sums sine partials, each falling to 1/e in its own `decay` seconds, which must not be zero. A
// partial's own attack, when above zero, replaces the shared one. `glideSemis` is the pitch offset
// at the start, and it shrinks in a straight line to nothing over `glideTime`. The release shapes
// the finished sum.
Samples Additive(double hz, double seconds, const std::vector<Partial>& partials, double attack,
                 double release, double glideSemis, double glideTime) {
    const std::size_t n = SamplesFor(seconds);
    Samples out(n, 0.0f);
    // A release longer than the sound starts at sample 0 instead of underflowing.
    const std::size_t releaseStart = n - std::min(n, SamplesFor(release));
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        if (f >= kRate * 0.45) continue;  // above the band: it would fold back as noise
        const double fall = std::exp(-1.0 / (p.decay * kRate));
        const double rise = p.attack > 0 ? p.attack : attack;
        // A rotating phasor (re, im) starting at angle 0, so the partial starts at zero.
        double re = 1.0, im = 0.0;
        double env = p.amp;
        double sr = std::cos(kTwoPi * f / kRate), si = std::sin(kTwoPi * f / kRate);
        const std::size_t riseEnd = std::min(n, SamplesFor(rise));
        for (std::size_t i = 0; i < n; ++i) {
            // The rotation step is refreshed every 32 samples, about 0.7 ms, to spare a pow and
            // two trig calls per sample. Refreshes after the glide use an offset of zero, so the
            // partial settles exactly on its pitch.
            if (glideSemis != 0.0 && i % 32 == 0) {
                double t = double(i) / kRate;
                double semis = t < glideTime ? glideSemis * (1.0 - t / glideTime) : 0.0;
                double w = kTwoPi * f * std::pow(2.0, semis / 12.0) / kRate;
                sr = std::cos(w), si = std::sin(w);
            }
            if (i % 1024 == 0) {  // keep the phasor on the unit circle
                // Rounding in the repeated rotation slowly changes the phasor's length, and the
                // partial's loudness would drift with it.
                double m = 1.0 / std::sqrt(re * re + im * im);
                re *= m, im *= m;
            }
            double a = i < riseEnd ? env * Rise(double(i) / kRate, rise) : env;
            out[i] += float(a * im);
            double nr = re * sr - im * si;
            im = re * si + im * sr;
            re = nr;
            env *= fall;
            if (env < 1e-6 && i > riseEnd) break;  // inaudible from here on
        }
    }
    for (std::size_t i = releaseStart; i < n; ++i)
        out[i] *=
            float(0.5 + 0.5 * std::cos(kPi * double(i - releaseStart) / double(n - releaseStart)));
    return out;
}

// A Karplus-Strong string: a noise burst one period long circulates in a delay line, losing some
// level and more of its highs on each trip. The line's delay sets the pitch.
Samples Pluck(double hz, double seconds, const PluckTone& tone, Rng& rng) {
    const std::size_t n = SamplesFor(seconds);
    Samples out(n, 0.0f);
    const double period = double(kRate) / hz;
    // A power of two lets `& (size - 1)` wrap the index. The spare 30 percent holds the longer
    // delay of a downward bend, up to about four and a half semitones.
    std::size_t size = 1;
    while (size < std::size_t(period * 1.3) + 8) size <<= 1;
    std::vector<float> line(size, 0.0f);
    // Excitation: one period of filtered noise, with the comb of the plucking point.
    const std::size_t excite = std::size_t(period);
    std::vector<float> burst(excite);
    float lp = 0;
    const float smooth = float(0.1 + 0.45 * tone.brightness);
    for (auto& b : burst) {
        lp += smooth * (rng.Noise() - lp);
        b = lp;
    }
    // At least one sample back: an offset of zero would subtract every sample from itself and
    // silence the burst.
    const std::size_t pickAt = std::max<std::size_t>(1, std::size_t(tone.pick * period));
    // Going from the end down, burst[i - pickAt] is still the untouched noise; a forward pass
    // would feed results back into the comb.
    for (std::size_t i = excite; i-- > pickAt;) burst[i] -= burst[i - pickAt];
    // Loss per trip round the string for the ring time; the blend sets how fast highs die.
    const double loss = std::pow(10.0, -3.0 / (tone.ring * hz));
    const double w = 0.5 + 0.45 * tone.brightness;
    const std::size_t releaseStart = n - std::min(n, SamplesFor(tone.release));
    double prev = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double semis = 0.0;
        if (tone.bendSemis != 0.0) {
            double t = double(i) / kRate;
            semis = t < tone.bendTime ? tone.bendSemis * (1.0 - Rise(t, tone.bendTime)) : 0.0;
        }
        // Blending with the previous read delays the signal by roughly 1 - w samples, so that much
        // is taken off to stay in tune. At 441 Hz and brightness 1 the period is 100, w is 0.95
        // and the delay 99.95.
        double delay = period / std::pow(2.0, semis / 12.0) - (1.0 - w);
        double readPos = double(i) - delay;
        double v = 0.0;
        // For about the first period there is nothing to read back, and the burst sounds alone.
        if (readPos >= 1.0) {
            std::size_t r0 = std::size_t(readPos);
            double frac = readPos - double(r0);
            double a = line[r0 & (size - 1)], b = line[(r0 + 1) & (size - 1)];
            double cur = a + (b - a) * frac;
            v = loss * (w * cur + (1.0 - w) * prev);
            prev = cur;
        }
        if (i < excite) v += burst[i];
        line[i & (size - 1)] = float(v);
        out[i] = float(v);
    }
    // The first sample of the burst is not zero: ease it in, as a finger or plectrum does.
    FadeEnds(out, 0.002, 0.0);
    for (std::size_t i = releaseStart; i < n; ++i)
        out[i] *=
            float(0.5 + 0.5 * std::cos(kPi * double(i - releaseStart) / double(n - releaseStart)));
    return out;
}

Samples Piano(double hz, double seconds, double velocity, Rng& rng) {
    std::vector<Partial> partials;
    // Low strings ring longer: 2.4 s at 261.6 Hz, 1.2 s two octaves higher, held between 0.5 and
    // 3.5 s.
    const double base = std::clamp(2.4 * std::sqrt(261.6 / hz), 0.5, 3.5);
    const double b = 0.00035;  // string stiffness stretches the upper partials
    for (int k = 1; k <= 10; ++k) {
        double ratio = k * std::sqrt(1.0 + b * k * k);
        // The striking point weights each partial relative to the first; the eighth, close to a
        // node, gets only about 0.32.
        double hammer = std::abs(std::sin(kPi * k * 0.13)) / std::sin(kPi * 0.13);
        // Soft notes are duller as well as quieter: at velocity 0.5 the tenth partial drops to
        // about 0.39 of its weight, while the first is unchanged.
        double amp = hammer / std::pow(k, 1.25) * std::pow(velocity, 0.15 * (k - 1));
        double tau = base / (1.0 + 0.45 * (k - 1));
        partials.push_back({ratio, amp * 0.55, tau * 0.18});  // the bright first drop
        partials.push_back({ratio, amp * 0.45, tau});         // the singing tail
    }
    Samples out = Additive(hz, seconds, partials, 0.002, 0.09);
    // A felt hammer knock.
    Samples knock = NoiseHit(0.02, Biquad::Kind::LowPass, 2500, 0.7, 0.006, rng);
    MixInto(out, knock, 0, float(0.25 * velocity));
    // The knock is scaled by velocity a second time here, so it fades faster than the tone as
    // notes get softer.
    Scale(out, float(velocity));
    return out;
}

// `bright` brings in the upper partials; at 0 the three inharmonic ones vanish. Decays shrink for
// sounds under 3 s, so at 1.5 s they are halved.
Samples Bell(double hz, double seconds, double bright) {
    // A short ring dies within its length instead of being cut off at the end.
    const double d = std::min(1.0, seconds / 3.0);
    std::vector<Partial> partials = {
        {1.0, 1.0, 1.2 * d},
        {2.0, 0.32, 0.7 * d},
        {3.0, 0.10 + 0.1 * bright, 0.35 * d},
        {4.16, 0.12 * bright, 0.18 * d},
        {5.43, 0.08 * bright, 0.12 * d},
        {6.8, 0.05 * bright, 0.08 * d},
    };
    return Additive(hz, seconds, partials, 0.002, 0.05);
}

// The ratios are those of a free bar, not a harmonic series, which gives the metallic strike.
Samples Glock(double hz, double seconds) {
    const double d = std::min(1.0, seconds / 2.5);
    std::vector<Partial> partials = {{1.0, 1.0, 0.9 * d},
                                     {2.76, 0.35, 0.35 * d},
                                     {5.40, 0.15, 0.15 * d},
                                     {8.93, 0.06, 0.07 * d}};
    return Additive(hz, seconds, partials, 0.001, 0.04);
}

// A sine with two overtones plus filtered breath noise. `vibrato` is the depth in semitones to
// either side of the note, and `breath` scales the noise only.
Samples Flute(double hz, double seconds, double breath, double vibrato, Rng& rng) {
    const std::size_t n = SamplesFor(seconds);
    Samples out(n, 0.0f);
    Biquad air(Biquad::Kind::BandPass, hz * 2.0, 1.2);
    Biquad hiss(Biquad::Kind::HighPass, 3000, 0.7);
    double phase = 0.0;
    // The release is capped at 30 percent of the note, so a short one is not mostly fade: 0.2 s
    // gets 0.06 s.
    const double attack = 0.07, release = std::min(0.12, seconds * 0.3);
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // Rise is not zero for negative times, so the explicit gate is what keeps vibrato out of
        // the first 0.18 s.
        double vib =
            vibrato * Rise(t - 0.18, 0.25) * (t > 0.18 ? 1.0 : 0.0) * std::sin(kTwoPi * 5.3 * t);
        double scoop = t < 0.06 ? -0.35 * (1.0 - t / 0.06) : 0.0;
        double f = hz * std::pow(2.0, (vib + scoop) / 12.0);
        // Adding up the frequency keeps the wave continuous while the pitch moves. Wrapping the
        // phase is harmless because the overtones are whole multiples.
        phase += f / kRate;
        phase -= std::floor(phase);
        double env = Rise(t, attack);
        if (t > seconds - release)
            env *= 0.5 + 0.5 * std::cos(kPi * (t - (seconds - release)) / release);
        double tone = std::sin(kTwoPi * phase) + 0.22 * std::sin(2 * kTwoPi * phase) +
                      0.07 * std::sin(3 * kTwoPi * phase);
        float noise = rng.Noise();
        double chiff = t < 0.05 ? 1.5 * (1.0 - t / 0.05) : 0.0;
        double wind = breath * (0.35 * air(noise) + (0.05 + 0.2 * chiff) * hiss(noise));
        out[i] = float(env * (0.8 * tone + wind));
    }
    return out;
}

// Each note is three saws a few cents apart, whose slow beating gives the pad its width. `hz` must
// hold at least one note, as the sum is divided by the root of its size.
Samples SawPad(const std::vector<double>& hz, double seconds, double attack, double release,
               double cutoff, Rng& rng) {
    const std::size_t n = SamplesFor(seconds);
    Samples out(n, 0.0f);
    for (double f0 : hz) {
        for (double cents : {-7.0, 0.0, 6.0}) {
            double f = f0 * std::pow(2.0, cents / 1200.0);
            double dt = f / kRate;
            // Random starting phases keep the jumps of the saws from lining up at the onset.
            double t = rng.Uniform();
            for (std::size_t i = 0; i < n; ++i) {
                out[i] += float((2.0 * t - 1.0 - PolyBlep(t, dt)) * (1.0 / 3.0));
                t += dt;
                if (t >= 1.0) t -= 1.0;
            }
        }
    }
    Biquad lp1(Biquad::Kind::LowPass, cutoff, 0.6), lp2(Biquad::Kind::LowPass, cutoff * 1.4, 0.6);
    for (std::size_t i = 0; i < n; ++i) {
        double time = double(i) / kRate;
        double env = Rise(time, attack);
        if (time > seconds - release)
            env *= 0.5 + 0.5 * std::cos(kPi * (time - (seconds - release)) / release);
        // The root keeps chords of different sizes at a similar loudness: four notes are scaled by
        // one half.
        out[i] = float(lp2(lp1(out[i])) * env / std::sqrt(double(hz.size())));
    }
    return out;
}

// The pitch falls towards `toHz` with a time constant of 0.03 s: from 140 to 62 Hz, it is near 91
// Hz after that time.
Samples Kick(double fromHz, double toHz, double seconds) {
    const std::size_t n = SamplesFor(seconds);
    Samples out(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double f = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
        phase += f / kRate;
        out[i] = float(std::sin(kTwoPi * phase) * std::exp(-t / (seconds * 0.3)) * Rise(t, 0.002));
    }
    FadeEnds(out, 0.0, 0.02);
    return out;
}

// `decay` is the time to fall to 1/e. The closing fade takes at most 30 percent of the hit, so a
// 0.01 s tap fades over 0.003 s.
Samples NoiseHit(double seconds, Biquad::Kind kind, double hz, double q, double decay, Rng& rng) {
    const std::size_t n = SamplesFor(seconds);
    Samples out(n);
    Biquad f(kind, hz, q);
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        out[i] = float(f(rng.Noise()) * std::exp(-t / decay) * Rise(t, 0.001));
    }
    FadeEnds(out, 0.0, std::min(0.01, seconds * 0.3));
    return out;
}

Samples Doum(Rng& rng) {
    Samples out = Kick(140, 62, 0.5);
    Scale(out, 0.9f);
    MixInto(out, NoiseHit(0.06, Biquad::Kind::LowPass, 500, 0.8, 0.015, rng), 0, 0.5f);
    // The skin's ring above the fundamental.
    MixInto(out, Additive(62, 0.4, {{2.3, 0.2, 0.12}, {3.6, 0.08, 0.06}}, 0.002, 0.05), 0, 1.0f);
    return out;
}

Samples Tek(double level, Rng& rng) {
    Samples out = NoiseHit(0.09, Biquad::Kind::BandPass, 3200, 1.4, 0.025, rng);
    Scale(out, 2.2f);
    MixInto(out, Additive(880, 0.06, {{1.0, 0.35, 0.018}, {1.58, 0.2, 0.012}}, 0.001, 0.01), 0,
            1.0f);
    // Applied last, so a ghost stroke is quieter but keeps the balance between noise and tone.
    Scale(out, float(level));
    return out;
}

Samples Jingle(Rng& rng) {
    Samples out = NoiseHit(0.12, Biquad::Kind::HighPass, 7000, 0.8, 0.03, rng);
    MixInto(out,
            Additive(5800, 0.12, {{1.0, 0.05, 0.05}, {1.27, 0.04, 0.04}, {1.61, 0.03, 0.03}}, 0.001,
                     0.02),
            0, 1.0f);
    return out;
}

Samples Brush(Rng& rng) {
    const std::size_t n = SamplesFor(0.22);
    Samples out(n);
    Biquad f(Biquad::Kind::BandPass, 2800, 0.6);
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // This rise is eight times as long as NoiseHit's, so the stroke swishes instead of
        // tapping.
        out[i] = float(f(rng.Noise()) * Rise(t, 0.008) * std::exp(-t / 0.07));
    }
    FadeEnds(out, 0.0, 0.03);
    MixInto(out, Additive(190, 0.08, {{1.0, 0.12, 0.03}}, 0.002, 0.02), 0, 1.0f);
    return out;
}

Samples Ride(Rng& rng) {
    Samples out = NoiseHit(0.7, Biquad::Kind::HighPass, 6500, 0.7, 0.18, rng);
    Scale(out, 0.5f);
    // The 1000 Hz is only a reference for the ratios; the partials lie from 3150 to 7360 Hz.
    MixInto(out,
            Additive(1000, 0.9,
                     {{3.15, 0.05, 0.5},
                      {4.32, 0.04, 0.45},
                      {5.13, 0.035, 0.4},
                      {6.27, 0.03, 0.35},
                      {7.36, 0.025, 0.3}},
                     0.001, 0.1),
            0, 1.0f);
    MixInto(out, NoiseHit(0.01, Biquad::Kind::BandPass, 5000, 1.0, 0.002, rng), 0, 0.5f);
    return out;
}

Samples Woodblock(double hz, Rng& rng) {
    Samples out = Additive(hz, 0.12, {{1.0, 0.8, 0.035}, {2.71, 0.25, 0.015}, {4.1, 0.1, 0.008}},
                           0.0008, 0.02);
    // The click's band follows the block's pitch: 3450 Hz for a block at 1150.
    MixInto(out, NoiseHit(0.015, Biquad::Kind::BandPass, hz * 3, 1.0, 0.003, rng), 0, 0.3f);
    return out;
}

Samples Gong(double hz, double seconds, Rng& rng) {
    // Inharmonic modes; the upper ones bloom a little later, as a struck plate's do.
    std::vector<Partial> partials = {
        {1.0, 0.9, seconds * 0.45, 0.02},  {1.48, 0.6, seconds * 0.4, 0.05},
        {2.03, 0.45, seconds * 0.3, 0.12}, {2.61, 0.35, seconds * 0.25, 0.2},
        {3.17, 0.25, seconds * 0.2, 0.3},  {3.86, 0.18, seconds * 0.16, 0.35},
        {4.52, 0.12, seconds * 0.12, 0.4}, {5.23, 0.08, seconds * 0.1, 0.45},
    };
    // The gong starts a quarter of a semitone flat and climbs to pitch by half its length.
    Samples out = Additive(hz, seconds, partials, 0.02, seconds * 0.2, -0.25, seconds * 0.5);
    MixInto(out, NoiseHit(0.08, Biquad::Kind::LowPass, 600, 0.7, 0.02, rng), 0, 0.25f);
    return out;
}

// `out` never grows: whatever runs past its end is dropped. The early return also keeps the
// subtraction below from underflowing.
void MixInto(Samples& out, const Samples& in, std::size_t at, float gain) {
    if (at >= out.size()) return;
    std::size_t n = std::min(in.size(), out.size() - at);
    for (std::size_t i = 0; i < n; ++i) out[at + i] += in[i] * gain;
}

void Scale(Samples& s, float gain) {
    for (auto& x : s) x *= gain;
}

// A length of zero leaves that end untouched; otherwise the outermost sample becomes exactly zero.
// Each fade is limited to the buffer, and where the two overlap they multiply.
void FadeEnds(Samples& s, double fadeIn, double fadeOut) {
    const std::size_t n = s.size();
    const std::size_t in = std::min(n, SamplesFor(fadeIn)), out = std::min(n, SamplesFor(fadeOut));
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(in)));
    for (std::size_t i = 0; i < out; ++i)
        s[n - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(out)));
}

// An empty buffer gives 0, so check before dividing by the result.
float Peak(const Samples& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

}  // namespace tg::sfx
