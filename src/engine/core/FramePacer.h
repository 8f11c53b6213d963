#pragma once
// FramePacer: holds the frame loop to a frame rate by sleeping out what is left of each frame,
// for when presenting does not wait for the display. Frames are due on a fixed grid, so a sleep
// that wakes late or a slow frame is made up by the next ones; a frame behind by more than a
// whole period starts a new grid instead of rushing to catch up.
#include <functional>

namespace tg {

class FramePacer {
public:
    // Seconds on a monotonic clock.
    using NowFn = std::function<double()>;
    // Blocks for about the given seconds.
    using SleepFn = std::function<void(double)>;

    FramePacer(NowFn now, SleepFn sleep) : _now(std::move(now)), _sleep(std::move(sleep)) {}

    // The time on the pacer's clock.
    double Now() const { return _now(); }
    // Waits until the next frame is due at `rate` frames a second; a rate of 0 or less waits
    // not at all. The rate is read on every call, so a change counts from this frame.
    void Wait(int rate);

private:
    NowFn _now;
    SleepFn _sleep;
    double _start = -1;  // when the frame now ending was due; negative before the first frame
};

}  // namespace tg
