/*
 * Creates the board, the driver and the input surface as separate objects and returns pointers to
 * their components. The record is loaded first, then the references the components need are filled
 * in; dealing the game is left to the driver's Start.
 */
#include "ui/play/PlayBoardRig.h"

#include "app/GameManager.h"
#include "board/PlayBoardController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "ui/play/PlayInputSurface.h"
#include "ui/play/PlaySceneManager.h"

namespace tg {

PlayBoardRig BuildPlayBoardRig(Camera* mainCam) {
    // The application manager loads the record when it is first made.
    GameManager::GetSharedInstance();

    PlayBoardRig rig;
    GameObject* boardObject = GameObject::Create("PlayBoard");
    rig.board = boardObject->AddComponent<PlayBoardController>();
    // Parented to the board, so the anchor follows the board's transform.
    rig.board->_tileAnchor =
        GameObject::Create("TileAnchor", boardObject->transform())->transform();

    GameObject* driverObject = GameObject::Create("PlaySceneManager");
    rig.driver = driverObject->AddComponent<PlaySceneManager>();
    rig.driver->_mainCam = mainCam;

    GameObject* canvasObject = GameObject::CreateUI("PlayInputCanvas");
    canvasObject->AddComponent<Canvas>()->SetSortingOrder(PlayBoardRig::kInputSortingOrder);
    GameObject* surfaceObject = GameObject::CreateUI("InputSurface", canvasObject->transform());
    surfaceObject->rectTransform()->FillParent();
    // Invisible, but a raycast target: the pointer lands here when nothing is above.
    surfaceObject->AddComponent<Image>()->SetColor(Color::Clear());
    // Shares the object with the Image, whose raycast hits are what bring pointer events to this
    // component.
    rig.surface = surfaceObject->AddComponent<PlayInputSurface>();
    return rig;
}

}  // namespace tg
