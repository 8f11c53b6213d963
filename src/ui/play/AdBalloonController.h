#pragma once
// AdBalloonController: the gift balloon of the play scene. It waits out of view for three
// minutes, then drifts across the view above the board at half a unit a second. Touching it
// asks whether to open the gift; yes grants a random bundle of items from a weighted table and
// sends the balloon back to wait. A balloon that crosses untouched waits again.
//
// The balloon flies in world space on a line its own camera sees (its world x is its place on
// the line, x 100 parks it out of view); a touch area on the screen canvas follows it.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "model/Enums.h"
#include "model/RewardItem.h"

namespace tg {

class Button;
class Camera;
class Canvas;
class RectTransform;

class AdBalloonController : public Component {
public:
    // Seconds the balloon waits out of view before each crossing.
    static constexpr float kWaitSeconds = 180.0f;
    // World units a second, leftwards.
    static constexpr float kSpeed = 0.5f;
    // World x of the parking place out of view.
    static constexpr float kParkX = 100.0f;
    // Canvas units the touch area sits above the balloon's projected place.
    static constexpr float kTouchLift = 70.0f;
    // The flight's half-width at the reference shape, and that shape (750 : 1334).
    static constexpr float kBaseHalfWidth = 3.3f;
    static constexpr float kBaseAspect = 0.5622189f;
    // Half-width gained per unit of aspect ratio wider than the reference.
    static constexpr float kHalfWidthPerAspect = 4.8f;

    // One line of the reward table: an item, how many, and how many of the table's equally
    // likely entries it takes.
    struct RewardEntry {
        Enums::ItemType item;
        int count;
        int entries;
    };
    static constexpr std::array<RewardEntry, 9> kRewardTable = {{
        {Enums::ItemType::Undo, 1, 10},
        {Enums::ItemType::Undo, 2, 10},
        {Enums::ItemType::Undo, 4, 5},
        {Enums::ItemType::TierUp, 1, 5},
        {Enums::ItemType::TierUp, 2, 3},
        {Enums::ItemType::Cleaner, 1, 5},
        {Enums::ItemType::Cleaner, 2, 3},
        {Enums::ItemType::ClearLowTier, 1, 5},
        {Enums::ItemType::ClearLowTier, 2, 3},
    }};

    // The live balloon of the play scene.
    static inline AdBalloonController* _instance = nullptr;

    Canvas* _uiCanvas = nullptr;
    Ref<Button> _touchButton;
    RectTransform* _canvasRectTransform = nullptr;
    Ref<Camera> _mainCam;
    float _posX = kBaseHalfWidth;
    bool _isEnabled = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the balloon again; its next crossing comes after the full wait.
    void EnableAdballoon();
    // Parks and hides the balloon and stops its cycle.
    void DisableAdballoon();
    // The cycle: wait parked, cross, and again.
    Sequence MoveAdballoon();
    // The player took the gift: the balloon goes back to wait and the bundle is granted.
    void AdFinishCallback();
    // Draws one bundle and grants it: the record, the HUD, the save and the items received.
    void RewardItem();

    // One draw from the table.
    static tg::RewardItem DrawReward();
    // The flight's half-width on a screen of `width` by `height` pixels.
    static float FlightHalfWidth(int width, int height);

    // Makes the balloon of `model` (moved under a rig of its own, with the camera that sees
    // it) and its touch area on `canvas`, the screen canvas.
    static AdBalloonController* Create(Canvas* canvas, GameObject* model);

private:
    void SetX(float x);
    float X() const;
    void Park();
    void OnTouch();
};

}  // namespace tg
