#pragma once
// UiRenderer: draws every canvas over what the 3D renderer drew, into the default framebuffer,
// bottom layer first. Install() joins FramePhase::Render; call it after Renderer::Install()
// so the interface lands on top of the cameras (hooks of a phase run in the order they were
// added). Render() also takes the screenshot the `screenshot` command asked for, once the whole
// frame is drawn. Headless (no GL context) it draws nothing.
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace tg {

class RenderTexture;

class UiRenderer {
public:
    // The focus ring (FocusNavigation): a bright frame that reads on the dark panels and the
    // light sky alike, round at its ends so it suits the round and the wide buttons; canvas units.
    static constexpr float kFocusRingWidth = 6.0f;
    static constexpr Color kFocusRingColor{1.0f, 0.84f, 0.25f, 1.0f};

    // Joins the frame loop (again after App::Shutdown dropped the hooks).
    static void Install();
    static void Uninstall();
    // Draws the canvases now.
    static void Render();
    // Draws the canvases alone into `target` (of the screen's size), cleared to black first:
    // a picture of the interface as it stands, without the 3D view under it.
    static void RenderInto(RenderTexture& target);
    // Builds the draw list of all canvases without drawing (tests look at the geometry).
    static const UiDrawList& BuildDrawList();
    // Draw calls issued by the last Render().
    static int lastDrawCalls();

private:
    // Draws into `target`, or into the window when it is null.
    static void Draw(RenderTexture* target);
};

}  // namespace tg
