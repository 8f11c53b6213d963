/*
 * Writes animated values to an object, the transforms below it and the scene settings from the
 * clips it holds. Play enables one state and writes its first pose. Update then hands the enabled
 * state to Advance, which collects the events inside the time step, moves the clock, writes the
 * pose through Apply and fires the events last. Sample and SampleAt go straight to Apply, so they
 * leave clocks and events alone. A state's time runs on unwrapped and LocalTime folds it into the
 * clip, which lets Advance find events across several rounds.
 */
#include "engine/render/Animation.h"

#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScratchBuffers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace tg {
namespace {

void SetChannel(Color& c, int i, float v) {
    float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
    *ch[std::clamp(i, 0, 3)] = v;
}

}  // namespace

// Replacing a clip frees its old state, so pointers taken from GetState for that name go dead, and
// the new state starts out stopped at time 0 even if the old one was playing. A null clip is
// ignored. A clip added under a new name becomes the default when none is set.
void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    std::string key = name.empty() ? clip->name() : name;
    auto state = std::make_unique<AnimationState>(key, std::move(clip));
    for (auto& s : _states)
        if (s->name() == key) {
            s = std::move(state);
            return;
        }
    _states.push_back(std::move(state));
    if (_defaultClip.empty()) _defaultClip = key;
}

void Animation::RemoveClip(const std::string& name) {
    _states.erase(std::remove_if(_states.begin(), _states.end(),
                                 [&](const auto& s) { return s->name() == name; }),
                  _states.end());
}

AnimationState* Animation::GetState(const std::string& name) {
    for (auto& s : _states)
        if (s->name() == name) return s.get();
    return nullptr;
}

bool Animation::Play() {
    return Play(_defaultClip);
}

bool Animation::Play(const std::string& name) {
    AnimationState* state = GetState(name);
    if (!state) {
        Debug::LogError("Animation on " + gameObject()->name() + ": no clip \"" + name + "\"");
        return false;
    }
    for (auto& s : _states)
        if (s.get() != state && s->_enabled) {
            s->_enabled = false;
            s->_time = 0;
        }
    if (!state->_enabled) {
        state->_enabled = true;
        state->_time = 0;
        // Advance leaves out the start of its interval, so without this flag an event at time 0
        // would be passed over.
        state->_fromStart = true;
        // Show the first pose now, not a frame late.
        Apply(*state, state->LocalTime(0));
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : _states) {
        s->_enabled = false;
        s->_time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->_enabled = false;
        s->_time = 0;
    }
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : _states)
        if (s->name() == name) return s->_enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->_enabled; });
}

void Animation::Sample() {
    for (auto& s : _states)
        if (s->_enabled) Apply(*s, s->LocalTime(s->_time));
}

void Animation::SampleAt(const std::string& name, float time) {
    if (AnimationState* s = GetState(name)) Apply(*s, s->LocalTime(time));
}

void Animation::Start() {
    if (playAutomatically && !_defaultClip.empty()) Play();
}

void Animation::Update() {
    float dt = Time::deltaTime();
    static ScratchBuffers<AnimationState*> scratch;
    auto playing = scratch.Take();
    // Advance runs event code that may add, remove or replace states, so the loop below walks a
    // separate list of pointers. A clip first started by an event is not in it and takes its first
    // step in the next Update.
    for (auto& s : _states)
        if (s->_enabled) playing->push_back(s.get());
    for (AnimationState* s : *playing) {
        // An event may have stopped or removed a clip of this player.
        bool alive = std::any_of(_states.begin(), _states.end(),
                                 [&](const auto& x) { return x.get() == s; });
        // Up to here only the address was compared. Testing alive first keeps a freed state from
        // being dereferenced.
        if (alive && s->_enabled) Advance(*s, dt);
    }
}

void Animation::Advance(AnimationState& s, float dt) {
    float len = s.length();
    float t0 = s._time, t1 = t0 + dt * s._speed;
    // The flag is good for one step: the first one after Play also takes events lying exactly on
    // its starting time.
    bool fromStart = std::exchange(s._fromStart, false);
    bool forward = t1 >= t0;
    float lo = forward ? t0 : t1, hi = forward ? t1 : t0;

    // Every time an event comes round in (t0, t1] (or [t1, t0) backwards), in playing order.
    std::vector<std::pair<float, AnimationEvent>> due;
    // The interval is open at the old time and closed at the new one, so an event exactly on a
    // frame boundary fires in the frame that reaches it and not again in the next. Going from 0.1
    // to 0.2, an event at 0.2 fires now; the next step starts above 0.2.
    auto consider = [&](float u, const AnimationEvent& e) {
        bool inside = forward ? ((u > lo || (fromStart && u >= lo)) && u <= hi)
                              : (u >= lo && (u < hi || (fromStart && u <= hi)));
        if (inside) due.emplace_back(u, e);
    };
    for (const AnimationEvent& e : s.clip()->events()) {
        if (len <= 0 || s._wrap == WrapMode::Once || s._wrap == WrapMode::ClampForever) {
            consider(e.time, e);
        } else if (s._wrap == WrapMode::Loop) {
            // Candidate rounds are taken one wider on both sides to absorb rounding, and consider
            // drops the extras. With length 2, an event at 0.5 and a step from 3.9 to 4.6, k runs
            // from 1 to 3, giving 2.5, 4.5 and 6.5; only 4.5 is inside.
            auto k0 = static_cast<long long>(std::ceil((lo - e.time) / len)) - 1;
            auto k1 = static_cast<long long>(std::floor((hi - e.time) / len)) + 1;
            for (long long k = k0; k <= k1; ++k) consider(e.time + static_cast<float>(k) * len, e);
        } else {  // PingPong: e on the way out, 2L - e on the way back, every 2L
            float period = 2 * len;
            auto k0 = static_cast<long long>(std::floor(lo / period)) - 1;
            auto k1 = static_cast<long long>(std::floor(hi / period)) + 1;
            for (long long k = k0; k <= k1; ++k) {
                float base = static_cast<float>(k) * period;
                consider(base + e.time, e);
                // With length 2 an event at 0.5 comes round at 0.5 and 3.5 of each 4 second
                // period. One at the far end, 2, would mirror onto itself, so it is added just
                // once.
                if (e.time < len) consider(base + period - e.time, e);
            }
        }
    }
    // Events were gathered clip event by clip event, so a long step over several rounds needs
    // sorting. Ties keep the order they were gathered in.
    std::stable_sort(due.begin(), due.end(), [&](const auto& a, const auto& b) {
        return forward ? a.first < b.first : a.first > b.first;
    });

    s._time = t1;
    Apply(s, s.LocalTime(t1));
    // The end test comes after Apply, so the last pose is written before the rewind, and before
    // the events, so that an event calling Play on this same clip finds it stopped and really
    // restarts it. A step of zero length does not stop the clip.
    if (s._wrap == WrapMode::Once && t1 != t0 && (forward ? t1 >= len : t1 <= 0)) {
        s._enabled = false;
        s._time = 0;
    }
    // The state must not be touched from here on, as an event may remove its clip. The list holds
    // copies of the events, so it outlives the clip's own.
    for (const auto& [u, e] : due) Fire(e);
}

void Animation::Fire(const AnimationEvent& e) {
    if (e.callback) {
        e.callback();
        return;
    }
    bool taken = false;
    // Each receiver on the object gets the event, not just the first. One waiting to be destroyed
    // is passed over and does not count as having taken it.
    for (const auto& c : gameObject()->components()) {
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get()); r && !c->IsDestroyPending()) {
            r->OnAnimationEvent(e);
            taken = true;
        }
    }
    if (!taken)
        Debug::LogWarning("Animation on " + gameObject()->name() + ": nobody takes event \"" +
                          e.functionName + "\"");
}

Transform* Animation::Resolve(const std::string& path) const {
    return path.empty() ? transform() : transform()->Find(path);
}

void Animation::Apply(const AnimationState& s, float t) {
    using K = AnimationBinding::Kind;
    for (const AnimationBinding& b : s.clip()->bindings()) {
        Transform* target = Resolve(b.path);
        // Paths are looked up again on every call, so a child that is missing now has its curves
        // skipped and is picked up once it exists.
        if (!target) continue;
        float v = b.curve.Evaluate(t);
        int c = std::clamp(b.component, 0, 3);
        switch (b.kind) {
            case K::LocalPosition: {
                Vec3 p = target->localPosition();
                p[std::min(c, 2)] = v;
                target->SetLocalPosition(p);
                break;
            }
            case K::LocalScale: {
                Vec3 p = target->localScale();
                p[std::min(c, 2)] = v;
                target->SetLocalScale(p);
                break;
            }
            case K::LocalEuler: {
                // The remembered angles hold only while the rotation is still the one written
                // here. If other code has turned the transform since, the angles are read afresh.
                auto it = _euler.find(target);
                Vec3 e = (it != _euler.end() && it->second.written == target->localRotation())
                             ? it->second.euler
                             : target->localEulerAngles();
                e[std::min(c, 2)] = v;
                target->SetLocalEulerAngles(e);
                _euler[target] = {target->localRotation(), e};
                break;
            }
            case K::MaterialColor: {
                auto* mr = target->gameObject()->GetComponent<MeshRenderer>();
                if (!mr || !mr->sharedMaterial()) break;
                Color col = mr->sharedMaterial()->GetColor(b.propertyName);
                SetChannel(col, c, v);
                mr->sharedMaterial()->SetColor(b.propertyName, col);
                break;
            }
            case K::LightColor: {
                auto* light = target->gameObject()->GetComponent<Light>();
                if (!light) break;
                Color col = light->color();
                SetChannel(col, c, v);
                light->SetColor(col);
                break;
            }
            case K::LightIntensity:
                if (auto* light = target->gameObject()->GetComponent<Light>())
                    light->SetIntensity(v);
                break;
            case K::AmbientLight:
                // Scene settings are shared by all objects; the target found above plays no part
                // beyond having to exist.
                SetChannel(RenderSettings::ambientLight, c, v);
                break;
            case K::SkyTopColor:
                SetChannel(RenderSettings::skyTopColor, c, v);
                break;
            case K::SkyHorizonColor:
                SetChannel(RenderSettings::skyHorizonColor, c, v);
                break;
            case K::FogColor:
                SetChannel(RenderSettings::fogColor, c, v);
                break;
            case K::Alpha:
                if (auto* f = target->gameObject()->GetComponent<Fadeable>()) f->SetAlpha(v);
                break;
            case K::Active: {
                bool on = v >= 0.5f;
                // SetActive is called only when the value crosses 0.5, not on every frame.
                if (target->gameObject()->activeSelf() != on) target->gameObject()->SetActive(on);
                break;
            }
        }
    }
}

}  // namespace tg
