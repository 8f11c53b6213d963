#pragma once
// CanvasGroup: fades, disables or lets the pointer through a whole subtree of the interface.
// Its alpha multiplies every graphic below it; with interactable off the widgets below ignore
// the pointer; with blocksRaycasts off nothing below is hit by the pointer at all.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace tg {

class CanvasGroup : public Component, public Fadeable {
public:
    float alpha() const { return _alpha; }
    void SetAlphaValue(float a);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    // Starts fresh instead of combining with the groups above.
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

    // Fadeable (Tween::Fade).
    float GetAlpha() const override { return _alpha; }
    void SetAlpha(float a) override { SetAlphaValue(a); }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace tg
