#include "engine/core/Random.h"

namespace tg {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping instead of std::uniform_int_distribution, whose results differ between
    // standard libraries: rejection sampling keeps it unbiased.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = Engine()();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 24 random bits give every float step of [0, 1] with both ends reachable.
    double unit = static_cast<double>(Engine()() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace tg
