/*
 * Turns score text into a flat list of notes with onsets in beats. Parse walks the text once with
 * a running beat that each token moves on, Pitch turns each name into a MIDI number, and a check
 * at the bar lines throws when a bar does not fill the metre.
 */
#include "Score.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tg::sfx {

int Score::Pitch(std::string_view name) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::runtime_error("bad pitch '" + std::string(name) + "'");
    int semis = kSteps[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        semis += 1, ++i;
    else if (name[i] == 'b')
        semis -= 1, ++i;
    if (i >= name.size())
        throw std::runtime_error("pitch without octave '" + std::string(name) + "'");
    int octave = std::stoi(std::string(name.substr(i)));
    // Octaves start at C, and C-1 is MIDI 0: Bb5 gives 12 * 6 + 10 = 82.
    return 12 * (octave + 1) + semis;
}

std::vector<Note> Score::Parse(std::string_view text, int beatsPerBar, double startBeat) {
    std::vector<Note> notes;
    double beat = startBeat, barStart = startBeat;
    int bar = 1;
    std::size_t pos = 0;
    auto endBar = [&] {
        // The tolerance absorbs rounding from lengths with no exact binary form.
        if (std::abs(beat - barStart - beatsPerBar) > 1e-9)
            throw std::runtime_error("bar " + std::to_string(bar) + " holds " +
                                     std::to_string(beat - barStart) + " beats");
        barStart = beat;
        ++bar;
    };
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n')) ++pos;
        if (pos >= text.size()) break;
        if (text[pos] == '|') {
            endBar();
            ++pos;
            continue;
        }
        std::size_t end = text.find_first_of(" \n|", pos);
        std::string_view token =
            text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
        pos += token.size();
        std::size_t colon = token.find(':');
        if (colon == std::string_view::npos)
            throw std::runtime_error("note without length '" + std::string(token) + "'");
        double beats = std::stod(std::string(token.substr(colon + 1)));
        std::string_view pitches = token.substr(0, colon);
        if (pitches != "r") {
            std::size_t p = 0;
            // The `<=` lets an empty name, as after a trailing '+', reach Pitch and throw.
            while (p <= pitches.size()) {
                std::size_t plus = pitches.find('+', p);
                if (plus == std::string_view::npos) plus = pitches.size();
                notes.push_back({beat, beats, Pitch(pitches.substr(p, plus - p))});
                p = plus + 1;
            }
        }
        // Chord tones share one onset, so the beat moves once per token, rests included.
        beat += beats;
    }
    // A last bar without a closing '|' is checked too; after a closing one the two values are
    // equal.
    if (beat != barStart) endBar();
    return notes;
}

}  // namespace tg::sfx
