#pragma once
// Score: melodies written as text, one token per note: "D4:1 Eb4:.5 r:1 | F#4+A4:2 ...".
// A token is a pitch (letter, optional # or b, octave; "r" for a rest; pitches joined by '+'
// sound together) and a length in beats. '|' ends a bar, and every bar must add up to the
// metre, so a slip in the notes stops the build instead of shifting the rest of the tune.
#include <string_view>
#include <vector>

namespace tg::sfx {

struct Note {
    double beat;   // onset from the start of the score
    double beats;  // length
    int midi;
};

class Score {
public:
    // Parses `text`; throws std::runtime_error naming the bad token or bar.
    static std::vector<Note> Parse(std::string_view text, int beatsPerBar, double startBeat = 0.0);
    // The MIDI number of "C4" (60), "F#3", "Bb5"; throws on anything else.
    static int Pitch(std::string_view name);
};

}  // namespace tg::sfx
