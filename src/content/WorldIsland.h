#pragma once
// WorldIsland: one country's island on the world map's sea, with three places for its
// landmarks (Normal, Expert, Master) and a marker standing in each place until its landmark
// is built.
#include <array>

#include "model/Country.h"

namespace tg {

class GameObject;
class Transform;

class WorldIsland {
public:
    static constexpr float kRadius = 3.2f;
    static constexpr float kHeight = 0.35f;  // of the top above the water

    // The island, its slots and markers.
    struct Parts {
        GameObject* root = nullptr;
        // Empty objects on the island's top where landmark j stands ("LandmarkSlot_j").
        std::array<Transform*, 3> landmarkSlot{};
        // A medal on a plinth in each slot ("Medal_j"), to hide when the landmark is built.
        std::array<GameObject*, 3> marker{};
    };

    // A "WorldIsland_<Country>" object under `parent` (or at the root), its base at y = 0.
    static Parts Create(Country country, Transform* parent = nullptr);
};

}  // namespace tg
