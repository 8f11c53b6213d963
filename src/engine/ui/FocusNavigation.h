#pragma once
// FocusNavigation: the keyboard's and the game controller's way through the interface. One
// selectable at a time has the focus; Tab and Shift+Tab, and the arrows (the d-pad and the left
// stick arrive as arrows) move it among the reachable selectables in reading order: rows top
// to bottom, each row left to right. Return, Space and the pad's A (which arrives as Return)
// press it. Reachable means interactable, shown, inside the window and the top-most thing at
// its own centre, so an open panel keeps the focus among its own buttons.
//
// A selectable marked primary takes the focus when it becomes reachable (its screen opened),
// and whenever nothing has it. A screen that reads arrows itself (a carousel, the board)
// claims them while it uses them; the focus then moves with Tab and the other arrows only.
// Keys the focus used are taken out of this frame, so a screen's own key handling never acts
// on the same press twice. The ring around the focused selectable shows from the first key
// or pad press and hides at the first pointer input. Runs inside EventSystem::Process.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace tg {

class Selectable;

class FocusNavigation {
public:
    // Arrow axes a screen may claim.
    enum Arrows : unsigned { kNoArrows = 0, kHorizontal = 1, kVertical = 2, kAllArrows = 3 };
    // The axes a screen wants this frame.
    using ArrowClaim = std::function<unsigned()>;

    // One frame of navigation keys (after the pointer's events).
    static void Process();
    // Forgets the focus, the ring, the primaries and the claims.
    static void Reset();

    // The selectable with the focus, or null.
    static Selectable* focused();
    // Gives the focus (null: nobody) without showing the ring.
    static void SetFocus(Selectable* s);
    // Whether the ring is drawn.
    static bool ringShown();
    // The ring's rectangle around the focused selectable in canvas units, and its transform.
    struct Ring {
        glm::mat3 toCanvas{1.0f};
        RectTransform::Rect rect;
    };
    static bool RingGeometry(Ring& out);

    // Selectables of this kind take the focus when their screen opens (Selectable::SetPrimary).
    static void AddPrimary(Selectable* s);
    // While `owner` lives (until ReleaseArrows), `claim` says which arrows its screen reads.
    static void ClaimArrows(const void* owner, ArrowClaim claim);
    static void ReleaseArrows(const void* owner);
    // The arrow axes claimed this frame.
    static unsigned ClaimedArrows();

    // Whether a selectable can take the focus now.
    static bool IsReachable(const Selectable& s);
    // Every reachable selectable, in reading order.
    static std::vector<Selectable*> Candidates();
    // Moves the focus `step` places through the candidates (wrapping) and shows the ring.
    static void Move(int step);
};

}  // namespace tg
