#pragma once
// HudSprites: the small pictures the play HUD draws itself - the round badges of the mission
// button and the ring of the time-of-day switch. Drawn at twice their size in canvas units so
// they stay smooth on tall screens.
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace tg::HudSprites {

// A disc of `diameter` canvas units in `fill`, with a thin white rim: the count badge.
std::shared_ptr<Sprite> CountBadge(float diameter, const Color& fill);
// The same disc with a white tick in it: a mission waits to be collected.
std::shared_ptr<Sprite> DoneBadge(float diameter, const Color& fill);

// A ring of `diameter` canvas units, `width` units thick: the mark of a switch that is on.
std::shared_ptr<Sprite> Ring(float diameter, float width, const Color& color);

}  // namespace tg::HudSprites
