#include "scenes/InGameScene.h"

#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "board/EffectManager.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "board/PlayBoardRig.h"
#include "board/TileController.h"
#include "content/BoardIsland.h"
#include "content/Buildings.h"
#include "content/Sea.h"
#include "content/Sky.h"
#include "content/TileSlab.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGradeEffect.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "model/GameData.h"

namespace tg {
namespace {

// The four music tracks by index: the three countries (by Country value), then the world map.
constexpr const char* kMusicTracks[] = {"Sounds/BGM/egypt_bgm", "Sounds/BGM/usa_bgm",
                                        "Sounds/BGM/china_bgm", "Sounds/BGM/lobby_bgm"};

void StartServices() {
    GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    if (LocalizationManager::_instance) LocalizationManager::_instance->LoadStartLanguage();
    // The tracks outlive the scene: register them once a run.
    AudioManager* audio = AudioManager::GetSharedInstance();
    if (AudioManager::_bgmAudioSourceList.empty())
        for (const char* track : kMusicTracks) audio->AddBgmAudioClip(track, true);
}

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
    sun->SetShadows(LightShadows::Soft);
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
    StartServices();
    parts.sun = MakeDaylight();

    InGameCameraController* cameraController =
        InGameCameraController::Create(kPlayCameraPos, kLookAt, kFieldOfView);
    parts.mainCamera = cameraController->_mainCamera.get();
    cameraController->gameObject()->AddComponent<ColorGradeEffect>();

    // The rig loads the record when nothing has yet: the country is known from here on.
    const PlayBoardRig rig = BuildPlayBoardRig(parts.mainCamera);
    parts.board = rig.board;
    parts.driver = rig.driver;
    DressBoard(parts.board);
    const Country country =
        GameData::_playerStat ? GameData::_playerStat->_selectedCountry : Country::Egypt;

    GameObject* scenery = GameObject::Create("Scenery");
    Sky::Create(scenery->transform());
    GameObject* sea = Sea::Create(scenery->transform());
    sea->transform()->SetLocalPosition(Vec3(0.0f, -kSeaDepth, 0.0f));

    parts.boardRoot = GameObject::Create("BoardRoot");
    parts.boardRoot->transform()->SetEulerAngles(Vec3(0.0f, kBoardYaw, 0.0f));
    parts.island = BoardIsland::Create(country, parts.boardRoot->transform());
    parts.board->transform()->SetParent(parts.boardRoot->transform(), false);

    EffectManager::Create(nullptr, Vec3(0.0f, TileSlab::kHeight, 0.0f));

    using namespace UiKit;
    parts.hudCanvas = MakeCanvas("PlaySceneUI", kHudSortingOrder);
    parts.panelCanvas = MakeCanvas("PanelUI", kPanelSortingOrder);
    parts.popupCanvas = MakeCanvas("PopupUI", kPopupSortingOrder);
    PopupUIController::Create(parts.popupCanvas->transform());
    return parts;
}

void BuildInGameScene() {
    InGameScene::Build();
}

}  // namespace tg
