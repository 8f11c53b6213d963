/*
 * Builds the item effects entirely in code and replays them on request. The Make functions give
 * each effect a parent particle system with further systems as its children; the manager keeps
 * references to the parents alone, so moving or playing a parent has to carry its children along.
 * Create builds the set once, and the Play methods reuse it instead of making new systems. Except
 * for the undo, an effect is moved to its target before it restarts.
 */
#include "board/EffectManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace tg {
namespace {

// Colour channels run from 0 to 255 but alpha from 0 to 1, so 40 becomes about 0.157 while an
// alpha of 0.85 passes through unchanged. The float divisor avoids integer division, which would
// turn every channel below 255 into 0.
constexpr Color Rgba(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// A one-shot system: every particle in bursts, nothing by rate, stopped until played.
ParticleSystem* OneShot(Transform* parent, const std::string& name) {
    // The Play methods are what starts these systems, so a new effect stays invisible until it is
    // first used.
    GameObject* object = GameObject::Create(name, parent);
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    return ps;
}

// The undo: blue motes rising off the whole board with a bright ring of sparks falling back
// in, as if time ran backwards for a moment. Coloured, not only bright, so they read over the
// pale tiles too.
ParticleSystem* MakeUndoEffect(Transform* parent) {
    ParticleSystem* mist = OneShot(parent, "UndoEffect");
    mist->duration = 0.6f;
    // Three waves, 135 motes in total. The last starts at 0.3 s and its motes live up to 1.2 s, so
    // the mist is gone after about 1.5 s.
    mist->bursts = {{0.0f, 60}, {0.15f, 45}, {0.3f, 30}};
    mist->shape = ParticleShape::Box;
    // A flat slab, so the motes start spread over a 4 by 4 area and not from one point.
    mist->boxSize = Vec3(4.0f, 0.3f, 4.0f);
    mist->startLifetime = {0.7f, 1.2f};
    mist->startSpeed = {0.8f, 2.0f};
    mist->startSize = {0.22f, 0.4f};
    mist->startColor = Rgba(40, 150, 255, 0.85f);
    mist->startColor2 = Rgba(110, 220, 255, 0.85f);
    // Alpha 0 at the end lets the motes fade out instead of vanishing at full strength; the other
    // effects end the same way.
    mist->endColor = Rgba(60, 90, 255, 0.0f);
    mist->endSizeScale = 0.4f;
    mist->drag = 1.2f;
    // Alpha blending keeps the blue visible over pale tiles, where additive light would wash out
    // towards white.
    mist->blend = BlendMode::Transparent;

    ParticleSystem* ring = OneShot(mist->transform(), "Ring");
    // The height is relative to the mist, so placing the mist places the ring 1.8 units above it.
    ring->transform()->SetLocalPosition(Vec3(0.0f, 1.8f, 0.0f));
    ring->duration = 0.4f;
    ring->bursts = {{0.0f, 50}};
    ring->shape = ParticleShape::Sphere;
    ring->shapeRadius = 2.4f;
    ring->startLifetime = {0.5f, 0.8f};
    ring->startSpeed = {0.0f, 0.3f};
    ring->startSize = {0.12f, 0.22f};
    ring->startColor = Rgba(255, 255, 255, 1.0f);
    ring->startColor2 = Rgba(120, 210, 255, 1.0f);
    ring->endColor = Rgba(80, 160, 255, 0.0f);
    // The sparks start almost at rest, so gravity makes the fall: in 0.8 s it pulls a spark down
    // about 1.3 units (half of 4 times 0.64).
    ring->gravity = Vec3(0.0f, -4.0f, 0.0f);
    ring->blend = BlendMode::Additive;
    return mist;
}

// The hammer: a cloud of brown stone dust with dark chips flying out and a flash of sparks.
ParticleSystem* MakeCleanerEffect(Transform* parent) {
    // The dust is the parent that gets moved to the block; chips and sparks hang under it and
    // start from the same spot.
    ParticleSystem* dust = OneShot(parent, "CleanerEffect");
    dust->duration = 0.3f;
    dust->bursts = {{0.0f, 34}};
    dust->shape = ParticleShape::Sphere;
    dust->shapeRadius = 0.4f;
    dust->startLifetime = {0.6f, 1.0f};
    dust->startSpeed = {0.8f, 1.6f};
    dust->startSize = {0.5f, 0.85f};
    dust->startColor = Rgba(168, 134, 102, 0.9f);
    dust->startColor2 = Rgba(124, 104, 90, 0.9f);
    dust->endColor = Rgba(190, 170, 150, 0.0f);
    // Above 1 the puffs swell as they fade: one born at 0.85 ends at about 1.53.
    dust->endSizeScale = 1.8f;
    dust->drag = 2.5f;
    // Slightly upward, so the dust drifts up while the chips drop.
    dust->gravity = Vec3(0.0f, 0.5f, 0.0f);
    dust->blend = BlendMode::Transparent;

    ParticleSystem* chips = OneShot(dust->transform(), "Chips");
    chips->duration = 0.2f;
    chips->bursts = {{0.0f, 22}};
    chips->shape = ParticleShape::Cone;
    chips->coneAngle = 60.0f;
    chips->shapeRadius = 0.3f;
    chips->startLifetime = {0.5f, 0.8f};
    chips->startSpeed = {2.5f, 4.2f};
    chips->startSize = {0.1f, 0.18f};
    chips->startColor = Rgba(96, 78, 64, 1.0f);
    chips->startColor2 = Rgba(70, 62, 58, 1.0f);
    chips->endColor = Rgba(70, 62, 58, 0.0f);
    // Strong enough to bring the chips down within their short life: one shot straight up at 4.2
    // peaks after 0.35 s, about 0.74 units up.
    chips->gravity = Vec3(0.0f, -12.0f, 0.0f);
    chips->blend = BlendMode::Transparent;

    ParticleSystem* sparks = OneShot(dust->transform(), "Sparks");
    sparks->duration = 0.2f;
    sparks->bursts = {{0.0f, 20}};
    sparks->shape = ParticleShape::Sphere;
    sparks->shapeRadius = 0.15f;
    // The sparks are gone after 0.45 s at the latest, while the dust lasts at least 0.6 s, so the
    // flash ends inside the cloud.
    sparks->startLifetime = {0.25f, 0.45f};
    sparks->startSpeed = {2.5f, 4.0f};
    sparks->startSize = {0.1f, 0.16f};
    sparks->startColor = Rgba(255, 200, 60, 1.0f);
    sparks->startColor2 = Rgba(255, 130, 30, 1.0f);
    sparks->endColor = Rgba(255, 90, 20, 0.0f);
    sparks->drag = 3.0f;
    sparks->blend = BlendMode::Transparent;
    return dust;
}

// The broom: a swirl of dust and green and golden leaves where a low building was swept away.
ParticleSystem* MakeClearLowTierEffect(Transform* parent, int index) {
    // The index goes into the object name alone; the pooled puffs are otherwise built alike.
    ParticleSystem* puff = OneShot(parent, "ClearLowTierEffect_" + std::to_string(index));
    puff->duration = 0.3f;
    puff->bursts = {{0.0f, 18}};
    puff->shape = ParticleShape::Cone;
    puff->coneAngle = 70.0f;
    puff->shapeRadius = 0.35f;
    puff->startLifetime = {0.5f, 0.9f};
    puff->startSpeed = {0.8f, 1.8f};
    puff->startSize = {0.35f, 0.6f};
    puff->startColor = Rgba(206, 196, 170, 0.85f);
    puff->startColor2 = Rgba(180, 196, 150, 0.85f);
    puff->endColor = Rgba(220, 220, 200, 0.0f);
    puff->endSizeScale = 1.6f;
    puff->drag = 2.0f;
    puff->blend = BlendMode::Transparent;

    ParticleSystem* leaves = OneShot(puff->transform(), "Leaves");
    leaves->duration = 0.2f;
    leaves->bursts = {{0.0f, 14}};
    leaves->shape = ParticleShape::Cone;
    leaves->coneAngle = 50.0f;
    leaves->shapeRadius = 0.2f;
    leaves->startLifetime = {0.6f, 1.0f};
    leaves->startSpeed = {1.6f, 2.8f};
    leaves->startSize = {0.12f, 0.2f};
    leaves->startColor = Rgba(84, 170, 60, 1.0f);
    leaves->startColor2 = Rgba(236, 180, 50, 1.0f);
    leaves->endColor = Rgba(120, 160, 60, 0.0f);
    // Weaker than the pull on the hammer's chips, so the leaves come down more slowly.
    leaves->gravity = Vec3(0.0f, -5.0f, 0.0f);
    leaves->blend = BlendMode::Transparent;
    return puff;
}

// The magic stick: golden and violet sparkles spiralling up the raised building around a
// bright flash.
ParticleSystem* MakeMagicWandEffect(Transform* parent) {
    ParticleSystem* glow = OneShot(parent, "MagicWandEffect");
    glow->duration = 0.5f;
    // The second wave starts while the first is still alive (0.6 s at least), so the sparkle looks
    // continuous.
    glow->bursts = {{0.0f, 40}, {0.25f, 30}};
    glow->shape = ParticleShape::Cone;
    // A narrow cone keeps the sparkles in a column, unlike the wide cones of the hammer and the
    // broom.
    glow->coneAngle = 20.0f;
    glow->shapeRadius = 0.45f;
    glow->startLifetime = {0.6f, 1.1f};
    glow->startSpeed = {1.0f, 2.6f};
    glow->startSize = {0.14f, 0.26f};
    glow->startColor = Rgba(255, 196, 40, 1.0f);
    glow->startColor2 = Rgba(170, 90, 255, 1.0f);
    glow->endColor = Rgba(255, 240, 200, 0.0f);
    glow->endSizeScale = 0.4f;
    glow->drag = 0.8f;
    glow->blend = BlendMode::Transparent;

    ParticleSystem* burst = OneShot(glow->transform(), "Burst");
    // Lifts the flash above the base of the column; as a child it follows when the glow is moved.
    burst->transform()->SetLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
    burst->duration = 0.2f;
    burst->bursts = {{0.0f, 30}};
    burst->shape = ParticleShape::Sphere;
    burst->shapeRadius = 0.1f;
    burst->startLifetime = {0.3f, 0.5f};
    burst->startSpeed = {2.0f, 3.2f};
    burst->startSize = {0.18f, 0.3f};
    burst->startColor = Rgba(255, 250, 220, 1.0f);
    burst->startColor2 = Rgba(255, 210, 120, 1.0f);
    burst->endColor = Rgba(220, 140, 255, 0.0f);
    burst->drag = 4.0f;
    burst->blend = BlendMode::Additive;
    return glow;
}

}  // namespace

void EffectManager::Awake() {
    _instance = this;
}

void EffectManager::OnDestroy() {
    // Clears the pointer only if it is still this manager, so destroying an older one does not
    // drop a newer one that has taken over.
    if (_instance == this) _instance = nullptr;
}

// A null effect is ignored, so an effect that was not set up simply does not show.
void EffectManager::Restart(ParticleSystem* effect) {
    if (!effect) return;
    // Stopping first lets an effect that is still playing begin its bursts again from time zero.
    effect->Stop(true, false);
    effect->Play(true);
}

void EffectManager::MoveAndRestart(ParticleSystem* effect, const Vec3& pos) {
    if (!effect) return;
    // The move comes before the restart because the first burst is at time 0 and must be born at
    // the new place.
    effect->transform()->SetPosition(pos);
    Restart(effect);
}

// Takes no position: the effect stays where Create put it.
void EffectManager::PlayUndoEffect() {
    Restart(_undoEffect.get());
}

void EffectManager::PlayCleanerEffect(const Vec3& pos) {
    MoveAndRestart(_cleanerEffect.get(), pos);
}

void EffectManager::PlayMagicWandEffect(const Vec3& pos) {
    MoveAndRestart(_magicWandEffect.get(), pos);
}

void EffectManager::PlayClearLowTierEffect(const Vec3& pos) {
    // Also keeps the modulo below from dividing by zero.
    if (_clearLowTierEffect.empty()) return;
    const int count = static_cast<int>(_clearLowTierEffect.size());
    // The index is a public field and the pool can change size, so a value outside it starts again
    // at 0.
    if (_currentClearLowTierEffectIndex < 0 || _currentClearLowTierEffectIndex >= count)
        _currentClearLowTierEffectIndex = 0;
    MoveAndRestart(
        _clearLowTierEffect[static_cast<std::size_t>(_currentClearLowTierEffectIndex)].get(), pos);
    // With 16 puffs, index 15 is followed by (15 + 1) % 16 = 0, so a seventeenth sweep in a row
    // takes over the puff of the first.
    _currentClearLowTierEffectIndex = (_currentClearLowTierEffectIndex + 1) % count;
}

EffectManager* EffectManager::Create(Transform* parent, const Vec3& undoPos,
                                     int clearLowTierEffectCount) {
    GameObject* object = GameObject::Create("EffectManager", parent);
    auto* manager = object->AddComponent<EffectManager>();
    ParticleSystem* undo = MakeUndoEffect(object->transform());
    // Set in world space after parenting, so the parent's own placement does not shift it.
    undo->transform()->SetPosition(undoPos);
    manager->_undoEffect = undo;
    manager->_cleanerEffect = MakeCleanerEffect(object->transform());
    // A count of 0 leaves the pool empty, and the broom then plays nothing.
    for (int i = 0; i < clearLowTierEffectCount; ++i)
        manager->_clearLowTierEffect.emplace_back(MakeClearLowTierEffect(object->transform(), i));
    manager->_magicWandEffect = MakeMagicWandEffect(object->transform());
    return manager;
}

}  // namespace tg
