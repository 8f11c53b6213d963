#pragma once
// Random: the one shared random generator. Seeded from the command line (--seed) or from the
// time at start; game code never seeds it. Results are the same for a seed on every machine.
#include <cstdint>
#include <random>

namespace tg {

class Random {
public:
    static void InitState(std::uint64_t seed) { Engine().seed(seed); }
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine{5489u};
        return engine;
    }
};

}  // namespace tg
