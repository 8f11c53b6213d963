#pragma once
// FlashUIController: the white camera-shutter flash played when the player shares the
// finished board. A full-screen white image jumps to full strength, holds for a moment and
// fades out over half a second; hidden, it waits outside the canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"

namespace tg {

class Image;

class FlashUIController : public Component {
public:
    static constexpr const char* kFlashSequence = "FlashSequence";
    // Seconds at full strength, and of the fade.
    static constexpr float kHoldSeconds = 0.05f;
    static constexpr float kFadeSeconds = 0.5f;
    static inline const Vec3 kHiddenPosition{5000, 0, 0};

    // The live flash of the play scene.
    static inline FlashUIController* _instance = nullptr;

    // The white image on the flash's own object, taken when it is created.
    Image* _flashImage = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Plays the flash.
    void SetOnUI();
    // Hides it.
    void CloseUI();

    // Builds the flash over the whole of `canvas`. Give it the topmost canvas of the scene, so
    // that it covers the result panel the share button lies on.
    static FlashUIController* Create(Transform* canvas);

private:
    Sequence FlashSequence();
    void Park(const Vec3& position);
};

}  // namespace tg
