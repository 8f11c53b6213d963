/*
 * Moves the play camera between three fitted views and a landmark close-up. Position and rotation
 * are handled apart: tweens move the camera, while LateUpdate eases its rotation every frame.
 * `_view` points at the fitted view in use, so refitting after a screen change updates the target
 * in place; it is null at the landmark. Awake must record the laid-out pose before any view is
 * fitted, since fitting starts from that pose.
 */
#include "board/InGameCameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/tween/Tween.h"

namespace tg {

void InGameCameraController::Awake() {
    _instance = this;
    _mainCamera = GetComponent<Camera>();
    if (!_mainCamera) _mainCamera = Camera::main();
    // The anchor is the parent of this object, so the controller has to be under it before Awake
    // runs.
    _mainCamAnchor = transform()->parent();
    if (Transform* t = CameraTransform()) {
        _originPos = t->localPosition();
        _originRotate = t->localRotation();
    }
    _inPlayCameraPos = _originPos;
    _creditCameraPos = _originCreditCameraPos;
    _noMoreMoveCameraPos = _originNoMoreCameraPos;
}

void InGameCameraController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

namespace {

// Without the casts a portrait size would divide to 0; 1125 x 2436 gives about 0.462.
float ScreenRatio() {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

}  // namespace

void InGameCameraController::Start() {
    AdaptToScreen(ScreenRatio());
}

Transform* InGameCameraController::CameraTransform() const {
    Camera* camera = _mainCamera.get();
    return camera ? camera->transform() : transform();
}

void InGameCameraController::AdaptToScreen(float ratio) {
    FitViews(ratio);
    _view = &_inPlayCameraPos;
    if (Transform* t = CameraTransform()) t->SetLocalPosition(_inPlayCameraPos);
}

void InGameCameraController::FollowScreen() {
    const float ratio = ScreenRatio();
    // Exact comparison is fine here: an unchanged screen size gives the very same float.
    if (ratio == _fittedRatio) return;
    FitViews(ratio);
    // `_view` already sees the refitted numbers, but a running tween still heads for the old ones
    // and must be aimed again. At the landmark `_view` is null and the camera is left alone.
    Transform* t = CameraTransform();
    if (!_view || !t) return;
    if (Tween::IsTweening(t))
        MoveToView(_view, kRefitSeconds);
    else
        t->SetLocalPosition(*_view);
}

void InGameCameraController::FitViews(float ratio) {
    _fittedRatio = ratio;
    if (ratio < kWideRatio) {
        // Narrower than 9:16: pull every view back along the same line, so the board keeps
        // its width on screen.
        const float t = (kWideRatio - ratio) / kRatioSpan;
        // At 1125 x 2436 the share is 1 and the whole offset applies; at a ratio of 0.5 it is
        // about 0.62. Still narrower screens go past 1 and pull back further.
        const Vec3 offset = (_iphoneXOriginCameraPos - _originPos) * t;
        _inPlayCameraPos = _originPos + offset;
        _creditCameraPos = _originCreditCameraPos + offset;
        _noMoreMoveCameraPos = _originNoMoreCameraPos + offset;
    } else {
        _inPlayCameraPos = _originPos;
        _creditCameraPos = _originCreditCameraPos;
        _noMoreMoveCameraPos = _originNoMoreCameraPos;
    }
}

// `view` must point to one of the fitted members, because the pointer is kept and read again when
// the screen changes.
void InGameCameraController::MoveToView(const Vec3* view, float duration) {
    Transform* t = CameraTransform();
    if (!t) return;
    _view = view;
    // This also ends the sway, whose next leg starts only when the previous one completes.
    Tween::Kill(t);
    if (duration <= 0.0f) {
        t->SetLocalPosition(*view);
        return;
    }
    Tween::MoveLocal(t, *view, duration, Ease::InOutQuad);
}

void InGameCameraController::PlayGameCameraAction(float duration) {
    MoveToView(&_inPlayCameraPos, duration);
}

void InGameCameraController::PlayNoMoreMoveCameraAction(float duration) {
    MoveToView(&_noMoreMoveCameraPos, duration);
}

void InGameCameraController::PlayCreditCameraAction(float duration) {
    MoveToView(&_creditCameraPos, duration);
}

// An `angleY` of 90 gives the anchor a world yaw of 45.
void InGameCameraController::SetMainCamAnchorRotate(float angleY) {
    if (_mainCamAnchor) _mainCamAnchor->SetEulerAngles(Vec3(0.0f, angleY + kAnchorYaw, 0.0f));
}

void InGameCameraController::SetZoomTarget(Transform* target) {
    Transform* t = CameraTransform();
    if (!target || !t) return;
    _target = target->gameObject();
    // Keeps a screen change from pulling the camera back to a view during the close-up.
    _view = nullptr;
    // The close-up, like every view, is placed in the anchor's frame: the camera comes at the
    // landmark from the side it already looks from, so the landmark never leaves the picture.
    const Vec3 at =
        t->parent() ? t->parent()->InverseTransformPoint(target->position()) : target->position();
    const Vec3 close = at + kCloseOffset;
    _leftAniPos = close + Vec3(-kSwayHalfWidth, 0.0f, 0.0f);
    _rightAniPos = close + Vec3(kSwayHalfWidth, 0.0f, 0.0f);
    Tween::Kill(t);
    Ref<InGameCameraController> self = this;
    // The look-at begins on arrival; during the flight LateUpdate still eases towards the original
    // rotation. The Ref lets the callback notice that the controller has been destroyed.
    Tween::MoveLocal(t, close, kFlyInSeconds, Ease::InOutQuad).OnComplete([self] {
        if (!self) return;
        self->_isZoomInAction = true;
        self->SwayTo(true, kFirstSwaySeconds);
    });
}

// Each finished leg starts the opposite one. The first covers 1.5 units in 4 s and the later ones
// 3 units in 8 s, so the average speed stays the same.
void InGameCameraController::SwayTo(bool right, float duration) {
    Transform* t = CameraTransform();
    if (!t) return;
    Ref<InGameCameraController> self = this;
    Tween::MoveLocal(t, right ? _rightAniPos : _leftAniPos, duration, Ease::InOutQuad)
        .OnComplete([self, right] {
            if (self) self->SwayTo(!right, kSwaySeconds);
        });
}

void InGameCameraController::SetZoomOut() {
    // With the flag off, LateUpdate turns the camera back to its laid-out rotation during the
    // glide.
    _isZoomInAction = false;
    _target = nullptr;
    MoveToView(&_inPlayCameraPos, kZoomOutSeconds);
}

void InGameCameraController::LateUpdate() {
    FollowScreen();
    Transform* t = CameraTransform();
    if (!t) return;
    // At 60 frames per second the share is 0.05; the clamp stops a long frame from turning past
    // the target.
    const float k = std::clamp(Time::deltaTime() * kLookSpeed, 0.0f, 1.0f);
    GameObject* target = _target.get();
    if (_isZoomInAction && target) {
        const Vec3 to = target->transform()->position() - t->position();
        // Too close to the target there is no usable direction to normalise.
        if (glm::length(to) < 1e-4f) return;
        const Vec3 forward = t->forward() + (glm::normalize(to) - t->forward()) * k;
        // Blending two opposite directions can cancel out to zero, which LookAt could not use.
        if (glm::length(forward) < 1e-4f) return;
        t->LookAt(t->position() + forward);
    } else {
        // The rotation is local, so it does not work against a turned anchor.
        t->SetLocalRotation(glm::slerp(t->localRotation(), _originRotate, k));
    }
}

InGameCameraController* InGameCameraController::Create(const Vec3& playPos, const Vec3& lookAt,
                                                       float fieldOfView) {
    GameObject* anchor = GameObject::Create("MainCamAnchor");
    anchor->transform()->SetEulerAngles(Vec3(0.0f, kAnchorYaw, 0.0f));
    GameObject* cameraObject = GameObject::Create("Main Camera", anchor->transform());
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetLocalPosition(playPos);
    cameraObject->transform()->LookAt(lookAt);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(fieldOfView);
    camera->SetClipPlanes(0.5f, 1200.0f);
    camera->SetClearFlags(CameraClearFlags::Skybox);
    // The interface layers have cameras of their own (the HUD's preview building).
    camera->SetCullingMask(LayerMask::kEverything & ~LayerMask::Bit(LayerMask::kUI) &
                           ~LayerMask::Bit(LayerMask::kUIBlock));
    // Added last because Awake reads the camera, the parent and the pose set above.
    return cameraObject->AddComponent<InGameCameraController>();
}

}  // namespace tg
