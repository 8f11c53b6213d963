#pragma once
// Reverb: a mono room (parallel damped combs into series all-passes). Linear and time
// invariant, so a loop fed through it twice comes out seamless on the second pass.
#include <vector>

namespace tg::sfx {

class Reverb {
public:
    // `room` 0..1 sets the tail length, `damp` 0..1 darkens it.
    Reverb(float room, float damp);
    float operator()(float x);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t pos = 0;
    };
    std::vector<Comb> _combs;
    std::vector<AllPass> _allPasses;
    float _feedback;
    float _damp;
};

}  // namespace tg::sfx
