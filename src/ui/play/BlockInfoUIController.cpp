/*
 * Lays the buildings of one country on a circle, films them with a camera of their own into a
 * texture, and shows that texture in an interface panel. Create wires the panel and the world rig
 * together, Awake takes the camera distance and front pose from them, and Start fills the ring and
 * then hides everything. SetOnUI and CloseUI then swap the main camera and the ring camera. Input
 * either sets the ring turning freely or calls StartSnap, and UpdatePoses reads the resulting
 * positions every frame. _selectedTier is shared by both sides: input sets it as a target, and
 * UpdatePoses overwrites it with the tier that is nearest the camera.
 */
#include "ui/play/BlockInfoUIController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTexture.h"
#include "model/GameData.h"
#include "ui/play/HudBuildingPreview.h"

namespace tg {
namespace {

// Built tiers are drawn light grey, the others as black silhouettes.
constexpr Color kFoundColor{204 / 255.0f, 204 / 255.0f, 204 / 255.0f, 1};
constexpr Color kUnfoundColor{0, 0, 0, 1};
// A building beside the front turns from the front pose back to idle over this distance.
constexpr float kPoseRange = 0.5f;

int FoundTier() {
    return FoundTierOfSelection(GameData::_playerStat);
}

int LandmarkTier() {
    return LandmarkTierOfSelection(GameData::_playerStat);
}

Country SelectedCountry() {
    return GameData::_playerStat ? GameData::_playerStat->_selectedCountry : Country::Egypt;
}

// SetOnUI registers this handler, and CloseUI and OnDestroy remove it; building it in one place
// keeps all three naming the same method on the same viewer.
AndroidBackButtonManager::VoidCallback BackHandler(BlockInfoUIController* viewer) {
    return BoundAction::Bind<&BlockInfoUIController::BackButtonEvent>(viewer);
}

void PlaceViewer(GameObject* go, const Vec3& position) {
    go->transform()->SetLocalPosition(position);
    if (RectTransform* r = go->rectTransform()) r->SetAnchoredPosition({position.x, position.y});
}

}  // namespace

// Defaulted here and not in the header, because the header only forward-declares RenderTexture and
// the unique_ptr needs the complete type to delete it.
BlockInfoUIController::~BlockInfoUIController() = default;

// Needs _blockCam and _blockAnchor to be set already; without them the picture, the camera depth
// and the front pose are skipped.
void BlockInfoUIController::Awake() {
    _instance = this;
    // Left and right turn the collection's buildings while it is shown.
    FocusNavigation::ClaimArrows(this, [this] {
        return isActiveAndEnabled() ? FocusNavigation::kHorizontal : FocusNavigation::kNoArrows;
    });
    if (_blockCam) {
        // Kept once for UpdatePoses, which measures every building's depth from it, so the camera
        // must not move along z afterwards.
        _camPosZ = _blockCam->transform()->position().z;
        _target = std::make_unique<RenderTexture>(kTextureSize, kTextureSize);
        _blockCam->SetTargetTexture(_target.get());
    }
    // Read while the ring is still unturned. RotateAnchor is a child of the ring and turns with
    // it, so a later reading would give a different front pose.
    if (_blockAnchor)
        if (Transform* front = _blockAnchor->Find("RotateAnchor"))
            _selectedRotation = front->rotation();
}

void BlockInfoUIController::OnDestroy() {
    FocusNavigation::ReleaseArrows(this);
    // The camera holds a plain pointer to _target, which dies with this object, so it is detached
    // first.
    if (_blockCam) _blockCam->SetTargetTexture(nullptr);
    if (_ringImage) _ringImage->SetTexture(nullptr);
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(BackHandler(this));
    // Cleared only if it still points here, so a viewer that has since taken over the slot stays
    // registered.
    if (_instance == this) _instance = nullptr;
}

// Ends by closing the viewer, so a SetOnUI call made before Start has run would be hidden again,
// and its colouring loop would find _maxTier still 0.
void BlockInfoUIController::Start() {
    _maxTier = LandmarkTier();
    // With 12 tiers the buildings stand 30 degrees apart; with none the angle stays 0 and the
    // division is avoided.
    _snapAngle = _maxTier > 0 ? 360.0f / static_cast<float>(_maxTier) : 0.0f;
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySimpleSound("Sounds/SFX/UI_button");
            CloseUI();
        });
    CreateBuilding();
    if (_countryNameText)
        _countryNameText->SetLocalizationString(
            std::string(TextKeys::Country_) + std::to_string(static_cast<int>(SelectedCountry())));
    if (_foundTierText) _foundTierText->SetText(std::to_string(FoundTier()));
    if (_maxTierText) _maxTierText->SetText("/ " + std::to_string(LandmarkTier()));
    CloseUI();
}

// Relies on _maxTier and _snapAngle from Start. Does nothing if the selected country has no
// template, which leaves an empty ring.
void BlockInfoUIController::CreateBuilding() {
    if (_maxTier <= 0 || !_blockAnchor) return;
    const auto country = static_cast<std::size_t>(SelectedCountry());
    if (country >= _blockTemplate.size() || !_blockTemplate[country]) return;
    for (int i = 0; i < _maxTier; ++i) {
        BlockController* block = _blockTemplate[country]("Block" + std::to_string(i), _blockAnchor);
        if (!block) continue;
        // The ring camera draws nothing but this layer, so a building left on another one would be
        // missing from the picture.
        block->gameObject()->SetLayer(LayerMask::kUIBlock, true);
        block->InitTierAnchorForUI();
        block->SetTierImmediate(i + 1);
        block->SetOnOffLightObject(false);
        // Building 0 stands at angle 0, nearest the camera at z = -7. With 12 tiers, building 3 is
        // at 90 degrees, so at (7, 0, 0).
        const float a = glm::radians(static_cast<float>(i) * _snapAngle);
        Transform* t = block->transform();
        t->SetLocalPosition(Vec3(kRingRadius * std::sin(a), 0.0f, -kRingRadius * std::cos(a)));
        t->SetLocalEulerAngles(Vec3(0.0f, 45.0f, 0.0f));
        // World rotation of a building at rest, taken before the ring turns. UpdatePoses sets
        // world rotations from it, so buildings away from the front keep facing the same way while
        // the ring moves.
        if (i == 0) _idleQuaternion = t->rotation();
    }
}

// Searches by the name given in CreateBuilding on each call. A tier whose template returned null
// has no child, so callers must check the result.
Transform* BlockInfoUIController::Building(int i) const {
    return _blockAnchor ? _blockAnchor->Find("Block" + std::to_string(i)) : nullptr;
}

// The tier counts from 1, so the building at index 0 is tier 1. The ring turns to it from wherever
// it was left, as StartSnap animates from the current angle.
void BlockInfoUIController::SetOnUI(int tier) {
    PlaySimpleSound("Sounds/SFX/UI_popup");
    if (_mainCam) _mainCam->SetEnabled(false);
    if (_blockCam) _blockCam->SetEnabled(true);
    gameObject()->SetActive(true);
    PlaceViewer(gameObject(), Vec3(0.0f));
    _selectedTier = tier;
    const int found = FoundTier();
    if (_foundTierText) _foundTierText->SetText(std::to_string(found));
    WriteFrontTexts(tier);
    // Index i holds tier i + 1, so with a found tier of 3 the indices 0 to 2 are grey and the rest
    // black.
    for (int i = 0; i < _maxTier; ++i)
        if (Transform* t = Building(i))
            if (auto* block = t->gameObject()->GetComponent<BlockController>())
                block->SetBlockColor(i < found ? kFoundColor : kUnfoundColor);
    if (_blockAnchor) _blockAnchor->gameObject()->SetActive(true);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
    StartSnap();
}

void BlockInfoUIController::WriteFrontTexts(int tier) {
    const std::string tierString = std::to_string(tier);
    if (_tierText)
        _tierText->SetLocalizationStringWithReplace(TextKeys::Collection_Lv, "*", tierString);
    // The number is two to the power of the tier: tier 3 shows 8. A shift of 62 is the largest
    // that fits a signed 64-bit value, so tiers outside 0 to 62 show 0.
    if (_numberText)
        _numberText->SetText(std::to_string(tier >= 0 && tier < 63 ? (1LL << tier) : 0LL));
    if (_buildingNameText) {
        const LocalizationManager* texts = LocalizationManager::_instance;
        _buildingNameText->SetText(FoundTier() < tier || !texts
                                       ? std::string("???")
                                       : texts->GetBuildingName(SelectedCountry(), tier));
    }
}

// Undoes SetOnUI. The ring lives in the world rig and not under this panel, so it has to be
// switched off separately. Start also calls this when the viewer was never opened.
void BlockInfoUIController::CloseUI() {
    if (_blockAnchor) _blockAnchor->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    PlaceViewer(gameObject(), kParkedPosition);
    if (_blockCam) _blockCam->SetEnabled(false);
    if (_mainCam) _mainCam->SetEnabled(true);
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(BackHandler(this));
}

void BlockInfoUIController::BackButtonEvent() {
    CloseUI();
}

void BlockInfoUIController::SetDayNight(bool isDay) {
    for (int i = 0; i < _maxTier; ++i)
        if (Transform* t = Building(i))
            if (auto* block = t->gameObject()->GetComponent<BlockController>())
                block->SetOnOffLightObject(isDay);
}

// Turns to an absolute angle, so drift left by dragging does not add up. With 12 tiers, tier 4
// needs 90 degrees, which brings the building at (7, 0, 0) to (0, 0, -7). The old tween is killed
// first so that two never drive the ring at once.
void BlockInfoUIController::StartSnap() {
    if (!_blockAnchor) return;
    Tween::Kill(_blockAnchor);
    Tween::RotateLocal(_blockAnchor,
                       Vec3(0.0f, _snapAngle * static_cast<float>(_selectedTier - 1), 0.0f),
                       kSnapSeconds, Ease::OutBack);
}

void BlockInfoUIController::TurnBy(int buildings) {
    if (_maxTier <= 0) return;
    _isDrag = false;
    _deltaX = 0;
    // The texts follow as the next building passes the front.
    _selectedTier = ((_selectedTier - 1 + buildings) % _maxTier + _maxTier) % _maxTier + 1;
    StartSnap();
}

// ---------------------------------------------------------------------------------------------
// Dragging

void BlockInfoUIController::OnPointerDown(PointerEventData& /*eventData*/) {
    _isDrag = false;
    _deltaX = 0;
    if (_blockAnchor) Tween::Kill(_blockAnchor);
}

void BlockInfoUIController::OnDrag(PointerEventData& eventData) {
    // Stored as a speed, so the coast can carry on from the last drag event. A move of 100 pixels
    // gives -300 degrees per second, which is 5 degrees in a frame of 1/60 second.
    _deltaX = eventData.delta.x * kDragSpeed;
    if (_blockAnchor) _blockAnchor->Rotate(Vec3(0.0f, _deltaX * Time::deltaTime(), 0.0f));
}

void BlockInfoUIController::OnPointerUp(PointerEventData& /*eventData*/) {
    // Despite its name, the flag is true after the release, while Update lets the ring coast.
    _isDrag = true;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void BlockInfoUIController::Update() {
    if (Input::GetKeyDown(KeyCode::RightArrow)) TurnBy(1);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) TurnBy(-1);
    // One building per wheel turn, however many notches it made this frame.
    if (const float wheel = Input::mouseScrollDelta(); wheel != 0.0f) TurnBy(wheel > 0 ? 1 : -1);
    if (_isDrag) {
        if (std::abs(_deltaX) > kCoastStopSpeed) {
            if (_blockAnchor) _blockAnchor->Rotate(Vec3(0.0f, _deltaX * Time::deltaTime(), 0.0f));
            // Applied once per frame: a release at 300 degrees per second drops below the stop
            // speed after 39 frames.
            _deltaX *= kCoastDamping;
        } else {
            _isDrag = false;
            _deltaX = 0;
            StartSnap();
        }
    }
    // Runs after the input and coasting steps, so scales and texts match the angle the ring has
    // just reached.
    UpdatePoses();
}

void BlockInfoUIController::UpdatePoses() {
    if (_maxTier <= 0) return;
    int frontTier = 0;
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i < _maxTier; ++i) {
        Transform* t = Building(i);
        if (!t) continue;
        // Only depth along z counts. The building at the very front is at 5.15, and the value
        // grows as the ring carries it away.
        const float d = t->position().z - _camPosZ;
        if (d < nearest) {
            nearest = d;
            frontTier = i + 1;
        }
        // At distance 5.15 k is 0.5, giving scale 1.5 and the full front pose; at 5.4 it is 0,
        // giving scale 1 and half the turn; from 5.65 on it stays at -0.5, giving scale 0.5 and
        // the idle pose.
        const float k = std::max(0.5f - (d - kFrontDistance) / kPoseRange, -0.5f);
        t->SetLocalScale(Vec3(k + 1.0f));
        const float blend = std::clamp(k + 0.5f, 0.0f, 1.0f);
        // A weighted sum of two rotations is no longer of unit length, so it is normalised before
        // use; a zero sum has no direction and leaves the rotation as it was.
        Quat q = _idleQuaternion * (1.0f - blend) + _selectedRotation * blend;
        if (glm::dot(q, q) > 0.0f) t->SetRotation(glm::normalize(q));
    }
    // Changing _selectedTier during a snap does not redirect it, since the tween's target angle
    // was fixed when it started.
    if (frontTier > 0 && frontTier != _selectedTier) {
        PlaySimpleSound("Sounds/SFX/UI_popup");
        _selectedTier = frontTier;
        WriteFrontTexts(frontTier);
    }
}

void BlockInfoUIController::LateUpdate() {
    // Tried each frame until the render texture has a native texture, then done once: the image
    // refers to the texture the camera draws into, so it needs no further update.
    if (_shown || !_ringImage || !_target) return;
    const unsigned gl = Renderer::NativeTexture(*_target);
    if (gl == 0) return;
    _shown = UiTexture::WrapGl(gl, _target->width(), _target->height());
    _ringImage->SetTexture(_shown);
    _ringImage->SetColor(Color::White());
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using namespace UiKit;

// The camera stands in front of building 0 at the front distance, a little above the ring,
// looking slightly down at the building in front.
const Vec3 kCameraPosition{
    0.0f, 2.4f, -(BlockInfoUIController::kRingRadius + BlockInfoUIController::kFrontDistance)};
// Relative to the rig, like the camera position; BuildRig adds the rig's position because LookAt
// is given a world point.
const Vec3 kLookAt{0.0f, 1.5f, -BlockInfoUIController::kRingRadius};
constexpr float kFieldOfView = 56.0f;
constexpr Color kBackdrop{0.16f, 0.22f, 0.29f, 1};
constexpr Color kRingBackground{0.22f, 0.30f, 0.38f, 1};

// The ring's rig in the world: the ring (with its front pose) and its camera, which draws only
// the ring's layer into the viewer's picture.
Camera* BuildRig(Transform*& anchor) {
    GameObject* rig = GameObject::Create("BlockInfoRig");
    rig->transform()->SetPosition(BlockInfoUIController::kRigPosition);
    GameObject* ring = GameObject::Create("BlockAnchor", rig->transform());
    ring->SetLayer(LayerMask::kUIBlock);
    // In front the building turns its corner a little less, so its face reads.
    GameObject* front = GameObject::Create("RotateAnchor", ring->transform());
    front->transform()->SetLocalEulerAngles(Vec3(0.0f, 20.0f, 0.0f));
    anchor = ring->transform();

    GameObject* cameraObject = GameObject::Create("BlockCamera", rig->transform());
    cameraObject->SetLayer(LayerMask::kUIBlock);
    cameraObject->transform()->SetLocalPosition(kCameraPosition);
    cameraObject->transform()->LookAt(BlockInfoUIController::kRigPosition + kLookAt);
    auto* cam = cameraObject->AddComponent<Camera>();
    cam->SetCullingMask(LayerMask::Bit(LayerMask::kUIBlock));
    cam->SetFieldOfView(kFieldOfView);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(kRingBackground);
    cam->SetOwnLighting(HudBuildingPreview::kNeutralLighting);
    cam->SetEnabled(false);
    return cam;
}

// The box is 1.6 times the font size high, and text wider than the box runs past its sides instead
// of wrapping, which suits translated names of unknown length.
Text* WideLabel(Transform* parent, const std::string& name, const Vec2& pos, float width,
                int fontSize, const Color& colour) {
    Text* label = MakeLabel(parent, name, "", pos, {width, fontSize * 1.6f}, fontSize, colour);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return label;
}

}  // namespace

BlockInfoUIController* BlockInfoUIController::Create(Transform* canvas, Camera* mainCam) {
    Image* root = MakePanel(canvas, "BlockInfoUI", {0, 0}, {0, 0}, kBackdrop, 0);
    Stretch(root->gameObject());
    // Kept inactive while the component is added and its fields are filled, because Awake and
    // Start read the camera, anchor, texts and templates set below.
    root->gameObject()->SetActive(false);
    auto* viewer = root->gameObject()->AddComponent<BlockInfoUIController>();
    viewer->_mainCam = mainCam;
    viewer->_blockCam = BuildRig(viewer->_blockAnchor);
    Transform* r = root->transform();

    // Top: the country and how far the player has come in it.
    viewer->_countryNameText =
        Localize(WideLabel(r, "CountryNameText", {0, 540}, 560, 52, kWhite), TextKeys::Country_0);
    viewer->_foundTierText = MakeLabel(r, "FoundTierText", "0", {-20, 460}, {120, 80}, 56, kWhite,
                                       TextAnchor::MiddleRight);
    viewer->_maxTierText = MakeLabel(r, "MaxTierText", "/ ", {112, 452}, {120, 60}, 34, kMuted,
                                     TextAnchor::MiddleLeft);
    viewer->_maxTierText->SetHorizontalOverflow(HorizontalWrapMode::Overflow);

    // The ring's picture, the drag area round it being the whole viewer.
    GameObject* picture = GameObject::CreateUI("RingImage", r);
    Place(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {720, 720});
    viewer->_ringImage = picture->AddComponent<RawImage>();
    viewer->_ringImage->SetColor(kRingBackground);  // until the picture exists
    // Lets presses on the picture reach the root panel behind it, whose object carries the drag
    // handlers.
    viewer->_ringImage->SetRaycastTarget(false);

    // Bottom: the front building's tier, number and name.
    viewer->_tierText =
        Localize(WideLabel(r, "TierText", {0, -370}, 400, 40, kAccent), TextKeys::Collection_Lv);
    viewer->_numberText = WideLabel(r, "NumberText", {0, -440}, 400, 64, kWhite);
    viewer->_buildingNameText = WideLabel(r, "BuildingNameText", {0, -520}, 600, 40, kPaper);

    viewer->_closeButton = MakeIconButton(r, "CloseButton", "close", {0, 0}, 104, kPaper, kInk);
    Place(viewer->_closeButton->gameObject(), {1, 1}, {1, 1}, {-82, -88}, {104, 104});

    for (std::size_t c = 0; c < viewer->_blockTemplate.size(); ++c) {
        const auto country = static_cast<Country>(c);
        // Captures the country by value, since the function is called later, when CreateBuilding
        // runs from Start.
        viewer->_blockTemplate[c] = [country](const std::string& name, Transform* parent) {
            return BlockController::CreateBlock(name, parent, country);
        };
    }
    root->gameObject()->SetActive(true);
    return viewer;
}

}  // namespace tg
