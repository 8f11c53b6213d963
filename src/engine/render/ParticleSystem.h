#pragma once
// ParticleSystem: simple CPU particles drawn as camera-facing soft dots. Each system emits at
// a rate and in bursts from a shape around its object, and moves, fades and shrinks its
// particles over their life. It simulates once per frame (LateUpdate, after tweens moved
// it) on scaled time, with its own random generator so effects never disturb the game's.
//
//   auto* ps = go->AddComponent<ParticleSystem>();
//   ps->looping = false; ps->rateOverTime = 0; ps->bursts = {{0.0f, 40}};
//   ps->Play();
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace tg {

enum class ParticleShape {
    Sphere,  // directions all round, from inside a ball of `shapeRadius`
    Cone,    // up the object's +y axis, spread by `coneAngle`, from a disc of `shapeRadius`
    Box,     // straight up, from anywhere in a box of `boxSize`
};

struct Particle {
    Vec3 position{0};  // world space, or the object's space when not worldSpace
    Vec3 velocity{0};
    Color color;
    float size = 0.1f;
    float age = 0;
    float lifetime = 1;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Settings; change them any time, they apply to new particles.
    float duration = 1.0f;  // one cycle, seconds
    bool looping = true;
    bool playOnAwake = false;
    Vec2 startLifetime{1.0f, 1.0f};  // min, max
    Vec2 startSpeed{1.0f, 2.0f};
    Vec2 startSize{0.1f, 0.2f};
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // each particle picks between the two
    Color endColor{1, 1, 1, 0};          // colour at the end of life
    float endSizeScale = 1.0f;
    Vec3 gravity{0};  // acceleration, world units per second squared
    float drag = 0;   // share of speed lost per second
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;
    Vec3 boxSize{1, 1, 1};
    int maxParticles = 500;
    bool worldSpace = true;  // particles stay where they were born when the object moves
    BlendMode blend = BlendMode::Additive;

    // Starts emitting from the beginning of a cycle (no effect while already playing).
    void Play(bool withChildren = true);
    // Stops emitting; live particles fly out their life unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every particle at once.
    void Clear(bool withChildren = true);
    // Adds `count` particles now.
    void Emit(int count);
    // Runs the simulation by `dt` seconds (the frame loop does this each frame).
    void Simulate(float dt);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && (looping || _time < duration); }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Position of a particle in world space.
    Vec3 WorldPosition(const Particle& p) const;

    void Awake() override;
    void LateUpdate() override;

    static const std::vector<ParticleSystem*>& All();

private:
    void SpawnOne();
    float Rand(float lo, float hi);
    std::vector<ParticleSystem*> Family(bool withChildren);

    std::vector<Particle> _particles;
    std::minstd_rand _rng;
    bool _playing = false;
    float _time = 0;      // into the current cycle
    float _emitDebt = 0;  // fractional particles owed by the rate
    std::size_t _nextBurst = 0;
    std::vector<ParticleBurst> _bursts;  // the bursts in time order, taken at Play
};

}  // namespace tg
