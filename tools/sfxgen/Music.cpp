#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "LoopBuffer.h"
#include "Reverb.h"
#include "Score.h"

namespace tg::sfx {
namespace {

// Swung eighths: the second eighth of each beat moves to the last third of the beat.
double Swing(double beat) {
    double whole = std::floor(beat);
    double f = beat - whole;
    return whole + (f < 0.5 ? f * (4.0 / 3.0) : 2.0 / 3.0 + (f - 0.5) * (2.0 / 3.0));
}

// A small, repeatable lift and sag of each note's loudness, as a player's hand gives.
float Humanize(Rng& rng, float spread) {
    return float(1.0 + spread * (rng.Uniform() * 2.0 - 1.0));
}

using Voice = std::function<Samples(const Note&, double seconds)>;

// Places every note of `notes` on `part`; `swing` moves off-beat eighths.
void Play(LoopBuffer& part, const std::vector<Note>& notes, double beatSeconds, bool swing,
          float gain, Rng& rng, const Voice& voice) {
    for (const Note& n : notes) {
        double start = swing ? Swing(n.beat) : n.beat;
        double end = swing ? Swing(n.beat + n.beats) : n.beat + n.beats;
        Samples s = voice(n, (end - start) * beatSeconds);
        part.Add(part.At(start), s, gain * Humanize(rng, 0.08f));
    }
}

// A loop is one section of music played round several times: the tune climbs an octave on
// the second pass and sits out the third, so two minutes of it do not wear thin.
struct Pass {
    int transpose;
    float gain;
};
constexpr Pass kPasses[] = {{0, 1.0f}, {12, 0.7f}, {0, 0.0f}, {0, 1.0f}};

// How many times a section of `sectionBars` goes round the loop of `plan`.
int Passes(const SoundPlan& plan, int sectionBars) {
    const int passes = plan.bars / sectionBars;
    if (passes * sectionBars != plan.bars || passes > int(std::size(kPasses)))
        throw std::runtime_error(std::string(plan.path) + ": " + std::to_string(plan.bars) +
                                 " bars are not whole passes of " + std::to_string(sectionBars));
    return passes;
}

std::vector<Note> Transposed(std::vector<Note> notes, int semis) {
    for (Note& n : notes) n.midi += semis;
    return notes;
}

// A section's part played `passes` times back to back, each pass `sectionBars` on.
std::vector<Note> Repeated(const char* text, double bpb, int sectionBars, int passes) {
    std::vector<Note> notes;
    for (int p = 0; p < passes; ++p)
        for (const Note& n : Score::Parse(text, bpb, p * sectionBars * bpb)) notes.push_back(n);
    return notes;
}

// A section's tune over the loop's passes, each pass transposed and at the level kPasses gives.
void PlayTune(LoopBuffer& part, const char* text, double bpb, int sectionBars, int passes,
              double beatSeconds, bool swing, float gain, Rng& rng, const Voice& voice) {
    for (int p = 0; p < passes; ++p)
        Play(part, Transposed(Score::Parse(text, bpb, p * sectionBars * bpb), kPasses[p].transpose),
             beatSeconds, swing, gain * kPasses[p].gain, rng, voice);
}

// The level step (dB) across bar line `at`: the RMS of the beat after it over the beat before.
double LevelStep(const Samples& s, std::int64_t at, std::int64_t beat) {
    const auto n = std::int64_t(s.size());
    double before = 0, after = 0;
    for (std::int64_t i = 0; i < beat; ++i) {
        const double b = s[std::size_t(((at - 1 - i) % n + n) % n)];
        const double a = s[std::size_t((at + i) % n)];
        before += b * b, after += a * a;
    }
    return 10.0 * std::log10((after + 1e-12) / (before + 1e-12));
}

// One instrument's buffer with its level and reverb send.
struct Part {
    const char* name;
    const LoopBuffer* buffer;
    float gain;
    float send;
};

// Reverb and a gentle high-pass over the sum, then the loop is brought to an RMS `level`.
// With TG_SFXGEN_VERBOSE set, prints each part's level in the final mix (for balancing).
Samples Master(const SoundPlan& plan, std::initializer_list<Part> parts, float room, float wet,
               float level) {
    LoopBuffer dry(plan), send(plan);
    for (const Part& p : parts) {
        dry.Add(*p.buffer, p.gain);
        send.Add(*p.buffer, p.gain * p.send);
    }
    Reverb reverb(room, 0.35f);
    LoopBuffer tail = send.Processed([&](float x) { return reverb(x); });
    dry.Add(tail, wet);
    Biquad hp(Biquad::Kind::HighPass, 35, 0.7);
    LoopBuffer out = dry.Processed([&](float x) { return hp(x); });
    // Loops are matched by loudness, not by peak: scaled to a common level, with the rare
    // peaks above the knee rounded off (sample by sample, so the seam stays seamless).
    Samples s = std::move(out.samples());
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    const float scale = sum > 0 ? float(level / std::sqrt(sum / double(s.size()))) : 1.0f;
    // The ceiling sits well below full scale: at the music's low Vorbis quality the decoded
    // transients overshoot what was encoded by up to a fifth.
    constexpr float kKnee = 0.45f, kCeiling = 0.75f;
    for (float& x : s) {
        float a = std::abs(x * scale);
        if (a > kKnee) a = kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee));
        x = std::copysign(a, x);
    }
    // The loop is seamless wherever it is cut, but a bar line where the music is as loud on
    // both sides is heard least: the loop opens at the most level one.
    const std::int64_t bar = plan.BeatSamples() * plan.beatsPerBar;
    int seam = 0;
    for (int b = 1; b < plan.bars; ++b)
        if (std::abs(LevelStep(s, b * bar, plan.BeatSamples())) <
            std::abs(LevelStep(s, seam * bar, plan.BeatSamples())))
            seam = b;
    if (std::getenv("TG_SFXGEN_VERBOSE"))
        std::printf("  %-28s opens at bar %d, step %+.2f dB (bar 0: %+.2f dB)\n",
                    std::string(plan.path).c_str(), seam,
                    LevelStep(s, seam * bar, plan.BeatSamples()),
                    LevelStep(s, 0, plan.BeatSamples()));
    std::rotate(s.begin(), s.begin() + std::ptrdiff_t(seam * bar), s.end());
    if (std::getenv("TG_SFXGEN_VERBOSE")) {
        for (const Part& part : parts) {
            double partSum = 0;
            for (float x : part.buffer->samples()) partSum += double(x) * x;
            double rms = std::sqrt(partSum / double(s.size())) * part.gain * scale;
            std::printf("  %-28s %-8s rms %.3f\n", std::string(plan.path).c_str(), part.name, rms);
        }
    }
    return s;
}

// ---- Egypt: D Hijaz (D Eb F# G A Bb C) over a D-A drone, maqsum on a frame drum ----

Samples Egypt(const SoundPlan& plan) {
    Rng rng(0xE6E6);
    const double beat = 60.0 / plan.bpm;
    const int bpb = plan.beatsPerBar;
    LoopBuffer ney(plan), oud(plan), drone(plan), drums(plan);

    const char* melody =
        "r:1 A3:.5 D4:.5 Eb4:1 F#4:1 | G4:1.5 F#4:.5 Eb4:1 D4:1 |"
        "Eb4:.5 F#4:.5 G4:.5 A4:.5 Bb4:1 A4:1 | G4:.5 F#4:.5 Eb4:.5 F#4:.5 D4:2 |"
        "r:1 A4:.5 Bb4:.5 C5:1 Bb4:1 | A4:1.5 G4:.5 F#4:1 G4:1 |"
        "A4:.5 Bb4:.5 A4:.5 G4:.5 F#4:1 Eb4:1 | D4:3 r:1 |"
        "D5:1 C5:.5 Bb4:.5 A4:1 Bb4:.5 A4:.5 | G4:1 F#4:1 G4:1 A4:1 |"
        "Bb4:.5 A4:.5 G4:.5 F#4:.5 Eb4:1 F#4:.5 Eb4:.5 | D4:2 r:2 |";
    constexpr int kSection = 12;
    const int passes = Passes(plan, kSection);
    PlayTune(ney, melody, bpb, kSection, passes, beat, false, 0.34f, rng,
             [&](const Note& n, double s) {
                 return Flute(MidiHz(n.midi), s + 0.04, 0.75, n.beats >= 1.5 ? 0.22 : 0.1, rng);
             });

    // The oud keeps a low figure under the tune, moving to G for the answering phrase.
    const char* onD = "D3:1 A3:.5 D3:.5 r:.5 A3:.5 Bb3:.5 A3:.5 |";
    const char* onG = "G2:1 D3:.5 G3:.5 r:.5 D3:.5 Eb3:.5 D3:.5 |";
    const char* turn = "D3:1 A2:.5 D3:.5 Eb3:.5 D3:.5 C3:.5 A2:.5 |";
    std::string figure;
    for (int bar = 0; bar < plan.bars; ++bar)
        figure += (bar % kSection == 8 || bar % kSection == 9) ? onG : (bar % 4 == 3) ? turn : onD;
    PluckTone oudTone{1.4, 0.55, 0.18, 0.0, 0.0, 0.06};
    Play(oud, Score::Parse(figure, bpb), beat, false, 0.5f, rng, [&](const Note& n, double s) {
        return Pluck(MidiHz(n.midi), std::min(s + 0.35, 1.6), oudTone, rng);
    });

    // Drone: long overlapping notes every two bars, so it breathes a little as voices cross.
    for (int bar = 0; bar < plan.bars; bar += 2) {
        Samples d =
            SawPad({MidiHz(38), MidiHz(45), MidiHz(50)}, beat * bpb * 2.6, 1.6, 1.6, 650, rng);
        drone.Add(drone.At(bar * bpb), d, 0.2f);
    }

    // Maqsum: DUM tek - tek DUM - tek -, with soft ghost strokes and a jingle on the off-beats.
    for (int bar = 0; bar < plan.bars; ++bar) {
        const double b0 = bar * bpb;
        bool fill = bar % 4 == 3;
        for (double d : {0.0, 2.0})
            drums.Add(drums.At(b0 + d), Doum(rng), 0.6f * Humanize(rng, 0.05f));
        for (double t : {0.5, 1.5, 3.0})
            drums.Add(drums.At(b0 + t), Tek(0.5, rng), Humanize(rng, 0.1f));
        for (double g : {1.0, 2.5, 3.5})
            drums.Add(drums.At(b0 + g), Tek(0.18, rng), Humanize(rng, 0.2f));
        if (fill)
            for (double t : {3.25, 3.5, 3.75})
                drums.Add(drums.At(b0 + t), Tek(0.25 + 0.1 * (t - 3.0), rng), 1.0f);
        for (int s = 0; s < 16; ++s)
            if (s % 2 == 1)
                drums.Add(drums.At(b0 + s * 0.25), Jingle(rng), s % 4 == 3 ? 0.12f : 0.07f);
    }

    return Master(plan,
                  {{"ney", &ney, 1.0f, 0.5f},
                   {"oud", &oud, 1.2f, 0.35f},
                   {"drone", &drone, 1.0f, 0.2f},
                   {"drums", &drums, 0.9f, 0.2f}},
                  0.55f, 0.9f, 0.14f);
}

// ---- USA: C major, swinging, piano comping, walking bass, ride and brushes ----

Samples Usa(const SoundPlan& plan) {
    Rng rng(0x05A05A);
    const double beat = 60.0 / plan.bpm;
    const int bpb = plan.beatsPerBar;
    LoopBuffer lead(plan), comp(plan), bass(plan), drums(plan);

    const char* melody =
        "E5:1.5 D5:.5 C5:.5 D5:.5 E5:1 | E5:1.5 C#5:.5 D5:.5 E5:.5 G5:1 |"
        "F5:1.5 E5:.5 D5:.5 C5:.5 A4:1 | B4:.5 C5:.5 D5:.5 F5:.5 E5:1 D5:1 |"
        "G5:1.5 E5:.5 B4:.5 D5:.5 E5:1 | C#5:.5 E5:.5 G5:.5 A5:.5 G5:1 E5:1 |"
        "F5:1 A5:.5 F5:.5 D5:1 C5:1 | B4:1.5 D5:.5 G5:2 |"
        "A5:1.5 G5:.5 F5:.5 E5:.5 C5:1 | Eb5:1 C5:.5 A4:.5 C5:.5 Eb5:.5 F#5:1 |"
        "G5:1 E5:1 C#5:.5 E5:.5 A5:1 | F5:.5 E5:.5 D5:1 B4:1 r:1 |";
    constexpr int kSection = 12;
    const int passes = Passes(plan, kSection);
    PlayTune(lead, melody, bpb, kSection, passes, beat, true, 0.42f, rng,
             [&](const Note& n, double s) { return Piano(MidiHz(n.midi), s + 0.5, 0.8, rng); });

    // One chord a bar (two in the last two), struck on one and on the swung "and" of two.
    const char* chords =
        "E3+G3+B3+C4:4 | G3+C#4+E4:4 | F3+A3+C4+D4:4 | F3+B3+E4:4 |"
        "G3+B3+D4+E4:4 | G3+C#4+E4:4 | F3+A3+C4+D4:4 | F3+B3+E4:4 |"
        "E3+A3+C4+E4:4 | F#3+A3+C4+D#4:4 | E3+G3+C4+E4:2 G3+C#4+E4:2 |"
        "F3+A3+C4+D4:2 F3+B3+E4:2 |";
    std::vector<Note> hits;
    for (const Note& c : Repeated(chords, bpb, kSection, passes)) {
        hits.push_back({c.beat, 1.0, c.midi});
        if (c.beats >= 4) hits.push_back({c.beat + 1.5, 0.5, c.midi});
        if (c.beats >= 4 && int(c.beat / bpb) % 2 == 1) hits.push_back({c.beat + 2.5, 0.5, c.midi});
        if (c.beats == 2) hits.push_back({c.beat + 1.5, 0.5, c.midi});
    }
    Play(comp, hits, beat, true, 0.2f, rng,
         [&](const Note& n, double s) { return Piano(MidiHz(n.midi), s + 0.25, 0.55, rng); });

    const char* walk =
        "C3:1 B2:1 A2:1 G2:1 | A2:1 C#3:1 E3:1 Eb3:1 | D3:1 C3:1 A2:1 Ab2:1 | G2:1 B2:1 D3:1 F2:1 |"
        "E2:1 G2:1 B2:1 Bb2:1 | A2:1 C#3:1 E3:1 C#3:1 | D3:1 C3:1 A2:1 Ab2:1 | G2:1 B2:1 D3:1 "
        "F#2:1 |"
        "F2:1 A2:1 C3:1 G2:1 | F#2:1 A2:1 C3:1 Ab2:1 | G2:1 C3:1 A2:1 C#3:1 | D3:1 A2:1 G2:1 B2:1 "
        "|";
    PluckTone upright{1.1, 0.22, 0.28, 0.0, 0.0, 0.05};
    Play(bass, Repeated(walk, bpb, kSection, passes), beat, false, 0.85f, rng,
         [&](const Note& n, double s) { return Pluck(MidiHz(n.midi), s * 0.95, upright, rng); });

    // Ride "ding, ding-a ding": on every beat, plus the swung last third of beats two and four.
    for (int bar = 0; bar < plan.bars; ++bar) {
        const double b0 = bar * bpb;
        for (int b = 0; b < 4; ++b) {
            drums.Add(drums.At(b0 + b), Ride(rng), (b % 2 ? 0.24f : 0.17f) * Humanize(rng, 0.1f));
            if (b % 2 == 1) drums.Add(drums.At(Swing(b0 + b + 0.5)), Ride(rng), 0.12f);
            drums.Add(drums.At(b0 + b), Kick(110, 48, 0.3), b % 2 ? 0.12f : 0.3f);
            if (b % 2 == 1) drums.Add(drums.At(b0 + b), Brush(rng), 0.5f * Humanize(rng, 0.1f));
        }
    }

    return Master(plan,
                  {{"lead", &lead, 1.0f, 0.35f},
                   {"comp", &comp, 1.0f, 0.3f},
                   {"bass", &bass, 1.8f, 0.0f},
                   {"drums", &drums, 1.3f, 0.2f}},
                  0.35f, 0.7f, 0.125f);
}

// ---- China: D major pentatonic (D E F# A B); dizi over guzheng, a soft gong at the top ----

Samples China(const SoundPlan& plan) {
    Rng rng(0xC41A);
    const double beat = 60.0 / plan.bpm;
    const int bpb = plan.beatsPerBar;
    LoopBuffer dizi(plan), zheng(plan), gong(plan), blocks(plan), drone(plan);

    // Eight bars of tune, then two bars where the guzheng sings alone.
    const char* melody =
        "A4:1 B4:.5 D5:.5 E5:1.5 D5:.5 | B4:1 A4:.5 F#4:.5 A4:2 |"
        "D5:1 E5:.5 F#5:.5 A5:1 F#5:.5 E5:.5 | D5:3 r:1 |"
        "F#5:1 E5:.5 D5:.5 B4:1.5 A4:.5 | B4:.5 D5:.5 E5:.5 D5:.5 B4:1 A4:1 |"
        "F#4:1 A4:.5 B4:.5 D5:1 E5:.5 D5:.5 | D5:2 r:2 | r:4 | r:4 |";
    constexpr int kSection = 10;
    const int passes = Passes(plan, kSection);
    PlayTune(dizi, melody, bpb, kSection, passes, beat, false, 0.3f, rng,
             [&](const Note& n, double s) {
                 return Flute(MidiHz(n.midi), s + 0.03, 0.5, n.beats >= 1.5 ? 0.25 : 0.12, rng);
             });

    // Broken chords on the guzheng, one shape a bar.
    const int d[] = {50, 57, 62, 66, 69, 66, 62, 57};
    const int bm[] = {47, 54, 59, 62, 66, 62, 59, 54};
    const int a[] = {45, 52, 57, 59, 64, 59, 57, 52};
    const int em[] = {52, 59, 64, 66, 71, 66, 64, 59};
    const int* shapes[] = {d, bm, d, a, bm, em, a, d, d, a};
    PluckTone strings{2.6, 0.75, 0.12, 0.0, 0.0, 0.1};
    for (int bar = 0; bar < plan.bars; ++bar) {
        const int* shape = shapes[bar % kSection];
        for (int e = 0; e < 8; ++e) {
            PluckTone tone = strings;
            if (e == 4 && bar % 2 == 1)
                tone.bendSemis = -1.0, tone.bendTime = 0.18;  // a pressed note
            Samples s = Pluck(MidiHz(shape[e]), 1.8, tone, rng);
            zheng.Add(zheng.At(bar * bpb + e * 0.5), s,
                      (e == 0 ? 0.38f : 0.26f) * Humanize(rng, 0.1f));
        }
    }
    const char* solo =
        "A5:.5 B5:.5 D6:.5 E6:.5 F#6:1 E6:.5 D6:.5 | B5:.5 A5:.5 F#5:.5 E5:.5 D5:2 |";
    PluckTone high{2.4, 0.8, 0.1, -1.0, 0.12, 0.1};
    const int sweep[] = {86, 83, 81, 78, 76, 74, 71, 69, 66, 64, 62};
    for (int p = 0; p < passes; ++p) {
        const double top = p * kSection * bpb;
        Play(zheng, Score::Parse(solo, bpb, top + 8.0 * bpb), beat, false, 0.36f, rng,
             [&](const Note& n, double) { return Pluck(MidiHz(n.midi), 2.0, high, rng); });
        // A sweep down the strings into the top of the section, and into its second phrase.
        for (double into : {top, top + 4.0 * bpb}) {
            for (int i = 0; i < 11; ++i) {
                double at = into - 1.0 + i * (1.0 / 11.0);
                zheng.Add(zheng.At(at), Pluck(MidiHz(sweep[i]), 1.4, strings, rng),
                          0.16f + 0.01f * i);
            }
        }

        gong.Add(gong.At(top), Gong(92, 7.0, rng), 0.3f);
        gong.Add(gong.At(top + 8.0 * bpb), Gong(150, 5.0, rng), 0.16f);

        for (int bar = 0; bar < 8; ++bar) {
            const double b0 = top + bar * bpb;
            blocks.Add(blocks.At(b0), Woodblock(1150, rng), 0.22f);
            blocks.Add(blocks.At(b0 + 2), Woodblock(820, rng), 0.16f);
            if (bar % 4 == 3) blocks.Add(blocks.At(b0 + 3.5), Woodblock(1150, rng), 0.12f);
        }
    }
    for (int bar = 0; bar < plan.bars; bar += 2) {
        Samples pad = SawPad({MidiHz(38), MidiHz(45)}, beat * bpb * 2.6, 1.8, 1.8, 420, rng);
        drone.Add(drone.At(bar * bpb), pad, 0.14f);
    }

    return Master(plan,
                  {{"dizi", &dizi, 1.0f, 0.55f},
                   {"guzheng", &zheng, 1.4f, 0.4f},
                   {"gong", &gong, 0.75f, 0.3f},
                   {"blocks", &blocks, 1.0f, 0.25f},
                   {"drone", &drone, 1.0f, 0.0f}},
                  0.7f, 0.9f, 0.14f);
}

// ---- Lobby: F major, slow; warm pads, a round bass, bells with an echo ----

Samples Lobby(const SoundPlan& plan) {
    Rng rng(0x10BB);
    const double beat = 60.0 / plan.bpm;
    const int bpb = plan.beatsPerBar;
    LoopBuffer pads(plan), bass(plan), bells(plan), keys(plan);

    // Fmaj7  Am7  Bbmaj7  Csus-C  Dm7  Am7  Bbmaj7  Gm7-C7sus
    const char* chords =
        "F3+A3+C4+E4:4 | E3+G3+A3+C4:4 | F3+A3+Bb3+D4:4 | F3+G3+C4+F4:2 E3+G3+C4+E4:2 |"
        "F3+A3+C4+D4:4 | E3+G3+A3+C4:4 | F3+A3+Bb3+D4:4 | F3+G3+Bb3+D4:2 F3+G3+Bb3+C4:2 |";
    // Group the chord tones by onset so each chord is one pad voice.
    constexpr int kSection = 8;
    const int passes = Passes(plan, kSection);
    const std::vector<Note> tones = Repeated(chords, bpb, kSection, passes);
    for (std::size_t i = 0; i < tones.size();) {
        std::vector<double> hz;
        std::size_t j = i;
        for (; j < tones.size() && tones[j].beat == tones[i].beat; ++j)
            hz.push_back(MidiHz(tones[j].midi));
        double seconds = tones[i].beats * beat + 1.8;
        pads.Add(pads.At(tones[i].beat), SawPad(hz, seconds, 1.1, 1.8, 1100, rng), 0.3f);
        // A soft broken chord on the keys at each change.
        for (std::size_t k = i; k < j; ++k)
            keys.Add(keys.At(tones[i].beat + 0.5 * double(k - i)),
                     Piano(MidiHz(tones[k].midi + 12), 2.2, 0.35, rng), 0.12f);
        i = j;
    }

    const char* roots = "F2:4 | A2:4 | Bb1:4 | C2:4 | D2:4 | A1:4 | Bb1:4 | G1:2 C2:2 |";
    Play(bass, Repeated(roots, bpb, kSection, passes), beat, false, 0.5f, rng,
         [&](const Note& n, double s) {
             return Additive(MidiHz(n.midi), s + 0.3,
                             {{1.0, 1.0, 4.0}, {2.0, 0.3, 2.0}, {3.0, 0.06, 1.0}}, 0.06, 0.35);
         });

    const char* tune =
        "A5:1.5 G5:.5 F5:1 C5:1 | E5:1.5 G5:.5 C6:2 | D6:1.5 C6:.5 A5:1 F5:1 | G5:3 r:1 |"
        "A5:1.5 C6:.5 D6:1 A5:1 | G5:1.5 E5:.5 C5:2 | D5:1 F5:1 A5:1 C6:1 | Bb5:2 G5:1 r:1 |";
    PlayTune(bells, tune, bpb, kSection, passes, beat, false, 0.3f, rng,
             [&](const Note& n, double) { return Bell(MidiHz(n.midi), 2.6, 0.25); });
    // A dotted-eighth echo on the bells, run round the loop like everything else.
    const std::size_t echo = std::size_t(bells.At(0.75));
    std::vector<float> line(echo, 0.0f);
    std::size_t pos = 0;
    LoopBuffer echoed = bells.Processed([&](float x) {
        float delayed = line[pos];
        line[pos] = x + delayed * 0.38f;
        pos = (pos + 1) % echo;
        return x + 0.45f * delayed;
    });

    return Master(plan,
                  {{"pads", &pads, 2.0f, 0.35f},
                   {"bass", &bass, 0.45f, 0.0f},
                   {"bells", &echoed, 1.0f, 0.5f},
                   {"keys", &keys, 1.6f, 0.5f}},
                  0.8f, 1.0f, 0.13f);
}

}  // namespace

Samples RenderMusic(const SoundPlan& plan) {
    if (plan.path == "Sounds/BGM/egypt_bgm") return Egypt(plan);
    if (plan.path == "Sounds/BGM/usa_bgm") return Usa(plan);
    if (plan.path == "Sounds/BGM/china_bgm") return China(plan);
    if (plan.path == "Sounds/BGM/lobby_bgm") return Lobby(plan);
    throw std::runtime_error("no music for " + std::string(plan.path));
}

}  // namespace tg::sfx
