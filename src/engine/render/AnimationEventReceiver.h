#pragma once
// AnimationEventReceiver: a component that takes the named events of clips played on its
// object (events without a callback of their own).
#include <string>

namespace tg {

struct AnimationEvent;

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

}  // namespace tg
