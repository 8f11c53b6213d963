#pragma once
// Rng: a small fixed generator (xorshift64*), so every build writes the same bytes.
#include <cstdint>

namespace tg::sfx {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    std::uint64_t Next() {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        return _state * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    float Noise() { return float(Uniform() * 2.0 - 1.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint64_t _state;
};

}  // namespace tg::sfx
