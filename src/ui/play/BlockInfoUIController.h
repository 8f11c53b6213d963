#pragma once
// BlockInfoUIController: the building collection viewer. Every building of the selected
// country, tier 1 to the landmark tier, stands on a ring in front of a camera of its own; the
// player turns the ring by dragging (it coasts, slows down and snaps one building to the front)
// or one building at a time with the Left/Right keys or the mouse wheel. The building in front
// is enlarged, turned to the viewer and named with its tier and number; tiers not built yet are
// black silhouettes named "???". It shows and hides itself (it is no panel): while shown the main
// camera is off and the ring's camera draws into the picture the viewer shows.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "model/Constants.h"
#include "ui/play/PlaySceneUIController.h"

namespace tg {

class Button;
class Camera;
class RawImage;
class RenderTexture;
class Text;
class TextLocalizationController;
class UiTexture;

class BlockInfoUIController : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IDragHandler {
public:
    using BlockTemplate = PlaySceneUIController::BlockTemplate;

    // Radius of the ring and the distance from the camera at which a building is fully in front
    // (scale 1.5, turned to the viewer); half a unit further it is back to its idle pose.
    static constexpr float kRingRadius = 7.0f;
    static constexpr float kFrontDistance = 5.15f;
    // Degrees the ring turns per pixel of drag, per second.
    static constexpr float kDragSpeed = -3.0f;
    // Below this turning speed (degrees per second) coasting stops and the snap starts.
    static constexpr float kCoastStopSpeed = 5.0f;
    static constexpr float kCoastDamping = 0.9f;
    static constexpr float kSnapSeconds = 0.5f;
    // Where the viewer waits while hidden, and where the ring stands in the world: far from the
    // board and from the HUD's preview.
    static inline const Vec3 kParkedPosition{0, 6000, 0};
    static inline const Vec3 kRigPosition{4000.0f, -4000.0f, 0.0f};
    // Pixels of the ring's picture (square).
    static constexpr int kTextureSize = 768;

    // The live viewer.
    static inline BlockInfoUIController* _instance = nullptr;

    // --- Scene layout ---------------------------------------------------------------------

    TextLocalizationController* _countryNameText = nullptr;
    Text* _foundTierText = nullptr;
    Text* _maxTierText = nullptr;
    Text* _buildingNameText = nullptr;
    Text* _numberText = nullptr;
    TextLocalizationController* _tierText = nullptr;
    // One per Country; the ring is made from the selected one.
    std::array<BlockTemplate, Constants::_countryCount> _blockTemplate;
    Camera* _mainCam = nullptr;
    Camera* _blockCam = nullptr;
    // The ring: parent of the buildings, with the child "RotateAnchor" giving the front pose.
    Transform* _blockAnchor = nullptr;
    Button* _closeButton = nullptr;
    // Shows the ring camera's picture.
    RawImage* _ringImage = nullptr;

    // --- State ----------------------------------------------------------------------------

    float _deltaX = 0;
    bool _isDrag = false;
    float _camPosZ = 0;
    Quat _idleQuaternion{1, 0, 0, 0};
    int _selectedTier = 1;
    Quat _selectedRotation{1, 0, 0, 0};
    int _maxTier = 0;
    float _snapAngle = 0;

    ~BlockInfoUIController() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Opens the viewer with the building of `tier` in front.
    void SetOnUI(int tier);
    // Hides the viewer and gives the screen back to the main camera.
    void CloseUI();
    void BackButtonEvent();
    // Switches the lights of every building on the ring.
    void SetDayNight(bool isDay);
    // Builds the ring once: one building per tier up to the landmark tier.
    void CreateBuilding();
    // Turns the ring one building on (+1) or back (-1), wrapping round.
    void TurnBy(int buildings);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // Building i of the ring (tier i + 1), or null.
    Transform* Building(int i) const;
    RenderTexture* target() const { return _target.get(); }

    // Builds the viewer under `canvas` and the ring's rig in the world; `mainCam` is the play
    // scene's camera. Block templates default to the board's block of each country.
    static BlockInfoUIController* Create(Transform* canvas, Camera* mainCam);

private:
    void StartSnap();
    // Writes the tier, the number and the name of the building of `tier`.
    void WriteFrontTexts(int tier);
    void UpdatePoses();

    std::unique_ptr<RenderTexture> _target;
    std::shared_ptr<UiTexture> _shown;
};

}  // namespace tg
