#pragma once
// WorldScene: the world map. Three islands on a sea, one per country, each with its three
// landmark places (the earned landmarks standing, markers where the next ones will rise),
// the camera and its poses, and the interface: the logo of the intro, the country carousel,
// the difficulty cards and the pop-up.
#include "engine/core/Math.h"

namespace tg {

class Camera;
class DifficultySelectUIController;
class WorldMainUIController;
class WorldManager;
class WorldUIController;

inline constexpr const char* kWorldScene = "WorldScene";

class WorldScene {
public:
    // Islands sit this far apart under the world anchor, Egypt first.
    static constexpr float kIslandSpacing = 12.0f;
    static constexpr float kFieldOfView = 40.0f;
    // How much of its building a landmark shows: scaled to stand on the island's places.
    static constexpr float kLandmarkScale = 1.0f;

    // What the layout made, for tests and tools.
    struct Parts {
        Camera* mainCamera = nullptr;
        WorldManager* world = nullptr;
        WorldUIController* frame = nullptr;
        WorldMainUIController* main = nullptr;
        DifficultySelectUIController* cards = nullptr;
    };

    // Lays the scene out in the active scene (the builder registered as "WorldScene").
    static Parts Build();
};

// The registered builder.
void BuildWorldScene();

}  // namespace tg
