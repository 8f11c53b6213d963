#pragma once
// CountryController: one island of the world map. It shows the landmarks the player has
// earned and a marker in the place of each one still to build, and drops a newly earned
// landmark onto the island with fireworks, a splash and a bounce.
#include <array>

#include "engine/core/Component.h"
#include "model/Country.h"
#include "model/Enums.h"

namespace tg {

class ParticleSystem;

class CountryController : public Component {
public:
    using DifficultyState = Enums::DifficultyState;

    // Height above its place from which a new landmark drops.
    static constexpr float kDropHeight = 10.0f;
    // The island's world height at rest, and at the bottom of the bounce.
    static constexpr float kRestHeight = 1.08f;
    static constexpr float kDipHeight = 0.88f;

    Country _country = Country::Egypt;
    // The landmarks: 0 Normal's, 1 Expert's, 2 Master's.
    std::array<GameObject*, 3> _landmarkObj{};
    // The markers standing in each landmark's place until it is built.
    std::array<GameObject*, 3> _medalObj{};
    ParticleSystem* _firwork = nullptr;
    ParticleSystem* _waterEffect = nullptr;

    // Shows the landmarks of `clearState`; with `isClear` the newest one drops after
    // `clearActionDelay` seconds.
    void SetLandmark(DifficultyState clearState, bool isClear, float clearActionDelay);
    // The drop of landmark `index`.
    Sequence ClearAction(int index, float clearActionDelay);
};

}  // namespace tg
