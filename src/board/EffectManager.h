#pragma once
// EffectManager: the particle effects of the board's items. The undo's rewind shimmer plays
// where it stands over the board; the hammer's blow, the magic stick's sparkle and the broom's
// puffs are moved to the block they act on. The broom takes its puffs in turn from a small
// pool, so several blocks swept at once each get their own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tg {

class ParticleSystem;

class EffectManager : public Component {
public:
    // Puffs the scene's broom pool holds: one for every tile the broom can sweep at once.
    static constexpr int kClearLowTierEffectCount = 16;

    static inline EffectManager* _instance = nullptr;

    // Scene layout.
    Ref<ParticleSystem> _undoEffect;
    Ref<ParticleSystem> _cleanerEffect;
    std::vector<Ref<ParticleSystem>> _clearLowTierEffect;
    Ref<ParticleSystem> _magicWandEffect;
    // The broom puff to use next.
    int _currentClearLowTierEffectIndex = 0;

    void Awake() override;
    void OnDestroy() override;

    void PlayUndoEffect();
    void PlayCleanerEffect(const Vec3& pos);
    void PlayMagicWandEffect(const Vec3& pos);
    void PlayClearLowTierEffect(const Vec3& pos);

    // Builds the manager and its effects under `parent` (the root when null); the undo's
    // shimmer stands at `undoPos` (world), over the middle of the board.
    static EffectManager* Create(Transform* parent, const Vec3& undoPos,
                                 int clearLowTierEffectCount = kClearLowTierEffectCount);

private:
    // Starts an effect over from the beginning, even when it is still playing: earlier
    // particles stay where they were born.
    static void Restart(ParticleSystem* effect);
    static void MoveAndRestart(ParticleSystem* effect, const Vec3& pos);
};

}  // namespace tg
