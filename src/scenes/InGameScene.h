#pragma once
// InGameScene: the play scene. A floating island with the 4 x 4 board over a wide sea, the sun
// with its shadows, the camera rig seen from a corner of the board, the item effects, the
// board and its driver with the input surface, and the interface: the HUD's three groups and
// every panel of the play scene over it.
//
// `terraglob --scene InGameScene` starts a game with the record's selected country and
// difficulty (`--country`, `--difficulty` choose them).
#include "engine/core/Math.h"

namespace tg {

class Camera;
class GameObject;
class Light;
class PlayBoardController;
class PlaySceneManager;

inline constexpr const char* kInGameScene = "InGameScene";

class InGameScene {
public:
    // The play view in the camera anchor's frame, and the point of the board it looks at.
    static inline const Vec3 kPlayCameraPos{0.0f, 18.6f, -12.9f};
    static inline const Vec3 kLookAt{0.0f, 0.0f, 0.0f};
    static constexpr float kFieldOfView = 35.0f;
    // Yaw of the board in the world: with the camera anchor at -45 degrees this puts the board's
    // lower left corner nearest the camera, so the board's Upper is up-left on screen and its
    // Right up-right.
    static constexpr float kBoardYaw = -90.0f;
    // How far the sea lies below the board.
    static constexpr float kSeaDepth = 7.0f;
    // Sorting orders of the scene's canvases.
    static constexpr int kHudSortingOrder = 0;
    static constexpr int kPanelSortingOrder = 10;
    static constexpr int kToastSortingOrder = 15;
    static constexpr int kPopupSortingOrder = 20;
    static constexpr int kFlashSortingOrder = 30;

    // What the layout made, for tests and tools.
    struct Parts {
        Camera* mainCamera = nullptr;
        Light* sun = nullptr;
        GameObject* boardRoot = nullptr;
        GameObject* island = nullptr;
        PlayBoardController* board = nullptr;
        PlaySceneManager* driver = nullptr;
        GameObject* hudCanvas = nullptr;
        GameObject* panelCanvas = nullptr;
        GameObject* popupCanvas = nullptr;
        GameObject* flashCanvas = nullptr;
    };

    // Lays the scene out in the active scene (the scene builder registered as "InGameScene").
    static Parts Build();
};

// The registered builder.
void BuildInGameScene();

}  // namespace tg
