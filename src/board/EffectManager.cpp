#include "board/EffectManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace tg {
namespace {

constexpr Color Rgba(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// A one-shot system: every particle in bursts, nothing by rate, stopped until played.
ParticleSystem* OneShot(Transform* parent, const std::string& name) {
    GameObject* object = GameObject::Create(name, parent);
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    return ps;
}

// The undo: a cool shimmer rising off the whole board, with a ring of sparks falling back in,
// as if time ran backwards for a moment.
ParticleSystem* MakeUndoEffect(Transform* parent) {
    ParticleSystem* mist = OneShot(parent, "UndoEffect");
    mist->duration = 0.6f;
    mist->bursts = {{0.0f, 40}, {0.15f, 30}, {0.3f, 20}};
    mist->shape = ParticleShape::Box;
    mist->boxSize = Vec3(4.2f, 0.2f, 4.2f);
    mist->startLifetime = {0.7f, 1.2f};
    mist->startSpeed = {0.6f, 1.6f};
    mist->startSize = {0.18f, 0.34f};
    mist->startColor = Rgba(120, 220, 255, 0.9f);
    mist->startColor2 = Rgba(220, 250, 255, 0.9f);
    mist->endColor = Rgba(80, 140, 255, 0.0f);
    mist->endSizeScale = 0.3f;
    mist->drag = 1.2f;
    mist->blend = BlendMode::Additive;

    ParticleSystem* ring = OneShot(mist->transform(), "Ring");
    ring->transform()->SetLocalPosition(Vec3(0.0f, 1.6f, 0.0f));
    ring->duration = 0.4f;
    ring->bursts = {{0.0f, 36}};
    ring->shape = ParticleShape::Sphere;
    ring->shapeRadius = 2.2f;
    ring->startLifetime = {0.5f, 0.8f};
    ring->startSpeed = {0.0f, 0.3f};
    ring->startSize = {0.08f, 0.16f};
    ring->startColor = Rgba(255, 255, 255, 1.0f);
    ring->startColor2 = Rgba(150, 230, 255, 1.0f);
    ring->endColor = Rgba(120, 200, 255, 0.0f);
    ring->gravity = Vec3(0.0f, -3.0f, 0.0f);
    ring->blend = BlendMode::Additive;
    return mist;
}

// The hammer: a puff of stone dust with chips flying out and a flash of sparks.
ParticleSystem* MakeCleanerEffect(Transform* parent) {
    ParticleSystem* dust = OneShot(parent, "CleanerEffect");
    dust->duration = 0.3f;
    dust->bursts = {{0.0f, 28}};
    dust->shape = ParticleShape::Sphere;
    dust->shapeRadius = 0.35f;
    dust->startLifetime = {0.6f, 1.0f};
    dust->startSpeed = {0.6f, 1.4f};
    dust->startSize = {0.35f, 0.6f};
    dust->startColor = Rgba(214, 200, 176, 0.85f);
    dust->startColor2 = Rgba(170, 156, 140, 0.85f);
    dust->endColor = Rgba(200, 190, 175, 0.0f);
    dust->endSizeScale = 1.8f;
    dust->drag = 2.5f;
    dust->gravity = Vec3(0.0f, 0.4f, 0.0f);
    dust->blend = BlendMode::Transparent;

    ParticleSystem* chips = OneShot(dust->transform(), "Chips");
    chips->duration = 0.2f;
    chips->bursts = {{0.0f, 18}};
    chips->shape = ParticleShape::Cone;
    chips->coneAngle = 60.0f;
    chips->shapeRadius = 0.3f;
    chips->startLifetime = {0.5f, 0.8f};
    chips->startSpeed = {2.5f, 4.0f};
    chips->startSize = {0.07f, 0.13f};
    chips->startColor = Rgba(120, 104, 90, 1.0f);
    chips->startColor2 = Rgba(90, 80, 74, 1.0f);
    chips->endColor = Rgba(90, 80, 74, 0.0f);
    chips->gravity = Vec3(0.0f, -12.0f, 0.0f);
    chips->blend = BlendMode::Transparent;

    ParticleSystem* sparks = OneShot(dust->transform(), "Sparks");
    sparks->duration = 0.2f;
    sparks->bursts = {{0.0f, 16}};
    sparks->shape = ParticleShape::Sphere;
    sparks->shapeRadius = 0.15f;
    sparks->startLifetime = {0.2f, 0.4f};
    sparks->startSpeed = {2.0f, 3.5f};
    sparks->startSize = {0.06f, 0.1f};
    sparks->startColor = Rgba(255, 230, 150, 1.0f);
    sparks->startColor2 = Rgba(255, 180, 80, 1.0f);
    sparks->endColor = Rgba(255, 120, 40, 0.0f);
    sparks->drag = 3.0f;
    sparks->blend = BlendMode::Additive;
    return dust;
}

// The broom: a small swirl of dust and leaves where a low building was swept away.
ParticleSystem* MakeClearLowTierEffect(Transform* parent, int index) {
    ParticleSystem* puff = OneShot(parent, "ClearLowTierEffect_" + std::to_string(index));
    puff->duration = 0.3f;
    puff->bursts = {{0.0f, 16}};
    puff->shape = ParticleShape::Cone;
    puff->coneAngle = 70.0f;
    puff->shapeRadius = 0.35f;
    puff->startLifetime = {0.5f, 0.9f};
    puff->startSpeed = {0.8f, 1.8f};
    puff->startSize = {0.22f, 0.4f};
    puff->startColor = Rgba(250, 246, 236, 0.9f);
    puff->startColor2 = Rgba(214, 226, 200, 0.9f);
    puff->endColor = Rgba(240, 240, 230, 0.0f);
    puff->endSizeScale = 1.6f;
    puff->drag = 2.0f;
    puff->blend = BlendMode::Transparent;

    ParticleSystem* leaves = OneShot(puff->transform(), "Leaves");
    leaves->duration = 0.2f;
    leaves->bursts = {{0.0f, 8}};
    leaves->shape = ParticleShape::Cone;
    leaves->coneAngle = 50.0f;
    leaves->shapeRadius = 0.2f;
    leaves->startLifetime = {0.6f, 0.9f};
    leaves->startSpeed = {1.5f, 2.6f};
    leaves->startSize = {0.07f, 0.12f};
    leaves->startColor = Rgba(120, 180, 80, 1.0f);
    leaves->startColor2 = Rgba(226, 190, 90, 1.0f);
    leaves->endColor = Rgba(120, 160, 80, 0.0f);
    leaves->gravity = Vec3(0.0f, -5.0f, 0.0f);
    leaves->blend = BlendMode::Transparent;
    return puff;
}

// The magic stick: golden and violet sparkles spiralling up the raised building.
ParticleSystem* MakeMagicWandEffect(Transform* parent) {
    ParticleSystem* glow = OneShot(parent, "MagicWandEffect");
    glow->duration = 0.5f;
    glow->bursts = {{0.0f, 30}, {0.25f, 20}};
    glow->shape = ParticleShape::Cone;
    glow->coneAngle = 20.0f;
    glow->shapeRadius = 0.45f;
    glow->startLifetime = {0.6f, 1.1f};
    glow->startSpeed = {1.0f, 2.4f};
    glow->startSize = {0.08f, 0.2f};
    glow->startColor = Rgba(255, 226, 120, 1.0f);
    glow->startColor2 = Rgba(210, 150, 255, 1.0f);
    glow->endColor = Rgba(255, 255, 255, 0.0f);
    glow->endSizeScale = 0.4f;
    glow->drag = 0.8f;
    glow->blend = BlendMode::Additive;

    ParticleSystem* burst = OneShot(glow->transform(), "Burst");
    burst->transform()->SetLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
    burst->duration = 0.2f;
    burst->bursts = {{0.0f, 24}};
    burst->shape = ParticleShape::Sphere;
    burst->shapeRadius = 0.1f;
    burst->startLifetime = {0.3f, 0.5f};
    burst->startSpeed = {1.8f, 3.0f};
    burst->startSize = {0.12f, 0.22f};
    burst->startColor = Rgba(255, 250, 220, 1.0f);
    burst->startColor2 = Rgba(255, 200, 120, 1.0f);
    burst->endColor = Rgba(200, 120, 255, 0.0f);
    burst->drag = 4.0f;
    burst->blend = BlendMode::Additive;
    return glow;
}

}  // namespace

void EffectManager::Awake() {
    _instance = this;
}

void EffectManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void EffectManager::Restart(ParticleSystem* effect) {
    if (!effect) return;
    effect->Stop(true, false);
    effect->Play(true);
}

void EffectManager::MoveAndRestart(ParticleSystem* effect, const Vec3& pos) {
    if (!effect) return;
    effect->transform()->SetPosition(pos);
    Restart(effect);
}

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
    if (_clearLowTierEffect.empty()) return;
    const int count = static_cast<int>(_clearLowTierEffect.size());
    if (_currentClearLowTierEffectIndex < 0 || _currentClearLowTierEffectIndex >= count)
        _currentClearLowTierEffectIndex = 0;
    MoveAndRestart(
        _clearLowTierEffect[static_cast<std::size_t>(_currentClearLowTierEffectIndex)].get(), pos);
    _currentClearLowTierEffectIndex = (_currentClearLowTierEffectIndex + 1) % count;
}

EffectManager* EffectManager::Create(Transform* parent, const Vec3& undoPos,
                                     int clearLowTierEffectCount) {
    GameObject* object = GameObject::Create("EffectManager", parent);
    auto* manager = object->AddComponent<EffectManager>();
    ParticleSystem* undo = MakeUndoEffect(object->transform());
    undo->transform()->SetPosition(undoPos);
    manager->_undoEffect = undo;
    manager->_cleanerEffect = MakeCleanerEffect(object->transform());
    for (int i = 0; i < clearLowTierEffectCount; ++i)
        manager->_clearLowTierEffect.emplace_back(MakeClearLowTierEffect(object->transform(), i));
    manager->_magicWandEffect = MakeMagicWandEffect(object->transform());
    return manager;
}

}  // namespace tg
