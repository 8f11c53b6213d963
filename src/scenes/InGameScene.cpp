#include "scenes/InGameScene.h"

#include <algorithm>
#include <array>

#include "app/LanguageSelectUIController.h"
#include "app/LoadingUIController.h"
#include "app/PopupUIController.h"
#include "app/ToastUIController.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "board/EffectManager.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "board/TileController.h"
#include "content/Balloon.h"
#include "content/BoardIsland.h"
#include "content/Buildings.h"
#include "content/Sea.h"
#include "content/Sky.h"
#include "content/TileSlab.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "model/GameData.h"
#include "scenes/GiftPanel.h"
#include "scenes/PlaySceneBackdrop.h"
#include "scenes/SceneServices.h"
#include "ui/panels/CreditUIController.h"
#include "ui/panels/SettingUIController.h"
#include "ui/play/AdBalloonController.h"
#include "ui/play/BlockInfoUIController.h"
#include "ui/play/FlashUIController.h"
#include "ui/play/InGamePauseUIController.h"
#include "ui/play/ItemCountUIController.h"
#include "ui/play/NoMoreMoveUIController.h"
#include "ui/play/PlayBoardRig.h"
#include "ui/play/PlayCreditsStage.h"
#include "ui/play/PlaySceneUIController.h"
#include "ui/play/ResultUIController.h"
#include "ui/play/ShareUIController.h"
#include "ui/play/StartAdUIController.h"
#include "ui/play/TutorialUIController.h"

namespace tg {
namespace {

// A clear day over the sea: a soft sky, light that leaves shadows readable, a haze that melts
// the far sea into the horizon.
Light* MakeDaylight() {
    RenderSettings::ambientLight = {0.52f, 0.55f, 0.62f, 1};
    RenderSettings::skyTopColor = {0.36f, 0.6f, 0.88f, 1};
    RenderSettings::skyHorizonColor = {0.8f, 0.9f, 0.97f, 1};
    RenderSettings::skyBottomColor = RenderSettings::skyHorizonColor;
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.72f, 0.86f, 0.94f, 1};
    RenderSettings::fogStartDistance = 40.0f;
    RenderSettings::fogEndDistance = 160.0f;

    GameObject* sunObject = GameObject::Create("Directional Light");
    // From behind the camera's left shoulder: the faces the player sees are lit and every
    // building throws its shadow back and to the right, across its neighbours' tiles.
    sunObject->transform()->SetEulerAngles(Vec3(52.0f, 15.0f, 0.0f));
    auto* sun = sunObject->AddComponent<Light>();
    sun->SetColor({1.0f, 0.96f, 0.88f, 1});
    sun->SetIntensity(0.95f);
    // Hard-edged: the soft filter's nine lookups a pixel cost a software rasteriser a quarter
    // of the frame, and the low-poly buildings read as well with crisp shadows.
    sun->SetShadows(LightShadows::Hard);
    sun->SetShadowStrength(0.65f);
    return sun;
}

// The board's tiles are stone slabs; the blocks get the country's buildings on their anchors.
void DressBoard(PlayBoardController* board) {
    BlockController::s_buildTierModel = &BuildTierModel;
    board->_baseTileTemplate = [](const std::string& name, Transform* parent) {
        return TileSlab::Create(name, parent)->AddComponent<TileController>();
    };
}

}  // namespace

InGameScene::Parts InGameScene::Build() {
    Parts parts;
    StartSceneServices();
    parts.sun = MakeDaylight();

    InGameCameraController* cameraController =
        InGameCameraController::Create(kPlayCameraPos, kLookAt, kFieldOfView);
    parts.mainCamera = cameraController->_mainCamera.get();
    // The sea and the sky dome cover the whole picture: a flat clear is cheaper than the
    // gradient they would hide.
    parts.mainCamera->SetClearFlags(CameraClearFlags::SolidColor);
    parts.mainCamera->SetBackgroundColor(RenderSettings::fogColor);

    // The application manager has loaded the record: the country is known from here on.
    const PlayBoardRig rig = BuildPlayBoardRig(parts.mainCamera);
    parts.board = rig.board;
    parts.driver = rig.driver;
    DressBoard(parts.board);
    const Country country =
        GameData::_playerStat ? GameData::_playerStat->_selectedCountry : Country::Egypt;

    // Made nearest first: opaque things draw in the order they were made, so the sea is shaded
    // only where the island leaves it showing, and the sky dome only where nothing else is.
    parts.boardRoot = GameObject::Create("BoardRoot");
    parts.boardRoot->transform()->SetEulerAngles(Vec3(0.0f, kBoardYaw, 0.0f));
    // Every country's island; the backdrop shows the selected one.
    const std::array<GameObject*, 3> islands =
        PlaySceneBackdrop::MakeIslands(parts.boardRoot->transform());
    parts.island = islands[std::min<std::size_t>(static_cast<std::size_t>(country), 2)];
    parts.board->transform()->SetParent(parts.boardRoot->transform(), false);

    GameObject* scenery = GameObject::Create("Scenery");
    GameObject* sea = Sea::Create(scenery->transform());
    sea->transform()->SetLocalPosition(Vec3(0.0f, -kSeaDepth, 0.0f));
    Sky::Create(scenery->transform());
    PlaySceneBackdrop::Build(islands, parts.sun, scenery->transform(), parts.mainCamera);

    EffectManager::Create(nullptr, Vec3(0.0f, TileSlab::kHeight, 0.0f));

    using namespace UiKit;
    // The HUD frames the board; the panels open over it, the items received over any panel
    // (gifts are granted from the dead-end panel), the pop-up over everything it asks about,
    // and the share flash over the whole screen.
    parts.hudCanvas = MakeCanvas("PlaySceneUI", kHudSortingOrder);
    PlaySceneUIController* hud = PlaySceneUIController::Create(parts.hudCanvas->transform());
    // The balloon's touch area lies over the HUD; any open panel covers it.
    AdBalloonController::Create(parts.hudCanvas->GetComponent<Canvas>(), Balloon::Create());
    parts.panelCanvas = MakeCanvas("PanelUI", kPanelSortingOrder);
    Transform* panels = parts.panelCanvas->transform();
    NoMoreMoveUIController::Create(panels);
    ResultUIController::Create(panels);
    InGamePauseUIController::Create(panels);
    TutorialUIController::Create(panels);
    BuildMissionScreens(panels, kToastSortingOrder, hud->_missionButton->transform());
    StartAdUIController::Create(panels);
    MakeGiftPanel(panels);
    ItemCountUIController::Create(panels);
    // The collection viewer covers the HUD while its ring's camera takes over from the main one.
    BlockInfoUIController::Create(panels, parts.mainCamera);
    ShareUIController::Create(panels, parts.mainCamera);
    // The settings from the pause panel, their credits, and the language list over them.
    SettingUIController::Create(panels);
    CreditUIController::Create(panels);
    LanguageSelectUIController::Create(panels);
    GameObject::Create("CreditsStage")->AddComponent<PlayCreditsStage>();
    parts.popupCanvas = MakeCanvas("PopupUI", kPopupSortingOrder);
    PopupUIController::Create(parts.popupCanvas->transform());
    parts.flashCanvas = MakeCanvas("FlashUI", kFlashSortingOrder);
    FlashUIController::Create(parts.flashCanvas->transform());
    ToastUIController::Create();
    LoadingUIController::Create();
    return parts;
}

void BuildInGameScene() {
    InGameScene::Build();
}

}  // namespace tg
