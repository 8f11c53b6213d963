/*
 * Keeps a group's alpha within 0 to 1 when tweens overshoot.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace tg {

void CanvasGroup::SetAlphaValue(float a) {
    _alpha = std::clamp(a, 0.0f, 1.0f);
}

}  // namespace tg
