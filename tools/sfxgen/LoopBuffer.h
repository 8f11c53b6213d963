#pragma once
// LoopBuffer: one part of a music loop, exactly one loop long. Whatever is added past the end
// wraps round to the start, so a note or a ring crossing the seam is heard across it, and
// stateful processing (filters, reverb) runs over two passes, keeping the second: the loop
// then sounds as it does when it has been playing for a while.
#include <cmath>
#include <cstdint>
#include <vector>

#include "SoundCatalog.h"
#include "Voices.h"

namespace tg::sfx {

class LoopBuffer {
public:
    explicit LoopBuffer(const SoundPlan& plan)
        : _beat(plan.BeatSamples()), _samples(std::size_t(plan.LoopSamples()), 0.0f) {}

    std::int64_t length() const { return std::int64_t(_samples.size()); }
    std::int64_t beatSamples() const { return _beat; }
    // The sample of a beat position; whole, halves, thirds, quarters and sixths are exact.
    std::int64_t At(double beat) const { return std::int64_t(std::llround(beat * double(_beat))); }

    // Adds `s` from sample `at` on, wrapping round the seam.
    void Add(std::int64_t at, const Samples& s, float gain) {
        const std::int64_t n = length();
        std::int64_t start = ((at % n) + n) % n;
        for (std::size_t i = 0; i < s.size(); ++i) {
            _samples[std::size_t(start)] += s[i] * gain;
            if (++start == n) start = 0;
        }
    }
    void Add(const LoopBuffer& other, float gain) {
        for (std::size_t i = 0; i < _samples.size(); ++i) _samples[i] += other._samples[i] * gain;
    }

    // Runs `fn` (sample in, sample out, keeping its own state) over the loop as it sounds
    // when repeating: the first pass warms the state up, the second is kept.
    template <class Fn>
    LoopBuffer Processed(Fn&& fn) const {
        LoopBuffer out = *this;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < _samples.size(); ++i) {
                float y = fn(_samples[i]);
                if (pass == 1) out._samples[i] = y;
            }
        return out;
    }

    Samples& samples() { return _samples; }
    const Samples& samples() const { return _samples; }

private:
    std::int64_t _beat;
    Samples _samples;
};

}  // namespace tg::sfx
