/*
 * Runs a repeating flight of a gift balloon and grants a drawn bundle when the player accepts it.
 * The MoveAdballoon sequence owns the motion, while Update only projects the balloon's world
 * position to the canvas and moves the touch button there. A touch opens a pop-up, and its yes
 * branch restarts the sequence, then changes the player record, the HUD and the save. Sequences
 * are started and stopped under one name, so a restart has to stop the running one first.
 */
#include "ui/play/AdBalloonController.h"

#include <algorithm>
#include <string>

#include "app/GameManager.h"
#include "app/PopupUIController.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "model/GameData.h"
#include "ui/play/ItemCountUIController.h"
#include "ui/play/PanelKit.h"
#include "ui/play/PlaySceneUIController.h"

namespace tg {
namespace {

constexpr const char* kCycle = "MoveAdballoon";

// Sums the table's weights, now 49, so that a changed table line needs no second number kept in
// step.
int TableEntries() {
    int n = 0;
    for (const AdBalloonController::RewardEntry& e : AdBalloonController::kRewardTable)
        n += e.entries;
    return n;
}

}  // namespace

void AdBalloonController::Awake() {
    _instance = this;
}

void AdBalloonController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// The reference shape or a narrower one gives 3.3. A 1536 by 2048 screen has aspect 0.75, which is
// 0.188 wider, so the result is 3.3 + 4.8 * 0.188, about 4.2. The height is raised to at least 1
// to avoid dividing by zero.
float AdBalloonController::FlightHalfWidth(int width, int height) {
    const float wider =
        static_cast<float>(width) / static_cast<float>(std::max(1, height)) - kBaseAspect;
    return wider > 0 ? kBaseHalfWidth + kHalfWidthPerAspect * wider : kBaseHalfWidth;
}

void AdBalloonController::Start() {
    if (Button* touch = _touchButton.get()) touch->AddListener([this] { OnTouch(); });
    if (_uiCanvas) _canvasRectTransform = _uiCanvas->gameObject()->rectTransform();
    // Measured once here; the flight runs from +_posX to -_posX, so the crossing takes 13.2
    // seconds at the reference shape.
    _posX = FlightHalfWidth(Screen::width(), Screen::height());
    Park();
    StartSequence(kCycle, MoveAdballoon());
}

float AdBalloonController::X() const {
    return transform()->position().x;
}

void AdBalloonController::SetX(float x) {
    Vec3 p = transform()->position();
    p.x = x;
    transform()->SetPosition(p);
}

void AdBalloonController::Park() {
    SetX(kParkX);
    // Makes Update return early, so the touch area is not dragged along to the parking place.
    _isEnabled = false;
    // Nothing to touch while the balloon is away.
    if (Button* touch = _touchButton.get()) touch->gameObject()->SetActive(false);
}

Sequence AdBalloonController::MoveAdballoon() {
    for (;;) {
        Park();
        co_await Wait(kWaitSeconds);
        _isEnabled = true;
        SetX(_posX);
        if (Button* touch = _touchButton.get()) touch->gameObject()->SetActive(true);
        while (X() > -_posX) {
            // Scaled by the frame time, so the crossing lasts equally long at different frame
            // rates.
            SetX(X() - kSpeed * Time::deltaTime());
            co_await NextFrame();
        }
        // Reached only when a crossing runs to its end, because accepting the gift stops the
        // sequence and logs "true" instead.
        Analytics::LogEvent("adbaloon", "is_show", "false");
    }
}

void AdBalloonController::Update() {
    Camera* cam = _mainCam.get();
    Button* touch = _touchButton.get();
    if (!_isEnabled || !cam || !touch || !_canvasRectTransform) return;
    const Vec3 pixels = cam->WorldToScreenPoint(transform()->position());
    // The pixel position becomes a fraction of the view, then an offset from the canvas centre,
    // where the touch area is anchored. The flight line lies 1.9 above the middle of a view 9.6
    // units high, a fraction of 0.698; on a canvas 1334 high that is 264, and 334 with the lift.
    const float vx = pixels.x / static_cast<float>(std::max(1, cam->pixelWidth()));
    const float vy = pixels.y / static_cast<float>(std::max(1, cam->pixelHeight()));
    const auto canvas = _canvasRectTransform->rect();
    const float cw = canvas.width, ch = canvas.height;
    touch->gameObject()->rectTransform()->SetAnchoredPosition(
        {vx * cw - cw * 0.5f, vy * ch - ch * 0.5f + kTouchLift});
}

void AdBalloonController::OnTouch() {
    PopupUIController* popup = PopupUIController::_instance;
    if (!popup) return;
    // The balloon flies on while the player decides.
    Ref<AdBalloonController> self = this;
    popup->SetOnPopupUI(
        PanelKit::Localized(TextKeys::Pop_Gift_Title),
        PanelKit::Localized(TextKeys::Pop_Gift_Gift02), PanelKit::Localized(TextKeys::Button_Yes),
        PanelKit::Localized(TextKeys::Button_No),
        [self] {
            if (self) self->AdFinishCallback();
        },
        nullptr);
}

void AdBalloonController::AdFinishCallback() {
    Analytics::LogEvent("adbaloon", "is_show", "true");
    // The balloon may have finished its crossing while the pop-up was open. Restarting gives a
    // full new wait from the moment of acceptance in either case.
    StopSequence(kCycle);
    StartSequence(kCycle, MoveAdballoon());
    RewardItem();
    if (GameManager* manager = GameManager::GetSharedInstance())
        manager->ProgressMission(Enums::MissionType::Adballoon, 0, 0);
}

// Walks the table, taking each line's weight off the pick until it falls inside one. A pick of 23
// becomes 13, then 3, which is below 5, so the third line gives four Undo. The last line is the
// fallback for a pick beyond the total.
tg::RewardItem AdBalloonController::DrawReward() {
    int pick = Random::Range(0, TableEntries());
    for (const RewardEntry& e : kRewardTable) {
        if (pick < e.entries) return {e.item, e.count};
        pick -= e.entries;
    }
    return {kRewardTable.back().item, kRewardTable.back().count};
}

void AdBalloonController::RewardItem() {
    if (!GameData::_playerStat) {
        Debug::LogWarning("AdBalloonController: no player record to give the gift to");
        return;
    }
    // The type needs its namespace here, because inside the class the plain name means this
    // method.
    const tg::RewardItem reward = DrawReward();
    // A reference into the player record, so the addition changes the record itself and the HUD is
    // handed the new total. The save comes after the change so that it includes it.
    std::int32_t& stock = ItemCountOf(*GameData::_playerStat, reward._itemType);
    stock += reward._count;
    if (PlaySceneUIController* hud = PlaySceneUIController::_instance)
        hud->SetItemCount(reward._itemType, stock);
    GameData::SaveData(false);
    if (ItemCountUIController* received = ItemCountUIController::_instance)
        received->SetOnUI({reward});
}

void AdBalloonController::DisableAdballoon() {
    // Stopped before parking, or the cycle could move the balloon back into view.
    StopSequence(kCycle);
    Park();
    gameObject()->SetActive(false);
}

void AdBalloonController::EnableAdballoon() {
    gameObject()->SetActive(true);
    // Stopping first makes a repeated call restart the wait instead of adding a second cycle to
    // the same balloon.
    StopSequence(kCycle);
    StartSequence(kCycle, MoveAdballoon());
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

// The rig floats far above the play world, where no other camera looks; its camera sees the
// flight line from straight in front, 4.8 units above and below its axis at the line, so a
// flight of the computed half-width starts and ends just outside the view.
const Vec3 kRigPosition{0, 3000, 0};
constexpr float kCameraFieldOfView = 30.0f;
// Matches kHalfWidthPerAspect: for a camera with the screen's aspect, a wider screen widens the
// view and the flight equally. At the reference shape the view's half-width is about 2.7 against a
// flight of 3.3, which leaves 0.6 for the balloon to be out of sight.
constexpr float kHalfHeightAtLine = 4.8f;
// The line lies this far above the middle of the view: between the HUD's top and the board.
constexpr float kLineAboveMiddle = 1.9f;
constexpr Vec2 kTouchSize{170, 200};

}  // namespace

AdBalloonController* AdBalloonController::Create(Canvas* canvas, GameObject* model) {
    GameObject* rig = GameObject::Create("AdBalloonRig");
    // The rig's x has to stay 0, because the flight sets world x while the view is centred on the
    // rig.
    rig->transform()->SetPosition(kRigPosition);
    const int uiLayer = LayerMask::NameToLayer("UI");

    GameObject* cameraObject = GameObject::Create("AdBalloonCamera", rig->transform());
    // Half the view's height over the tangent of half its angle: 4.8 / tan(15 degrees) is about
    // 17.9. The clip planes then keep 3 units on either side of the flight line.
    const float distance = kHalfHeightAtLine / std::tan(glm::radians(kCameraFieldOfView * 0.5f));
    cameraObject->transform()->SetLocalPosition(Vec3(0, -kLineAboveMiddle, -distance));
    auto* cam = cameraObject->AddComponent<Camera>();
    cam->SetFieldOfView(kCameraFieldOfView);
    cam->SetClipPlanes(distance - 3.0f, distance + 3.0f);
    cam->SetCullingMask(LayerMask::Bit(uiLayer));
    // Over the board, under the interface.
    cam->SetClearFlags(CameraClearFlags::Depth);
    cam->SetDepth(5.0f);

    using namespace UiKit;
    GameObject* touch = GameObject::CreateUI("AdBalloonTouch", canvas->transform());
    Place(touch, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kTouchSize);
    auto* area = touch->AddComponent<Image>();
    // Fully transparent, so it gives the button an area to touch without drawing anything.
    area->SetColor({1, 1, 1, 0});
    auto* button = touch->AddComponent<Button>();

    model->SetActive(false);  // wakes with its parts set
    model->transform()->SetParent(rig->transform(), false);
    model->transform()->SetLocalPosition(Vec3(kParkX, 0, 0));
    // Applied to the children too, since the rig's camera draws this layer alone.
    model->SetLayer(uiLayer, true);
    auto* balloon = model->AddComponent<AdBalloonController>();
    balloon->_uiCanvas = canvas;
    balloon->_touchButton = button;
    balloon->_mainCam = cam;
    model->SetActive(true);
    return balloon;
}

}  // namespace tg
