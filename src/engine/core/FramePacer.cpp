#include "engine/core/FramePacer.h"

namespace tg {

void FramePacer::Wait(int rate) {
    const double now = _now();
    if (rate <= 0) {
        _start = -1;
        return;
    }
    const double period = 1.0 / rate;
    const double next = _start + period;
    // The first frame, or one behind by more than a period: the grid starts again from here,
    // at once.
    if (_start < 0 || now > next + period) {
        _start = now;
        return;
    }
    // A little late: no wait, and the grid stays, so the next frames make the time up.
    _start = next;
    if (now < next) _sleep(next - now);
}

}  // namespace tg
