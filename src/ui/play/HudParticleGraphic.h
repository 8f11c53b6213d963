#pragma once
// HudParticleGraphic: draws the particle system on its own object as soft dots on the canvas,
// so an interface effect (the sparkle of a received item) shows above the 3D picture. The
// particle system is kept disabled so no camera draws it in the world as well; this graphic
// steps it each frame instead. Particle positions and sizes are in the object's canvas units.
#include "engine/ui/Graphic.h"

namespace tg {

class ParticleSystem;

class HudParticleGraphic : public Graphic {
public:
    void Awake() override;
    void LateUpdate() override;
    void Populate(UiDrawList& list, const UiNode& node) override;
    // Dots never take the pointer.
    bool HitTest(const Vec2& /*local*/, const UiNode& /*node*/) const override { return false; }

    ParticleSystem* particles() const;
};

}  // namespace tg
