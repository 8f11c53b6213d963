#pragma once
// PlaySceneBackdrop: the scenery behind the play board - the island of each country (only the
// selected one shown), the sun, the sea and the sky, the four day-and-night clips (one second
// an hour, dusk at 19:00 and dawn at 7:00), the win fireworks, and the two screen effects the
// quality level switches.
#include <array>

namespace tg {

class BackgroundManager;
class GameObject;
class Camera;
class Light;
class Transform;

class PlaySceneBackdrop {
public:
    // The island of each country under `boardRoot`, by Country, all shown.
    static std::array<GameObject*, 3> MakeIslands(Transform* boardRoot);
    // Lays the backdrop out over the islands; `sun` and the "Scenery" object are moved under
    // it so its clips reach them, and the camera gets the two screen effects.
    static BackgroundManager* Build(const std::array<GameObject*, 3>& islands, Light* sun,
                                    Transform* scenery, Camera* camera);
};

}  // namespace tg
