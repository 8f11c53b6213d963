#include "engine/core/FramePacer.h"

namespace tg {

void FramePacer::Wait(int rate) {
    const double now = _now();
    if (rate <= 0) {
        _due = -1;
        return;
    }
    const double period = 1.0 / rate;
    // The first frame, or one late by more than a period: the grid starts again from here.
    if (_due < 0 || now > _due + period) _due = now;
    _due += period;
    if (now < _due) _sleep(_due - now);
}

}  // namespace tg
