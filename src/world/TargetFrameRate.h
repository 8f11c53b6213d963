#pragma once
// TargetFrameRate: the frame rate the world and the quality levels ask for. The frame loop
// reads it to pace itself; 0 means no wish was made yet.
namespace tg {

class TargetFrameRate {
public:
    static int Get() { return s_value; }
    static void Set(int framesPerSecond) { s_value = framesPerSecond; }

private:
    static inline int s_value = 0;
};

}  // namespace tg
