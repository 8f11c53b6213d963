#pragma once
// InGameCameraController: owns the play scene's main camera. It pulls the camera back on screens
// narrower than 9:16 so the board keeps its width, glides between the play, credits and
// no-more-move views, flies to the landmark when a game is won and sways slowly beside it, and
// turns the whole view round the board while the result panel is dragged.
//
// Rig: "MainCamAnchor" (turned about the vertical axis) -> the controller's object, which holds
// the camera. Every position here - the views, the landmark close-up and its sway - is in the
// anchor's frame, so turning the anchor carries them all round the board and the close-up is
// approached from the side the player already looks from.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tg {

class Camera;

class InGameCameraController : public Component {
public:
    // Width over height of a 9:16 screen, and how much narrower the narrowest screen we frame
    // (1125 x 2436) is; between the two the play view slides towards the narrow one.
    static constexpr float kWideRatio = 0.5625f;
    static constexpr float kRatioSpan = 0.10067734f;
    // Yaw of the anchor in the standard view: the board is seen from a corner.
    static constexpr float kAnchorYaw = -45.0f;
    // The landmark close-up: offset from the landmark, and the sway to either side of it.
    static inline const Vec3 kCloseOffset{0.0f, 5.0f, -5.0f};
    static constexpr float kSwayHalfWidth = 1.5f;
    static constexpr float kFlyInSeconds = 1.5f;
    static constexpr float kFirstSwaySeconds = 4.0f;
    static constexpr float kSwaySeconds = 8.0f;
    static constexpr float kZoomOutSeconds = 1.5f;
    // How fast the camera turns towards what it looks at (share per second).
    static constexpr float kLookSpeed = 3.0f;
    // A camera gliding between views when the window changes shape finishes in this long at its
    // refitted view (a camera at rest moves there at once).
    static constexpr float kRefitSeconds = 0.25f;

    static inline InGameCameraController* _instance = nullptr;

    Ref<Camera> _mainCamera;
    // The camera's place and angle when the scene was laid out.
    Vec3 _originPos{0.0f};
    Quat _originRotate{1, 0, 0, 0};
    // The two ends of the sway beside the landmark.
    Vec3 _leftAniPos{0.0f};
    Vec3 _rightAniPos{0.0f};
    // What the camera looks at while zoomed in.
    Ref<GameObject> _target;
    bool _isZoomInAction = false;
    // The views as laid out for the narrowest screen, the credits and the dead end.
    Vec3 _iphoneXOriginCameraPos{0.0f, 22.7f, -15.7f};
    Vec3 _originCreditCameraPos{0.0f, 27.2f, -13.44f};
    Vec3 _originNoMoreCameraPos{0.0f, 22.2f, -13.44f};
    // The three views after fitting them to the screen.
    Vec3 _inPlayCameraPos{0.0f};
    Vec3 _creditCameraPos{0.0f};
    Vec3 _noMoreMoveCameraPos{0.0f};
    Transform* _mainCamAnchor = nullptr;
    // The screen shape the views were fitted to, and the view the camera is in or gliding to
    // (one of the three above; null while it is at the landmark).
    float _fittedRatio = 0.0f;
    const Vec3* _view = &_inPlayCameraPos;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Flies to `target` and sways beside it, looking at it, until SetZoomOut.
    void SetZoomTarget(Transform* target);
    // Ends every camera movement and the look-at, and returns to the play view.
    void SetZoomOut();
    // Glides to a view over `duration` seconds.
    void PlayGameCameraAction(float duration);
    void PlayNoMoreMoveCameraAction(float duration);
    void PlayCreditCameraAction(float duration);
    // Turns the anchor to (0, angleY - 45, 0) in world space; 0 is the standard view.
    void SetMainCamAnchorRotate(float angleY);

    // Fits the three views to a screen of width / height `ratio` and puts the camera in the
    // play view at once (Start does this for the real screen).
    void AdaptToScreen(float ratio);
    // Fits the views again when the screen changed shape since they were fitted (a resized
    // window), keeping the camera in the view it is in or gliding to; LateUpdate calls it.
    void FollowScreen();
    // The transform that moves: the camera's.
    Transform* CameraTransform() const;

    // Builds the rig at the root of the active scene: the anchor at the standard yaw and the
    // tagged main camera at `playPos` in its frame, looking at `lookAt` (world). The camera
    // draws every layer but the interface ones.
    static InGameCameraController* Create(const Vec3& playPos, const Vec3& lookAt,
                                          float fieldOfView);

private:
    void FitViews(float ratio);
    void MoveToView(const Vec3* view, float duration);
    void SwayTo(bool right, float duration);
};

}  // namespace tg
