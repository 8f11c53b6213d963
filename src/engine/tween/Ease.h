#pragma once
// Ease: the named easing curves, evaluated by tweeny's easing functions.
#include <string_view>

namespace tg {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine,
};

// The eased fraction for t in [0, 1]; Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1.
float EvaluateEase(Ease ease, float t);
// "OutBack", "InOutCubic", ... (for scripts and dumps).
std::string_view EaseName(Ease ease);

}  // namespace tg
