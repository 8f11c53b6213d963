#pragma once
// AnimationState: one clip inside an Animation player: its time, speed and wrap mode, and
// whether it plays. Time runs on unbounded for looping clips; normalizedTime is time/length.
#include <memory>
#include <string>

#include "engine/render/AnimationClip.h"

namespace tg {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& name() const { return _name; }
    const std::shared_ptr<AnimationClip>& clip() const { return _clip; }
    float length() const { return _clip->length(); }

    float time() const { return _time; }
    // Jumps to a time; events between the old and the new time do not fire.
    void SetTime(float seconds) {
        _time = seconds;
        _fromStart = false;
    }
    float normalizedTime() const;
    void SetNormalizedTime(float t);
    float speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }
    WrapMode wrapMode() const { return _wrap; }
    void SetWrapMode(WrapMode w) { _wrap = w; }
    bool enabled() const { return _enabled; }

    // The time inside the clip (0..length) that `time` shows under the wrap mode.
    float LocalTime(float time) const;

private:
    friend class Animation;
    std::string _name;
    std::shared_ptr<AnimationClip> _clip;
    float _time = 0;
    float _speed = 1;
    WrapMode _wrap;
    bool _enabled = false;
    bool _fromStart = false;  // events at exactly time 0 are still to fire
};

}  // namespace tg
