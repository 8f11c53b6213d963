#pragma once
// Effects: the short sounds of the game (buttons, pop-ups, moves, merges, items, rewards),
// each rendered to its catalog length, starting and ending at silence.
#include "SoundCatalog.h"
#include "Voices.h"

namespace tg::sfx {

// The effect named by `plan.path`; throws for a name it does not know.
Samples RenderEffect(const SoundPlan& plan);

}  // namespace tg::sfx
