#include "ui/play/HudBuildingPreview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BlockController.h"
#include "engine/core/Debug.h"
#include "engine/render/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTexture.h"
#include "model/GameData.h"

namespace tg {
namespace {

// The camera looks at the building from the front left and a little above, as the board is
// seen.
const Vec3 kViewFrom = glm::normalize(Vec3(-1.0f, 0.8f, -1.0f));
// A building of no size (the empty look) is framed as one this big.
constexpr float kDefaultRadius = 0.6f;

}  // namespace

HudBuildingPreview::~HudBuildingPreview() = default;

void HudBuildingPreview::Awake() {
    _target = std::make_unique<RenderTexture>(kTextureSize, kTextureSize);
    if (Camera* cam = _camera.get()) cam->SetTargetTexture(_target.get());
    FrameBuilding();
}

void HudBuildingPreview::OnDestroy() {
    // The camera may outlive this component by a moment; it must not draw into a freed target.
    if (Camera* cam = _camera.get()) cam->SetTargetTexture(nullptr);
    if (RawImage* image = _image.get()) image->SetTexture(nullptr);
}

void HudBuildingPreview::LateUpdate() {
    RawImage* image = _image.get();
    if (_shown || !image || !_target) return;
    const unsigned gl = Renderer::NativeTexture(*_target);
    if (gl == 0) return;
    _shown = UiTexture::WrapGl(gl, _target->width(), _target->height());
    image->SetTexture(_shown);
    image->SetColor(Color::White());
}

void HudBuildingPreview::FrameBuilding() {
    Camera* cam = _camera.get();
    if (!cam || !_anchor) return;
    Bounds bounds;
    for (MeshRenderer* r : _anchor->gameObject()->GetComponentsInChildren<MeshRenderer>(false))
        if (r->enabled() && r->mesh()) bounds.Encapsulate(r->worldBounds());
    const Vec3 centre = bounds.empty ? _anchor->position() : bounds.center();
    const float radius =
        bounds.empty ? kDefaultRadius : std::max(0.5f * glm::length(bounds.size()), 0.05f);
    // Far enough that the sphere round the building fits the picture's height, with a margin.
    const float distance = radius * 1.08f / std::sin(glm::radians(kFieldOfView * 0.5f));
    cam->SetFieldOfView(kFieldOfView);
    cam->SetClipPlanes(std::max(0.05f, distance - radius * 2.0f), distance + radius * 2.0f);
    cam->transform()->SetPosition(centre + kViewFrom * distance);
    cam->transform()->LookAt(centre);
}

BlockController* HudBuildingPreview::MakeBlock(
    const std::array<PlayBoardController::BlockTemplate, Constants::_countryCount>& templates,
    Transform* anchor, const char* owner) {
    if (!GameData::_playerStat) {
        Debug::LogWarning(std::string(owner) + ": no player record, so no preview building");
        return nullptr;
    }
    const auto country = static_cast<std::size_t>(GameData::_playerStat->_selectedCountry);
    if (country >= templates.size() || !templates[country] || !anchor) {
        Debug::LogWarning(std::string(owner) + ": no block template for country " +
                          std::to_string(country) + ", so no preview building");
        return nullptr;
    }
    BlockController* block = templates[country]("BuildingInfoBlock", anchor);
    if (!block) return nullptr;
    Transform* t = block->transform();
    t->SetLocalPosition(Vec3(0.0f));
    t->SetLocalRotation(Quat(1, 0, 0, 0));
    t->SetLocalScale(Vec3(1.0f));
    // Only the preview camera draws the "UI" layer.
    block->gameObject()->SetLayer(LayerMask::NameToLayer("UI"), true);
    block->InitTierAnchorForUI();
    block->SetOnOffLightObject(false);
    return block;
}

HudBuildingPreview* HudBuildingPreview::Create(Transform* parent, RawImage* image,
                                               const Color& background) {
    GameObject* rig = GameObject::Create("BuildingPreviewRig", parent);
    rig->transform()->SetLocalPosition(kRigPosition);
    GameObject* anchor = GameObject::Create("BlockAnchor", rig->transform());
    anchor->SetLayer(LayerMask::kUI);

    GameObject* cameraObject = GameObject::Create("PreviewCamera", rig->transform());
    cameraObject->SetLayer(LayerMask::kUI);
    auto* cam = cameraObject->AddComponent<Camera>();
    cam->SetCullingMask(LayerMask::Bit(LayerMask::kUI));
    // The picture is opaque: its background matches the card it lies on.
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(background);
    cam->SetOwnLighting(kNeutralLighting);
    // Drawn before the play cameras; it only fills its own texture.
    cam->SetDepth(-10.0f);

    rig->SetActive(false);
    auto* preview = rig->AddComponent<HudBuildingPreview>();
    preview->_anchor = anchor->transform();
    preview->_camera = cam;
    preview->_image = image;
    rig->SetActive(true);
    return preview;
}

}  // namespace tg
