/*
 * Runs particle emission and motion on the CPU. Play resets the cycle and takes a sorted copy of
 * the bursts; LateUpdate then passes the frame time to Simulate, which ages, moves and removes
 * live particles before it emits new ones through Emit and SpawnOne. Stop only ends emission, so
 * Simulate goes on moving what is left. Live systems are listed in a registry by constructor and
 * destructor.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tg {
namespace {
std::vector<ParticleSystem*>& Registry() {
    // Never destroyed, so objects going away during exit still find it.
    static auto* all = new std::vector<ParticleSystem*>;
    return *all;
}
std::uint32_t g_seed = 0x2545F491u;
}  // namespace

// Each system steps the shared seed, so systems created one after another get different random
// sequences, while the same creation order gives the same ones again.
ParticleSystem::ParticleSystem() : _rng(g_seed += 0x9E3779B9u) {
    Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return Registry();
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

float ParticleSystem::Rand(float lo, float hi) {
    // Equal or reversed limits give `lo` without drawing a number, so a fixed range such as {1, 1}
    // is allowed.
    if (hi <= lo) return lo;
    std::uniform_real_distribution<float> d(lo, hi);
    return d(_rng);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->_playing) continue;
        ps->_playing = true;
        ps->_time = 0;
        ps->_emitDebt = 0;
        ps->_nextBurst = 0;
        // Simulate walks this copy by index, so editing `bursts` during play takes effect only at
        // the next Play that starts the system.
        ps->_bursts = ps->bursts;
        std::sort(ps->_bursts.begin(), ps->_bursts.end(),
                  [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->_playing = false;
        if (clear) ps->_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->_particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform()->TransformPoint(p.position);
}

void ParticleSystem::SpawnOne() {
    // At the cap the new particle is dropped, not queued; the rate's debt is spent all the same.
    if (static_cast<int>(_particles.size()) >= std::max(maxParticles, 0)) return;
    Particle p;
    Vec3 pos{0}, dir{0, 1, 0};
    switch (shape) {
        case ParticleShape::Sphere: {
            // A uniform direction; the start point somewhere inside the ball along it.
            float z = Rand(-1, 1), a = Rand(0, 6.2831853f), r = std::sqrt(1 - z * z);
            dir = {r * std::cos(a), z, r * std::sin(a)};
            // The cube root spreads the start points evenly through the volume; a plain random
            // factor would crowd them at the centre.
            pos = dir * (shapeRadius * std::cbrt(Rand(0, 1)));
            break;
        }
        case ParticleShape::Cone: {
            // The square root does the same for a disc: a draw of 0.25 gives half the radius, and
            // that inner half holds a quarter of the area.
            float a = Rand(0, 6.2831853f), rr = shapeRadius * std::sqrt(Rand(0, 1));
            pos = {rr * std::cos(a), 0, rr * std::sin(a)};
            float tilt = glm::radians(coneAngle) * std::sqrt(Rand(0, 1));
            float b = Rand(0, 6.2831853f);
            dir = {std::sin(tilt) * std::cos(b), std::cos(tilt), std::sin(tilt) * std::sin(b)};
            break;
        }
        case ParticleShape::Box:
            pos = {Rand(-0.5f, 0.5f) * boxSize.x, Rand(-0.5f, 0.5f) * boxSize.y,
                   Rand(-0.5f, 0.5f) * boxSize.z};
            dir = {0, 1, 0};
            break;
    }
    float speed = Rand(startSpeed.x, startSpeed.y);
    // World-space particles are transformed once, at birth. The others stay in the object's space
    // and WorldPosition transforms them on each read, so they follow the object.
    if (worldSpace) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.color = Lerp(startColor, startColor2, Rand(0, 1));
    p.size = Rand(startSize.x, startSize.y);
    p.lifetime = std::max(Rand(startLifetime.x, startLifetime.y), 1e-3f);
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the live ones first, so particles born this step start where they spawn.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity = p.velocity * keep + gravity * dt;
        p.position += p.velocity * dt;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());
    if (!_playing) return;

    float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    // A long step may cross several cycle ends; bursts and rate follow each cycle.
    while (remaining > 0 && _playing) {
        float step = std::min(remaining, cycle - _time);
        float end = _time + step;
        // The index moves past each fired burst, so none repeats within a cycle. A burst at time 0
        // fires in the first step.
        for (; _nextBurst < _bursts.size() && _bursts[_nextBurst].time <= end; ++_nextBurst)
            Emit(_bursts[_nextBurst].count);
        // Rate 10 over 0.25 s adds 2.5: two particles are born now and 0.5 is carried over, so low
        // rates still emit at high frame rates.
        _emitDebt += rateOverTime * step;
        int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
        _time = end;
        remaining -= step;
        // The tolerance ends the cycle even when rounding leaves the time just short of it. With a
        // 1 s cycle at 0.8, a 0.5 s step runs 0.2 s here and 0.3 s in the next cycle.
        if (_time >= cycle - 1e-6f) {
            if (looping) {
                _time = 0;
                _nextBurst = 0;
            } else {
                _playing = false;
            }
        }
    }
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime());
}

}  // namespace tg
