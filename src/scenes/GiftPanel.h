#pragma once
// GiftPanel: the gift panel as both scenes build it - the frames of its gifts and the calls
// that let a granted gift reach the screens above the panel's own folder (the items received,
// the world screen's badge, the dead-end panel and the HUD's item counts). Each call finds its
// screen afresh, so a screen the scene does not have is skipped.
namespace tg {

class GiftUIController;
class Transform;

// Builds the gift panel under `canvas` and connects it.
GiftUIController* MakeGiftPanel(Transform* canvas);

}  // namespace tg
