#pragma once
// Voices: the instruments of the generator. Each renders one note into a fresh buffer that
// starts and ends at silence, at kRate samples a second; the caller places and mixes it.
#include <cstddef>
#include <vector>

#include "Biquad.h"
#include "Rng.h"

namespace tg::sfx {

using Samples = std::vector<float>;

double MidiHz(double midi);
std::size_t SamplesFor(double seconds);

// One sine component of an additive voice.
struct Partial {
    double ratio;         // of the note's frequency
    double amp;           // linear
    double decay;         // seconds to fall to 1/e
    double attack = 0.0;  // seconds of rise (0: the voice's own attack)
};

// Decaying partials with a shared attack and a final release; an optional glide starts
// `glideSemis` away and reaches the note over `glideTime`.
Samples Additive(double hz, double seconds, const std::vector<Partial>& partials, double attack,
                 double release, double glideSemis = 0.0, double glideTime = 0.0);

// A plucked string (Karplus-Strong): `ring` is the time to fall 60 dB, `brightness` 0..1,
// `pick` the plucking point along the string, `bendSemis` a press that settles over `bendTime`.
struct PluckTone {
    double ring = 2.0;
    double brightness = 0.5;
    double pick = 0.2;
    double bendSemis = 0.0;
    double bendTime = 0.0;
    double release = 0.08;
};
Samples Pluck(double hz, double seconds, const PluckTone& tone, Rng& rng);

// A soft piano-like strike: stretched partials, a quick first decay and a long second one.
Samples Piano(double hz, double seconds, double velocity, Rng& rng);
// A celesta-like bell; `bright` 0..1 adds the upper partials.
Samples Bell(double hz, double seconds, double bright);
// A glockenspiel bar (the partials of a free bar).
Samples Glock(double hz, double seconds);
// A breathy flute (ney, dizi) with delayed vibrato and a small scoop into the note.
Samples Flute(double hz, double seconds, double breath, double vibrato, Rng& rng);
// Detuned saw voices through a low-pass, with slow attack and release.
Samples SawPad(const std::vector<double>& hz, double seconds, double attack, double release,
               double cutoff, Rng& rng);

// Percussion.
Samples Kick(double fromHz, double toHz, double seconds);
Samples NoiseHit(double seconds, Biquad::Kind kind, double hz, double q, double decay, Rng& rng);
Samples Doum(Rng& rng);
Samples Tek(double level, Rng& rng);
Samples Jingle(Rng& rng);
Samples Brush(Rng& rng);
Samples Ride(Rng& rng);
Samples Woodblock(double hz, Rng& rng);
Samples Gong(double hz, double seconds, Rng& rng);

// Mixing helpers.
void MixInto(Samples& out, const Samples& in, std::size_t at, float gain);
void Scale(Samples& s, float gain);
// Raised-cosine fades at both ends so nothing starts or stops with a click.
void FadeEnds(Samples& s, double fadeIn, double fadeOut);
float Peak(const Samples& s);

}  // namespace tg::sfx
