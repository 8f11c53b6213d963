#pragma once
// Selectable: the base of widgets the player presses (Button, Slider). It is interactable or
// not (also through the canvas groups above it), and tints its target graphic for the normal,
// pressed and disabled looks, fading between them on unscaled time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace tg {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // A primary selectable takes the keyboard's focus when its screen opens (FocusNavigation).
    bool isPrimary() const { return _primary; }
    void SetPrimary(bool primary);
    // Pressed from the keyboard or a pad while it has the focus; false when nothing happened.
    virtual bool Submit() { return false; }

    // The graphic that shows the state (the Graphic on the same object by default).
    Graphic* targetGraphic() const { return _target.get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& c) { _colors = c; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    // The tint for the current state.
    Color StateColor() const;
    // Jumps to the state's tint (no fade).
    void SnapTint();

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _primary = false;
    Ref<Graphic> _target;
    ColorBlock _colors;
};

}  // namespace tg
