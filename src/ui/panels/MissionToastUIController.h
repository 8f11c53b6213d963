#pragma once
// MissionToastUIController: the banner that slides in when a mission is completed, in either
// scene, shows the mission's title and sends a gift icon flying to the mission button. Each
// completion waits its turn: one is shown for 1.9 s, and the next starts 0.5 s later, as the
// previous banner finishes sliding out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tg {

class ParticleSystem;
class RectTransform;
class TextLocalizationController;
class Transform;

class MissionToastUIController : public Component {
public:
    static constexpr const char* kClearSequence = "ClearAction";
    // Timing of one completion.
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kFlySeconds = 0.4f;
    static constexpr float kBurstSeconds = 0.5f;
    static constexpr float kNextDelay = 0.5f;

    // The live toast of the current scene.
    static inline MissionToastUIController* _instance = nullptr;

    // --- Scene layout ---------------------------------------------------------------------

    // The completed mission's title.
    TextLocalizationController* _missionText = nullptr;
    // The gift icon that flies off, and the burst where it lands.
    GameObject* _giftIconObj = nullptr;
    ParticleSystem* _giftEffect = nullptr;
    // Where the gift icon flies to.
    Transform* _targetTransform = nullptr;

    // --- State ----------------------------------------------------------------------------

    // The banner's own rectangle, taken at start.
    RectTransform* _localRectTransform = nullptr;
    // Completed slots waiting to be shown; the head is the one being shown.
    std::vector<int> _actionList;
    // The gift icon's place at start, and the banner's waiting place off the right edge (taken
    // again at each show and each frame it waits: the window may have changed shape).
    Vec2 _giftIconOriginPos{0, 0};
    Vec2 _originPos{0, 0};
    // True while a completion is being shown.
    bool _isAction = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Keeps the waiting banner off the canvas as the window changes shape.
    void LateUpdate() override;
    // Where the banner waits (off the right edge) and where it goes once shown (off the left).
    Vec2 ParkedPosition() const;
    Vec2 GonePosition() const;

    // Slot `missionIndex` has just been completed: shows it now, or after those before it.
    void PlayOnAction(int missionIndex);
    // Shows slot `missionIndex`'s completion, then the next one queued.
    Sequence ClearAction(int missionIndex);

    // Builds the toast under `canvas`: the banner waits off the right edge near the top, and
    // its gift icon flies to `target` (a fixed point at the top left when null).
    static MissionToastUIController* Create(Transform* canvas, Transform* target);
};

}  // namespace tg
