/*
 * Runs each input sample through eight parallel combs, then sends their sum through four
 * all-passes in series, and returns the wet signal alone, for the caller to mix with the dry one.
 */
#include "Reverb.h"

namespace tg::sfx {

// Feedback goes from 0.7 to 0.98 as `room` goes from 0 to 1, so it stays below one and the tail
// dies away.
Reverb::Reverb(float room, float damp) : _feedback(0.7f + 0.28f * room), _damp(damp * 0.4f) {
    // Mutually prime delays (in samples at 44.1 kHz) keep the echoes from lining up.
    for (int d : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
        _combs.push_back({std::vector<float>(std::size_t(d), 0.0f)});
    for (int d : {556, 441, 341, 225})
        _allPasses.push_back({std::vector<float>(std::size_t(d), 0.0f)});
}

float Reverb::operator()(float x) {
    const float in = x * 0.015f;
    float out = 0;
    for (Comb& c : _combs) {
        float y = c.buffer[c.pos];
        c.store = y * (1 - _damp) + c.store * _damp;
        c.buffer[c.pos] = in + c.store * _feedback;
        if (++c.pos == c.buffer.size()) c.pos = 0;
        out += y;
    }
    for (AllPass& a : _allPasses) {
        float b = a.buffer[a.pos];
        a.buffer[a.pos] = out + b * 0.5f;
        out = b - out;
        if (++a.pos == a.buffer.size()) a.pos = 0;
    }
    return out;
}

}  // namespace tg::sfx
