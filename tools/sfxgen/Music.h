#pragma once
// Music: the four background loops, each exactly its catalog length and seamless when
// repeated: Egypt (Hijaz melody on a ney over a drone and frame drums), USA (swinging major
// piano with walking bass and brushes), China (pentatonic dizi and guzheng with a soft gong),
// and the lobby (warm pads and bells).
#include "SoundCatalog.h"
#include "Voices.h"

namespace tg::sfx {

// The loop named by `plan.path`; throws for a name it does not know.
Samples RenderMusic(const SoundPlan& plan);

}  // namespace tg::sfx
