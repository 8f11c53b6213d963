#pragma once
// HudBuildingPreview: the HUD's small 3D picture of a building. A camera of its own looks at
// the preview anchor, far away from the board, and draws only the "UI" layer into an
// off-screen texture that a raw image inside the building-info button shows. The camera
// frames the building that is shown, so a low house and a tall landmark both fill the picture.
// It lights the building by a neutral light of its own: the board's night must not turn the
// interface's pictures navy.
#include <array>
#include <memory>

#include "board/PlayBoardController.h"
#include "model/Constants.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace tg {

class RawImage;
class RenderTexture;
class UiTexture;

class HudBuildingPreview : public Component {
public:
    // Pixels of the off-screen picture (square).
    static constexpr int kTextureSize = 256;
    // Where the rig stands in the world: well outside any view of the board.
    static inline const Vec3 kRigPosition{-4000.0f, -4000.0f, 0.0f};
    // Vertical field of view of the preview camera, degrees.
    static constexpr float kFieldOfView = 30.0f;
    // The light of every building picture in the interface: a soft white sun from above the
    // viewer's left shoulder, so the front faces read, and enough ambient light for the shade.
    static inline const CameraLighting kNeutralLighting{
        glm::normalize(Vec3(0.5f, -1.0f, 0.9f)), {0.92f, 0.9f, 0.86f, 1}, {0.55f, 0.56f, 0.6f, 1}};

    // The building's place; the preview building is made under it.
    Transform* _anchor = nullptr;
    Ref<Camera> _camera;
    Ref<RawImage> _image;

    ~HudBuildingPreview() override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Aims the camera so the active buildings under the anchor fill the picture.
    void FrameBuilding();
    RenderTexture* target() const { return _target.get(); }

    // Makes the preview building of the selected country from `templates` under `anchor`, on
    // the "UI" layer only the preview camera draws, with its light off; null (logged for
    // `owner`) without a record or a template.
    static BlockController* MakeBlock(
        const std::array<PlayBoardController::BlockTemplate, Constants::_countryCount>& templates,
        Transform* anchor, const char* owner);

    // Builds the rig (an anchor and the camera) under `parent` and shows its picture in
    // `image`, on `background` (the colour of what lies round the image, as the picture is
    // opaque).
    static HudBuildingPreview* Create(Transform* parent, RawImage* image, const Color& background);

private:
    std::unique_ptr<RenderTexture> _target;
    // The picture as the interface draws it; made once a GL context gives the target a
    // texture (never headless).
    std::shared_ptr<UiTexture> _shown;
};

}  // namespace tg
