#pragma once
// PlayBoardRig: the board-and-driver part of the play scene, for the scene layout and for
// headless tests: the board with its tile anchor, the play-scene driver, and the full-screen
// input surface on the lowest canvas, under every other screen of the scene.
#include "engine/render/Camera.h"

namespace tg {

class PlayBoardController;
class PlayInputSurface;
class PlaySceneManager;

struct PlayBoardRig {
    // Sorting order of the input surface's canvas: below every screen of the scene.
    static constexpr int kInputSortingOrder = -100;

    PlayBoardController* board = nullptr;
    PlaySceneManager* driver = nullptr;
    PlayInputSurface* surface = nullptr;
};

// Builds the rig in the active scene. Taps on tiles are cast through `mainCam` (the scene's
// main camera when null). The board is built and the game dealt or resumed when the scene
// starts (the driver's Start).
PlayBoardRig BuildPlayBoardRig(Camera* mainCam = nullptr);

}  // namespace tg
