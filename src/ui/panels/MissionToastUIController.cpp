/*
 * Plays a short banner show for each completed mission slot, one after another. PlayOnAction
 * queues the slot and, when nothing is running, starts the ClearAction coroutine, which loops
 * until _actionList is empty. The list and _isAction are the shared state: the slot on show stays
 * at the head until its turn ends, and while _isAction is false LateUpdate keeps the banner at its
 * waiting place. Start has to run before the first show, because it takes the rectangle and the
 * icon's home position that ClearAction uses. Create builds the objects and wires them while the
 * banner is inactive.
 */
#include "ui/panels/MissionToastUIController.h"

#include "app/AudioManager.h"
#include "app/MissionScreens.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"

namespace tg {
namespace {

// How far `to`'s centre lies from `from`'s on the canvas: interface objects are placed by their
// anchored positions, so a flight to another object is that offset added to its own.
Vec2 CanvasOffset(const RectTransform* from, const Transform* to) {
    const RectTransform* target = to->gameObject()->rectTransform();
    // A target without an interface rectangle gives a zero offset, so whatever was to move stays
    // where it is.
    if (!target) return {0, 0};
    // With `from` centred at (300, -250) and `to` at (-400, 150) this gives (-700, 400).
    return target->CanvasBounds().center() - from->CanvasBounds().center();
}

}  // namespace

void MissionToastUIController::Awake() {
    _instance = this;
}

void MissionToastUIController::OnDestroy() {
    // Another toast may have registered itself since, and its pointer must survive this one's end.
    if (_instance == this) _instance = nullptr;
}

void MissionToastUIController::Start() {
    _localRectTransform = gameObject()->rectTransform();
    // Needs the rectangle taken just above: without it ParkedPosition counts the banner as 0 wide.
    _originPos = ParkedPosition();
    _localRectTransform->SetAnchoredPosition(_originPos);
    // Taken before any flight, as each show puts the icon back here.
    if (_giftIconObj) _giftIconOriginPos = _giftIconObj->rectTransform()->anchoredPosition();
}

Vec2 MissionToastUIController::ParkedPosition() const {
    const float width = _localRectTransform ? _localRectTransform->rect().width : 0.0f;
    return {UiKit::OffCanvasX(width, 1), 0};
}

Vec2 MissionToastUIController::GonePosition() const {
    const float width = _localRectTransform ? _localRectTransform->rect().width : 0.0f;
    return {UiKit::OffCanvasX(width, -1), 0};
}

void MissionToastUIController::LateUpdate() {
    // _isAction is already false while the last banner slides out to the left, so the tween test
    // is what keeps it from jumping to the right edge in mid-slide.
    if (_isAction || !_localRectTransform || Tween::IsTweening(_localRectTransform)) return;
    _originPos = ParkedPosition();
    _localRectTransform->SetAnchoredPosition(_originPos);
}

void MissionToastUIController::PlayOnAction(int missionIndex) {
    if (!_isAction) {
        // Set before the coroutine starts, so a further completion only joins the list and does
        // not start a second show on the same banner.
        _isAction = true;
        StartSequence(kClearSequence, ClearAction(missionIndex));
    }
    // Added for the slot just started too; ClearAction first reads the list after its waits and
    // then removes this entry. With slots 0 and 2 completed together the list is {0, 2}, then {2}
    // after 1.9 s, and slot 2 starts at 2.4 s.
    _actionList.push_back(missionIndex);
    MissionScreens::RefreshBadges();
}

Sequence MissionToastUIController::ClearAction(int missionIndex) {
    for (;;) {
        PlaySimpleSound("Sounds/SFX/mission_clear");
        if (_giftEffect) _giftEffect->Stop();
        // The previous round left the icon hidden at the end of its flight.
        if (_giftIconObj) {
            _giftIconObj->SetActive(true);
            _giftIconObj->rectTransform()->SetAnchoredPosition(_giftIconOriginPos);
        }
        _originPos = ParkedPosition();
        _localRectTransform->SetAnchoredPosition(_originPos);
        // The mission type is read when the slot's turn comes, not when it was queued.
        if (_missionText)
            _missionText->SetLocalizationString(TextKeys::MissionTitleKey(
                static_cast<int>(GameData::GetMissionType(missionIndex))));
        Tween::AnchorPos(_localRectTransform, {0, 0}, kSlideSeconds, Ease::InOutQuad);
        // Counts from the start of the slide, so the banner rests for 1.0 - 0.5 = 0.5 s before the
        // icon leaves.
        co_await Wait(kHoldSeconds);

        if (_giftIconObj && _targetTransform) {
            RectTransform* icon = _giftIconObj->rectTransform();
            Tween::AnchorPos(icon, icon->anchoredPosition() + CanvasOffset(icon, _targetTransform),
                             kFlySeconds, Ease::InQuad);
        }
        co_await Wait(kFlySeconds);

        if (_giftIconObj) {
            _giftIconObj->SetActive(false);
            // Where the icon lands: its flight's last step may still be due this frame.
            if (_giftEffect) {
                RectTransform* burst = _giftEffect->gameObject()->rectTransform();
                const Transform* landing =
                    _targetTransform ? _targetTransform : _giftIconObj->transform();
                // The offset is measured from wherever the last round left the burst, so rounds do
                // not add up: with an unmoved target the second one adds (0, 0).
                burst->SetAnchoredPosition(burst->anchoredPosition() +
                                           CanvasOffset(burst, landing));
            }
        }
        if (_giftEffect) _giftEffect->Play();
        co_await Wait(kBurstSeconds);

        Tween::AnchorPos(_localRectTransform, GonePosition(), kSlideSeconds, Ease::InOutQuad);
        if (!_actionList.empty()) _actionList.erase(_actionList.begin());
        if (_actionList.empty()) {
            _isAction = false;
            co_return;
        }
        // As long as the slide out, so the banner has left on the left before the next round puts
        // it back on the right.
        co_await Wait(kNextDelay);
        missionIndex = _actionList.front();
    }
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using namespace UiKit;

constexpr Vec2 kBannerSize{520, 120};
// The banner's resting place: centred, below the top bar of either scene.
constexpr float kBannerY = -250;
// Waiting off the right edge of the reference canvas, until the toast starts and takes the
// canvas as it is.
constexpr float kParkedX = 1300;

// The burst where the gift lands: gold and white sparks flying out and fading.
ParticleSystem* MakeGiftEffect(Transform* parent) {
    GameObject* go = GameObject::CreateUI("GiftEffect", parent);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->playOnAwake = false;
    ps->duration = 0.6f;
    ps->rateOverTime = 0;
    // One puff of 24 sparks per Play, as the steady rate is 0. The longest live 0.6 s, a little
    // past kBurstSeconds, so some may still show as the banner leaves.
    ps->bursts = {{0.0f, 24}};
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 8;
    ps->startSpeed = {140, 340};
    ps->startLifetime = {0.35f, 0.6f};
    ps->startSize = {6, 14};
    ps->startColor = {1.0f, 0.85f, 0.35f, 1};
    ps->startColor2 = {1, 1, 1, 1};
    ps->endColor = {1.0f, 0.9f, 0.55f, 0};
    ps->endSizeScale = 0.35f;
    ps->drag = 2.6f;
    ps->worldSpace = false;
    return ps;
}

}  // namespace

MissionToastUIController* MissionToastUIController::Create(Transform* canvas, Transform* target) {
    GameObject* holder = GameObject::CreateUI("MissionToastUI", canvas);
    Place(holder, {0.5f, 1}, {0.5f, 1}, {0, kBannerY}, kBannerSize);
    Image* banner = MakePanel(holder->transform(), "Banner", {kParkedX, 0}, kBannerSize, kInk, 30);
    banner->SetRaycastTarget(false);
    Text* heading = MakeLabel(banner->transform(), "CompleteText", "", {40, 26}, {400, 40}, 26,
                              kAccent, TextAnchor::MiddleLeft);
    heading->SetRaycastTarget(false);
    Localize(heading, TextKeys::Mission_Complete);
    Text* title = MakeLabel(banner->transform(), "MissionText", "", {40, -18}, {400, 48}, 34,
                            kWhite, TextAnchor::MiddleLeft);
    title->SetRaycastTarget(false);
    title->SetFontStyle(FontStyle::Bold);
    TextLocalizationController* binding = Localize(title, TextKeys::Mission_Title00);

    Image* gift = MakePanel(banner->transform(), "GiftIcon", {-200, 0}, {84, 84}, kAccent, 42);
    gift->SetRaycastTarget(false);
    if (Text* glyph =
            MaterialIcons::Create("Icon", "card_giftcard", gift->transform(), 52, kWhite)) {
        glyph->SetRaycastTarget(false);
        Stretch(glyph->gameObject());
    }
    // A child of the holder, not of the banner, so the burst does not travel along when the banner
    // slides out.
    ParticleSystem* effect = MakeGiftEffect(holder->transform());

    if (!target) {
        // Anchored to the canvas's top left corner, so the landing point keeps its distance to
        // that corner when the window changes shape.
        GameObject* corner = GameObject::CreateUI("GiftTarget", canvas);
        Place(corner, {0, 1}, {0, 1}, {82, -88}, {10, 10});
        target = corner->transform();
    }

    GameObject* root = banner->gameObject();
    root->SetActive(false);  // wakes once its parts are set
    auto* toast = root->AddComponent<MissionToastUIController>();
    toast->_missionText = binding;
    toast->_giftIconObj = gift->gameObject();
    toast->_giftEffect = effect;
    toast->_targetTransform = target;
    root->SetActive(true);
    return toast;
}

}  // namespace tg
