#pragma once
// MissionSprites: the small pictures the mission screens draw themselves - the check box of an
// entry (empty, or ticked once the mission is done) and the coloured disc behind a reward's
// icon. Drawn at twice their size in canvas units so they stay smooth on tall screens.
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace tg::MissionSprites {

// A rounded square of `size` canvas units: an outline in `color`, or filled with a white tick.
std::shared_ptr<Sprite> CheckBox(float size, const Color& color, bool ticked);
// A plain disc of `diameter` canvas units.
std::shared_ptr<Sprite> Disc(float diameter, const Color& color);

}  // namespace tg::MissionSprites
