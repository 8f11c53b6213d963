#include "scenes/WorldScene.h"

#include <memory>
#include <string>

#include "app/LanguageSelectUIController.h"
#include "app/LoadingUIController.h"
#include "app/PopupUIController.h"
#include "app/UiKit.h"
#include "content/Buildings.h"
#include "content/Sea.h"
#include "content/Sky.h"
#include "content/WorldIsland.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/IdleFrameRate.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "model/Constants.h"
#include "scenes/GiftPanel.h"
#include "scenes/SceneServices.h"
#include "ui/panels/CreditUIController.h"
#include "ui/panels/LogInUIController.h"
#include "ui/panels/SettingUIController.h"
#include "ui/panels/TermUIController.h"
#include "ui/play/ItemCountUIController.h"
#include "world/CountryController.h"
#include "world/DifficultySelectUIController.h"
#include "world/EarthSpinScript.h"
#include "world/WorldCamAction.h"
#include "world/WorldCreditsStage.h"
#include "world/WorldMainUIController.h"
#include "world/WorldManager.h"
#include "world/WorldUIController.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

constexpr Country kCountries[3] = {Country::Egypt, Country::USA, Country::China};
// The completion toast shows over the panels and the logo, under the pop-up.
constexpr int kToastSortingOrder = 18;
// The anchor's depth: the islands float this far in front of the world's origin.
constexpr float kAnchorDepth = -10.0f;
// The ordinary view: from high in front, looking down on the island in the middle.
const Vec3 kIdlePos{0, 10.5f, -28.5f};
const Vec3 kIdleLookAt{0, 1.2f, kAnchorDepth};
// Where a return from a game starts: far behind and above.
const Vec3 kStartPos{0, 24, -46};

void MakeDaylight() {
    RenderSettings::ambientLight = {0.55f, 0.58f, 0.66f, 1};
    RenderSettings::skyTopColor = {0.33f, 0.58f, 0.9f, 1};
    RenderSettings::skyHorizonColor = {0.82f, 0.91f, 0.98f, 1};
    RenderSettings::skyBottomColor = RenderSettings::skyHorizonColor;
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.74f, 0.87f, 0.95f, 1};
    RenderSettings::fogStartDistance = 45.0f;
    RenderSettings::fogEndDistance = 170.0f;
    GameObject* sunObject = GameObject::Create("Directional Light");
    sunObject->transform()->SetEulerAngles(Vec3(50.0f, 20.0f, 0.0f));
    auto* sun = sunObject->AddComponent<Light>();
    sun->SetColor({1.0f, 0.96f, 0.88f, 1});
    sun->SetIntensity(0.95f);
    sun->SetShadows(LightShadows::Hard);
    sun->SetShadowStrength(0.55f);
}

// An empty object holding a camera pose.
Transform* MakePose(const std::string& name, const Vec3& position, const Vec3& lookAt) {
    GameObject* pose = GameObject::Create(name);
    pose->transform()->SetPosition(position);
    pose->transform()->LookAt(lookAt);
    return pose->transform();
}

// Bursts of coloured sparks above the island.
ParticleSystem* MakeFireworks(Transform* island) {
    GameObject* go = GameObject::Create("Firework", island);
    go->transform()->SetLocalPosition(Vec3(0, 3.5f, 0));
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->duration = 1.2f;
    ps->looping = true;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 40}, {0.6f, 40}};
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 1.4f;
    ps->startSpeed = {2.0f, 4.0f};
    ps->startLifetime = {0.8f, 1.3f};
    ps->startSize = {0.12f, 0.22f};
    ps->startColor = {1.0f, 0.78f, 0.25f, 1};
    ps->startColor2 = {1.0f, 0.35f, 0.45f, 1};
    ps->gravity = {0, -3.0f, 0};
    ps->drag = 0.6f;
    return ps;
}

// A ring of spray where the island meets the sea.
ParticleSystem* MakeSplash(Transform* island) {
    GameObject* go = GameObject::Create("WaterEffect", island);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->duration = 0.4f;
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 90}};
    ps->shape = ParticleShape::Cone;
    ps->coneAngle = 70;
    ps->shapeRadius = WorldIsland::kRadius;
    ps->startSpeed = {2.0f, 3.5f};
    ps->startLifetime = {0.6f, 1.0f};
    ps->startSize = {0.15f, 0.3f};
    ps->startColor = {0.9f, 0.97f, 1.0f, 1};
    ps->startColor2 = {0.6f, 0.85f, 1.0f, 1};
    ps->gravity = {0, -6.0f, 0};
    ps->blend = BlendMode::Transparent;
    return ps;
}

CountryController* MakeCountry(Country country, Transform* anchor) {
    const WorldIsland::Parts island = WorldIsland::Create(country, anchor);
    const int i = static_cast<int>(country);
    island.root->transform()->SetLocalPosition(
        Vec3(-WorldManager::kStartTargetPos.x + WorldScene::kIslandSpacing * static_cast<float>(i),
             CountryController::kRestHeight, 0));
    auto* controller = island.root->AddComponent<CountryController>();
    controller->_country = country;
    for (std::size_t j = 0; j < 3; ++j) {
        GameObject* landmark =
            GameObject::Create("Landmark_" + std::to_string(j), island.landmarkSlot[j]);
        landmark->transform()->SetLocalScale(Vec3(WorldScene::kLandmarkScale));
        const auto difficulty = static_cast<DifficultyState>(j + 1);
        BuildTierModel(country, Constants::GetCountryLandmarkTier(country, difficulty),
                       landmark->transform());
        landmark->SetActive(false);
        controller->_landmarkObj[j] = landmark;
        controller->_medalObj[j] = island.marker[j];
    }
    controller->_firwork = MakeFireworks(island.root->transform());
    controller->_waterEffect = MakeSplash(island.root->transform());
    return controller;
}

// The sea breathes: a slow swell and a shimmer of its tint.
void AnimateSea(GameObject* sea) {
    auto clip = std::make_shared<AnimationClip>("Swell", WrapMode::Loop);
    AnimationCurve swell;
    swell.AddKey(0, 0);
    swell.AddKey(2.5f, 0.06f);
    swell.AddKey(5, 0);
    clip->SetCurve("", "localPosition.y", swell);
    AnimationCurve shimmer;
    shimmer.AddKey(0, 1);
    shimmer.AddKey(2.5f, 0.93f);
    shimmer.AddKey(5, 1);
    clip->SetCurve("", "material._TintColor.g", shimmer);
    auto* animation = sea->AddComponent<Animation>();
    animation->AddClip(clip);
    animation->SetDefaultClip("Swell");
    animation->playAutomatically = true;
}

}  // namespace

WorldScene::Parts WorldScene::Build() {
    Parts parts;
    StartSceneServices();
    MakeDaylight();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The intro's camera waits high above; the opening sweeps it down to the islands.
    cameraObject->transform()->SetPosition(kStartPos);
    cameraObject->transform()->LookAt(kIdleLookAt);
    parts.mainCamera = cameraObject->AddComponent<Camera>();
    parts.mainCamera->SetFieldOfView(kFieldOfView);
    parts.mainCamera->SetClipPlanes(0.5f, 1200.0f);
    parts.mainCamera->SetClearFlags(CameraClearFlags::SolidColor);
    parts.mainCamera->SetBackgroundColor(RenderSettings::fogColor);
    parts.mainCamera->SetCullingMask(LayerMask::kEverything & ~LayerMask::Bit(LayerMask::kUI) &
                                     ~LayerMask::Bit(LayerMask::kUIBlock));
    cameraObject->AddComponent<AudioListener>();

    // The islands first: opaque things draw in the order they were made, nearest first.
    GameObject* anchor = GameObject::Create("WorldAnchor");
    anchor->transform()->SetLocalPosition(WorldManager::kStartTargetPos);
    GameObject* managerObject = GameObject::Create("WorldManager");
    managerObject->SetActive(false);  // wakes once its parts are set
    auto* world = managerObject->AddComponent<WorldManager>();
    world->_worldAnchor = anchor->transform();
    for (Country country : kCountries)
        world->_country[static_cast<std::size_t>(country)] =
            MakeCountry(country, anchor->transform());
    world->_mainCamIdleTransform = MakePose("MainCamIdleTransform", kIdlePos, kIdleLookAt);
    world->_camActionStartTransform = MakePose("CamActionStartTransform", kStartPos, kIdleLookAt);
    world->_mainCamCreditTransform =
        MakePose("MainCamCreditTransform", {0, 32, -14}, {0, 0, kAnchorDepth + 4});
    world->_difficultySelectTransform =
        MakePose("DifficultySelectTransform", {0, 6.5f, -19.84f}, {0, -0.5f, kAnchorDepth});
    parts.world = world;

    GameObject* scenery = GameObject::Create("Scenery");
    // Left alone, the map is drawn less often: only the sea and the clouds move.
    scenery->AddComponent<IdleFrameRate>();
    GameObject* sea = Sea::Create(scenery->transform());
    sea->transform()->SetLocalPosition(Vec3(0, CountryController::kRestHeight, 0));
    AnimateSea(sea);
    GameObject* sky = Sky::Create(scenery->transform());
    if (Transform* clouds = sky->transform()->Find("Clouds"))
        clouds->gameObject()->AddComponent<EarthSpinScript>()->speed = 0.8f;

    using namespace UiKit;
    GameObject* mainCanvas = MakeCanvas("WorldMainCanvas", 0);
    parts.main = WorldMainUIController::Create(mainCanvas->transform());
    GameObject* panelCanvas = MakeCanvas("PanelUI", 10);
    parts.cards = DifficultySelectUIController::Create(panelCanvas->transform());
    // The settings and their credits, then the language list and the terms over them.
    SettingUIController::Create(panelCanvas->transform());
    CreditUIController::Create(panelCanvas->transform());
    LanguageSelectUIController::Create(panelCanvas->transform());
    TermUIController::Create(panelCanvas->transform());
    managerObject->AddComponent<WorldCreditsStage>();
    // The items a gift gives show over the gift panel (the items panel comes below).
    MakeGiftPanel(panelCanvas->transform());
    GameObject* logoCanvas = MakeCanvas("LogoUI", 15);
    // The scene binds the end of the intro to the camera hook.
    auto* camAction = managerObject->AddComponent<WorldCamAction>();
    Ref<WorldCamAction> hook = camAction;
    parts.frame = WorldUIController::Create(logoCanvas->transform(), [hook] {
        if (hook) hook->WorldSceneStartAction();
    });
    // The mission list, the items its rewards show (over it) and the completion toast.
    BuildMissionScreens(panelCanvas->transform(), kToastSortingOrder,
                        parts.main->_missionButton->transform());
    ItemCountUIController::Create(panelCanvas->transform());
    // Over the logo it comes before, under the pop-up it asks with.
    GameObject* logInCanvas = MakeCanvas("LogInCanvas", 17);
    LogInUIController::Create(logInCanvas->transform());
    GameObject* popupCanvas = MakeCanvas("PopupUI", 20);
    PopupUIController::Create(popupCanvas->transform());
    managerObject->SetActive(true);
    LoadingUIController::Create();
    return parts;
}

void BuildWorldScene() {
    WorldScene::Build();
}

}  // namespace tg
