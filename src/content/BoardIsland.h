#pragma once
// BoardIsland: the floating island the 4 x 4 board stands on, one look per country. Its top
// is at y = 0 of the object, centred on it, with room for tiles from -2 to 2 each way; the
// country's trees and small monuments stand round the edge.
#include "model/Country.h"

namespace tg {

class GameObject;
class Transform;

class BoardIsland {
public:
    static constexpr float kHalfWidth = 2.7f;
    // A "BoardIsland_<Country>" object under `parent` (or at the root).
    static GameObject* Create(Country country, Transform* parent = nullptr);
};

}  // namespace tg
