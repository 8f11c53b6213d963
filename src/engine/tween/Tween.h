#pragma once
// Tween: moves, rotates, scales and fades objects over time with a named easing curve.
//
//   Tween::AnchorPos(rect, {0, -200}, 0.5f, Ease::OutBack).OnComplete([] { ... });
//   Tween::Kill(transform);
//
// A tween takes its start value when it starts (after its delay), lands exactly on its
// target value at its end, then calls its completion callback. It dies silently with its
// target. Tweens advance once per frame after the sequences.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace tg {

class Transform;
class RectTransform;

// Something with an alpha that Tween::Fade can drive (UI graphics, canvas groups, materials).
class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

enum class LoopType { Restart, Yoyo };

struct TweenState;

// A handle to a running tween; settings return the handle so they chain.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : _s(std::move(s)) {}
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Runs on unscaled time (keeps going while timeScale is 0).
    TweenHandle& SetUnscaled(bool unscaled = true);
    // loops < 0 repeats forever; the completion callback runs after the last loop.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Stops it; with complete the target jumps to its end value and the callback runs.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::shared_ptr<TweenState> _s;
};

class Tween {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    static TweenHandle Move(Transform* t, const Vec3& to, float duration, Ease ease = kDefaultEase);
    static TweenHandle MoveLocal(Transform* t, const Vec3& to, float duration,
                                 Ease ease = kDefaultEase);
    static TweenHandle AnchorPos(RectTransform* rect, const Vec2& to, float duration,
                                 Ease ease = kDefaultEase);
    // Turns to Euler angles (degrees) along the shortest way.
    static TweenHandle Rotate(Transform* t, const Vec3& eulerTo, float duration,
                              Ease ease = kDefaultEase);
    static TweenHandle RotateLocal(Transform* t, const Vec3& eulerTo, float duration,
                                   Ease ease = kDefaultEase);
    static TweenHandle Scale(Transform* t, const Vec3& to, float duration,
                             Ease ease = kDefaultEase);
    // Fades anything that is both an engine Object (for its lifetime) and Fadeable.
    template <class T>
    static TweenHandle Fade(T* target, float to, float duration, Ease ease = kDefaultEase) {
        return FadeImpl(static_cast<Fadeable*>(target), static_cast<Object*>(target), to, duration,
                        ease);
    }
    // A plain value from `from` to `to`, handed to `set` each frame; lives as long as `owner`.
    static TweenHandle Value(Object* owner, float from, float to, float duration,
                             std::function<void(float)> set, Ease ease = kDefaultEase);

    // Kills every tween whose target is `target` (a Transform, RectTransform, Fadeable or
    // the owner given to Value). Returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillFadeable(const Fadeable* target, bool complete = false) {
        return Kill(static_cast<const void*>(target), complete);
    }
    static bool IsTweening(const void* target);

    // Frame loop.
    static void Update();
    static int ActiveCount();
    static void Clear();

private:
    static TweenHandle FadeImpl(Fadeable* f, Object* life, float to, float duration, Ease ease);
};

}  // namespace tg
