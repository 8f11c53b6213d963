/*
 * Runs timed interpolations held in one list of shared states. The Tween builders make a state,
 * fill it with closures that read, blend and finish the target's value, and return a handle to
 * that same state, so chained settings still reach it. Update steps a snapshot of the list,
 * working out progress from the clock rather than adding up frame times, and ends tweens through
 * Finish. Ending a tween only flags its state; Update later sweeps flagged states out. The
 * closures hold raw target pointers, so the lifetime token is checked before they run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScratchBuffers.h"
#include "engine/core/Time.h"

namespace tg {

struct TweenState {
    const void* key = nullptr;  // what Kill(target) matches
    // Held weakly, so a tween never keeps its target alive; once it expires, capture, apply and
    // land must not be called.
    std::weak_ptr<char> life;   // the target's lifetime
    double startTime = 0;
    float duration = 0;
    float delay = 0;
    Ease ease = Tween::kDefaultEase;
    bool unscaled = false;
    int loops = 1;  // < 0 forever
    LoopType loopType = LoopType::Restart;
    bool started = false;
    bool dead = false;
    std::function<void()> capture;           // takes the start value
    std::function<void(float)> apply;        // applies an eased fraction (may overshoot)
    std::function<void(bool atStart)> land;  // sets the exact end (or start) value
    std::function<void()> onComplete;
};

namespace {

std::vector<std::shared_ptr<TweenState>>& All() {
    static std::vector<std::shared_ptr<TweenState>> all;
    return all;
}

double Now(const TweenState& s) {
    return s.unscaled ? Time::unscaledTime() : Time::time();
}

// Appends the new state at the back of All(), which ValueTween and RotateImpl rely on when they
// fetch it to add their closures. The start time is on the scaled clock until SetUnscaled stamps
// it again.
TweenHandle Make(const void* key, const Object* lifeOwner, float duration, Ease ease) {
    auto s = std::make_shared<TweenState>();
    s->key = key;
    s->life = lifeOwner->LifeToken();
    s->duration = std::max(0.0f, duration);
    s->ease = ease;
    s->startTime = Time::time();
    All().push_back(s);
    return TweenHandle(s);
}

void Finish(TweenState& s, bool callback) {
    // Flagged before the callback runs, so a callback that kills the same target skips this tween
    // instead of finishing it twice.
    s.dead = true;
    if (callback && s.onComplete && !s.life.expired()) {
        // Moved out first, so the callback can run at most once.
        auto fn = std::move(s.onComplete);
        fn();
    }
}

// Sets a tween's value from the time that has passed; true when it has ended.
bool Advance(TweenState& s) {
    // Negative while the delay lasts: started at 10 with a delay of 0.5, at time 10.2 this is
    // -0.3, and the start value is not read yet.
    double elapsed = Now(s) - s.startTime - s.delay;
    if (elapsed < 0) return false;
    if (!s.started) {
        s.started = true;
        if (s.capture) s.capture();
    }
    // Lands at once whatever the loop settings are, and keeps the division below away from zero.
    if (s.duration <= 0) {
        s.land(false);
        return true;
    }
    double cycles = elapsed / s.duration;
    // The small tolerance lets a cycle count that rounding left just under the loop count, such as
    // 0.9999995 of 1, still end the tween this frame.
    bool ended = s.loops >= 0 && cycles >= s.loops - 1e-6;
    if (ended) {
        // A yoyo with an even number of legs ends where it began.
        bool atStart = s.loopType == LoopType::Yoyo && s.loops % 2 == 0;
        // Landing writes the stored end value itself, so neither the curve nor the blend can leave
        // a rounding error. A yoyo of 2 loops lands on the start, one of 3 on the target.
        s.land(atStart);
        return true;
    }
    // Splits progress into finished legs and a fraction. With a duration of 2 and 3.5 elapsed,
    // cycles is 1.75, so whole is 1 and t is 0.75; a yoyo runs odd legs backwards and uses 0.25.
    auto whole = static_cast<long long>(cycles);
    float t = static_cast<float>(cycles - static_cast<double>(whole));
    if (s.loopType == LoopType::Yoyo && whole % 2 == 1) t = 1.0f - t;
    s.apply(EvaluateEase(s.ease, t));
    return false;
}

}  // namespace

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (_s) _s->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (_s) _s->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (_s) _s->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    // Start time and current time must come from the same clock, so the start is stamped again
    // here. Once the tween has started the call is ignored, since switching clocks would make its
    // progress jump.
    if (_s && !_s->started) {
        _s->unscaled = unscaled;
        _s->startTime = unscaled ? Time::unscaledTime() : Time::time();
    }
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (_s) {
        _s->loops = loops == 0 ? 1 : loops;
        _s->loopType = type;
    }
    return *this;
}
// Completing lands on the target value even for a yoyo that would have ended at its start, and
// skips any delay left. A dead tween is left alone, and one whose target is gone is flagged
// without touching the target or running the callback.
void TweenHandle::Kill(bool complete) {
    if (!_s || _s->dead) return;
    if (complete && !_s->life.expired()) {
        if (!_s->started && _s->capture) _s->capture();
        _s->land(false);
    }
    Finish(*_s, complete);
}
bool TweenHandle::IsActive() const {
    return _s && !_s->dead && !_s->life.expired();
}

// Shared body of the tweens that interpolate a value of type V on a target.
template <class V, class Get, class Set>
static TweenHandle ValueTween(const void* key, const Object* life, V to, float duration, Ease ease,
                              Get get, Set set) {
    TweenHandle h = Make(key, life, duration, ease);
    // The start value lives in a shared cell because the closures are separate copies: what
    // capture writes later, apply and land must see.
    auto from = std::make_shared<V>();
    auto& s = *All().back();
    s.capture = [from, get] { *from = get(); };
    // The fraction is not clamped, so overshooting curves pass the target: from 0 to 10, a
    // fraction of 1.1 gives 11.
    s.apply = [from, to, set](float e) { set(*from + (to - *from) * e); };
    s.land = [from, to, set](bool atStart) { set(atStart ? *from : to); };
    return h;
}

TweenHandle Tween::Move(Transform* t, const Vec3& to, float duration, Ease ease) {
    return ValueTween<Vec3>(
        t, t->gameObject(), to, duration, ease, [t] { return t->position(); },
        [t](const Vec3& v) { t->SetPosition(v); });
}

TweenHandle Tween::MoveLocal(Transform* t, const Vec3& to, float duration, Ease ease) {
    return ValueTween<Vec3>(
        t, t->gameObject(), to, duration, ease, [t] { return t->localPosition(); },
        [t](const Vec3& v) { t->SetLocalPosition(v); });
}

TweenHandle Tween::AnchorPos(RectTransform* r, const Vec2& to, float duration, Ease ease) {
    return ValueTween<Vec2>(
        r, r->gameObject(), to, duration, ease, [r] { return r->anchoredPosition(); },
        [r](const Vec2& v) { r->SetAnchoredPosition(v); });
}

TweenHandle Tween::Scale(Transform* t, const Vec3& to, float duration, Ease ease) {
    return ValueTween<Vec3>(
        t, t->gameObject(), to, duration, ease, [t] { return t->localScale(); },
        [t](const Vec3& v) { t->SetLocalScale(v); });
}

static TweenHandle RotateImpl(Transform* t, const Vec3& eulerTo, float duration, Ease ease,
                              bool local) {
    TweenHandle h = Make(t, t->gameObject(), duration, ease);
    auto from = std::make_shared<Quat>();
    // The blend works on orientations, not angles, so a target of 360 degrees from 0 makes no
    // visible turn.
    Quat to = EulerToQuat(eulerTo);
    auto& s = *All().back();
    auto get = [t, local] { return local ? t->localRotation() : t->rotation(); };
    auto set = [t, local](const Quat& q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); };
    s.capture = [from, get] { *from = get(); };
    // slerp takes the shortest way; overshooting curves extrapolate along the same arc.
    s.apply = [from, to, set](float e) { set(glm::slerp(*from, to, e)); };
    // The end is written from the caller's Euler angles rather than the quaternion; the start
    // exists only as a quaternion.
    s.land = [from, t, eulerTo, local](bool atStart) {
        if (atStart)
            local ? t->SetLocalRotation(*from) : t->SetRotation(*from);
        else
            local ? t->SetLocalEulerAngles(eulerTo) : t->SetEulerAngles(eulerTo);
    };
    return h;
}

TweenHandle Tween::Rotate(Transform* t, const Vec3& eulerTo, float duration, Ease ease) {
    return RotateImpl(t, eulerTo, duration, ease, false);
}

TweenHandle Tween::RotateLocal(Transform* t, const Vec3& eulerTo, float duration, Ease ease) {
    return RotateImpl(t, eulerTo, duration, ease, true);
}

// The key is the address of the Fadeable part, which can differ from the Object's address under
// multiple inheritance; a kill must pass the Fadeable pointer, as KillFadeable does.
TweenHandle Tween::FadeImpl(Fadeable* f, Object* life, float to, float duration, Ease ease) {
    return ValueTween<float>(
        f, life, to, duration, ease, [f] { return f->GetAlpha(); },
        [f](float a) { f->SetAlpha(a); });
}

TweenHandle Tween::Value(Object* owner, float from, float to, float duration,
                         std::function<void(float)> set, Ease ease) {
    // The capture step just returns the given start, and the owner serves as both kill key and
    // lifetime.
    return ValueTween<float>(
        owner, owner, to, duration, ease, [from] { return from; },
        [set = std::move(set)](float v) { set(v); });
}

int Tween::Kill(const void* target, bool complete) {
    int n = 0;
    // Copy: a completion callback may start or kill other tweens.
    auto all = All();
    for (auto& s : all) {
        if (s->dead || s->key != target) continue;
        TweenHandle(s).Kill(complete);
        ++n;
    }
    return n;
}

bool Tween::IsTweening(const void* target) {
    return std::any_of(All().begin(), All().end(), [&](const auto& s) {
        return !s->dead && s->key == target && !s->life.expired();
    });
}

void Tween::Update() {
    // A snapshot: tweens made by callbacks start next frame.
    static ScratchBuffers<std::shared_ptr<TweenState>> scratch;
    auto all = scratch.Take();
    all->assign(All().begin(), All().end());
    for (auto& s : *all) {
        // A callback earlier in this pass may have killed it after the snapshot was taken.
        if (s->dead) continue;
        if (s->life.expired()) {
            s->dead = true;
            continue;
        }
        if (Advance(*s)) Finish(*s, true);
    }
    // Sweeping waits until the loop is over and also collects states flagged by Kill since the
    // last update.
    auto& list = All();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& s) { return s->dead; }),
               list.end());
}

int Tween::ActiveCount() {
    return static_cast<int>(std::count_if(
        All().begin(), All().end(), [](const auto& s) { return !s->dead && !s->life.expired(); }));
}

// Drops the states without landing any value or running completion callbacks.
void Tween::Clear() {
    All().clear();
}

}  // namespace tg
