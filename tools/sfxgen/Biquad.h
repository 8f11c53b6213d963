#pragma once
// Biquad: a second-order filter (the usual cookbook low-pass, high-pass and band-pass).
// Coefficients may be changed while running for sweeps; the state carries over.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "SoundCatalog.h"

namespace tg::sfx {

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad() = default;
    Biquad(Kind kind, double hz, double q) { Set(kind, hz, q); }

    void Set(Kind kind, double hz, double q) {
        hz = std::clamp(hz, 10.0, kRate * 0.45);
        const double w = 2.0 * std::numbers::pi * hz / kRate;
        const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        double b0, b1, b2;
        switch (kind) {
            case Kind::LowPass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case Kind::HighPass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            default:  // band-pass, 0 dB at the centre
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0;
        _a1 = -2 * cw / a0, _a2 = (1 - alpha) / a0;
    }

    float operator()(float x) {
        double y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return float(y);
    }

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _z1 = 0, _z2 = 0;
};

}  // namespace tg::sfx
