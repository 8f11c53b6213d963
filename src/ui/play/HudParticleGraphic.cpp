/*
 * Steps the particle system of its own object by hand and draws its particles as round dots in the
 * interface. Awake switches the system off, which is the state LateUpdate needs before it advances
 * it.
 */
#include "ui/play/HudParticleGraphic.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiDrawList.h"

namespace tg {

void HudParticleGraphic::Awake() {
    SetRaycastTarget(false);
    if (ParticleSystem* ps = particles()) ps->SetEnabled(false);
}

ParticleSystem* HudParticleGraphic::particles() const {
    return GetComponent<ParticleSystem>();
}

void HudParticleGraphic::LateUpdate() {
    ParticleSystem* ps = particles();
    // An enabled system is stepped (and drawn in the world) by the engine itself.
    if (ps && !ps->enabled()) ps->Simulate(Time::deltaTime());
}

void HudParticleGraphic::Populate(UiDrawList& list, const UiNode& node) {
    const ParticleSystem* ps = particles();
    if (!ps) return;
    const Color tint = DrawColor(node);
    for (const Particle& p : ps->particles()) {
        // Share of the lifetime used up, for both colour and size: at 0.5, a size of 10 with an
        // endSizeScale of 0.5 draws at 7.5.
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color c = Lerp(p.color, ps->endColor, life);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        if (c.a <= 0.0f) continue;
        const float size = p.size * (1.0f + (ps->endSizeScale - 1.0f) * life);
        const RectTransform::Rect dot{p.position.x - size * 0.5f, p.position.y - size * 0.5f, size,
                                      size};
        // A corner radius of half the side makes the square a circle.
        list.AddRoundedRect(dot, size * 0.5f, 0.0f, c, c);
    }
}

}  // namespace tg
