#pragma once
// Time: the game clock of the frame loop. Scaled time drives waits and tweens; unscaled time
// keeps running while the game is paused with timeScale 0.
namespace tg {

class Time {
public:
    static float deltaTime() { return static_cast<float>(s_delta * s_timeScale); }
    static float unscaledDeltaTime() { return static_cast<float>(s_delta); }
    static double time() { return s_time; }
    static double unscaledTime() { return s_unscaledTime; }
    static long long frameCount() { return s_frame; }
    static float timeScale() { return static_cast<float>(s_timeScale); }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }

    // Frame loop: starts a new frame that lasts `delta` real seconds.
    static void BeginFrame(double delta) {
        s_delta = delta;
        s_time += delta * s_timeScale;
        s_unscaledTime += delta;
        ++s_frame;
    }
    static void Reset() {
        s_delta = 0;
        s_time = 0;
        s_unscaledTime = 0;
        s_frame = 0;
        s_timeScale = 1;
    }

private:
    static inline double s_delta = 0;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline double s_timeScale = 1;
    static inline long long s_frame = 0;
};

}  // namespace tg
