#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ForEachComponent.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace tg {
namespace {

// Canvas units the ring stands off the selectable's edge, so it reads as a frame, not a border.
constexpr float kRingMargin = 8.0f;

struct Primary {
    Ref<Selectable> selectable;
    bool wasReachable = false;
};

struct State {
    Ref<Selectable> focus;
    bool ring = false;
    Vec2 lastPointer{0, 0};
    std::vector<Primary> primaries;
    std::vector<std::pair<const void*, FocusNavigation::ArrowClaim>> claims;
};

State& S() {
    static State s;
    return s;
}

// The selectable's centre in screen pixels, and whether it is drawn and takes the pointer.
bool CentreOf(const Selectable& s, Vec2& centre) {
    const UiNode node = CanvasWalker::NodeOf(s.gameObject());
    if (node.alpha <= 0 || !node.blocksRaycasts || !node.rect) return false;
    centre = Vec2(node.toCanvas * Vec3(node.localRect.center(), 1)) * RectTransform::CanvasScale();
    return true;
}

// Took a key's press for the focus: shows the ring and hides the press from the screens.
bool Take(KeyCode key) {
    if (!Input::GetKeyDown(key)) return false;
    Input::UseKeyDown(key);
    return true;
}

}  // namespace

Selectable* FocusNavigation::focused() {
    return S().focus.get();
}

void FocusNavigation::SetFocus(Selectable* s) {
    S().focus = s;
}

bool FocusNavigation::ringShown() {
    return S().ring && S().focus;
}

bool FocusNavigation::RingGeometry(Ring& out) {
    Selectable* s = S().focus.get();
    if (!S().ring || !s || !IsReachable(*s)) return false;
    const UiNode node = CanvasWalker::NodeOf(s->gameObject());
    out.toCanvas = node.toCanvas;
    // The margin is in canvas units whatever the selectable's own scale.
    const float scale = std::sqrt(std::abs(glm::determinant(glm::mat2(node.toCanvas))));
    const float m = scale > 1e-6f ? kRingMargin / scale : kRingMargin;
    const RectTransform::Rect& r = node.localRect;
    out.rect = {r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m};
    return true;
}

void FocusNavigation::AddPrimary(Selectable* s) {
    auto& list = S().primaries;
    std::erase_if(list, [](const Primary& p) { return !p.selectable; });
    for (const Primary& p : list)
        if (p.selectable == s) return;
    list.push_back({s, false});
}

void FocusNavigation::ClaimArrows(const void* owner, ArrowClaim claim) {
    ReleaseArrows(owner);
    S().claims.emplace_back(owner, std::move(claim));
}

void FocusNavigation::ReleaseArrows(const void* owner) {
    std::erase_if(S().claims, [owner](const auto& c) { return c.first == owner; });
}

unsigned FocusNavigation::ClaimedArrows() {
    unsigned axes = kNoArrows;
    for (const auto& c : S().claims)
        if (c.second) axes |= c.second();
    return axes;
}

bool FocusNavigation::IsReachable(const Selectable& s) {
    if (!s.isActiveAndEnabled() || s.IsDestroyPending() || !s.IsInteractable()) return false;
    Vec2 centre;
    if (!CentreOf(s, centre)) return false;
    // A screen parked outside the window is hidden, whatever it holds.
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::width()) ||
        centre.y > static_cast<float>(Screen::height()))
        return false;
    GameObject* top = EventSystem::RaycastTop(centre);
    return top && EventSystem::GetEventHandler<Selectable>(top) == s.gameObject();
}

std::vector<Selectable*> FocusNavigation::Candidates() {
    struct Spot {
        Selectable* s;
        Vec2 centre;
        float height;
    };
    std::vector<Spot> spots;
    for (Canvas* layer : Canvas::Layers())
        CanvasWalker::Walk(layer, [&](const UiNode& node) {
            if (!node.blocksRaycasts) return false;
            ForEachComponent<Selectable>(node.object, [&](Selectable* s) {
                Vec2 c;
                if (!s->enabled() || !IsReachable(*s) || !CentreOf(*s, c)) return;
                const float h =
                    std::abs(node.localRect.height * glm::length(Vec2(node.toCanvas[1])));
                spots.push_back({s, c, h * RectTransform::CanvasScale()});
            });
            return true;
        });
    // Reading order: top row first; selectables whose centres lie within half the lower one's
    // height of the row's first are one row, read left to right.
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.centre.y > b.centre.y; });
    std::vector<Selectable*> order;
    for (std::size_t i = 0; i < spots.size();) {
        std::size_t j = i + 1;
        while (j < spots.size() &&
               spots[i].centre.y - spots[j].centre.y <
                   0.5f * std::max(1.0f, std::min(spots[i].height, spots[j].height)))
            ++j;
        std::stable_sort(spots.begin() + static_cast<std::ptrdiff_t>(i),
                         spots.begin() + static_cast<std::ptrdiff_t>(j),
                         [](const Spot& a, const Spot& b) { return a.centre.x < b.centre.x; });
        for (std::size_t k = i; k < j; ++k) order.push_back(spots[k].s);
        i = j;
    }
    return order;
}

void FocusNavigation::Move(int step) {
    State& st = S();
    st.ring = true;
    const std::vector<Selectable*> order = Candidates();
    if (order.empty()) {
        st.focus = nullptr;
        return;
    }
    const auto at = std::find(order.begin(), order.end(), st.focus.get());
    const int n = static_cast<int>(order.size());
    int index = 0;
    if (at == order.end())
        index = step > 0 ? 0 : n - 1;
    else
        index = ((static_cast<int>(at - order.begin()) + step) % n + n) % n;
    st.focus = order[static_cast<std::size_t>(index)];
}

void FocusNavigation::Process() {
    State& st = S();
    // The first pointer input hides the ring: the player has the mouse or a finger again.
    const Vec3 p3 = Input::mousePosition();
    const Vec2 pointer{p3.x, p3.y};
    if (Input::GetMouseButtonDown(0) || pointer != st.lastPointer) st.ring = false;
    st.lastPointer = pointer;

    if (Selectable* f = st.focus.get(); f && !IsReachable(*f)) st.focus = nullptr;
    // A primary that became reachable opened its screen; with nothing focused, any reachable one
    // takes the focus.
    std::erase_if(st.primaries, [](const Primary& p) { return !p.selectable; });
    for (Primary& p : st.primaries) {
        Selectable* s = p.selectable.get();
        const bool reachable = s->isPrimary() && IsReachable(*s);
        if (reachable && (!p.wasReachable || !st.focus)) st.focus = s;
        p.wasReachable = reachable;
    }

    const bool shift = Input::GetKey(KeyCode::Shift);
    if (Take(KeyCode::Tab)) {
        // Tab leaves a text field that is being typed in.
        if (InputField* typing = InputField::focused()) typing->DeactivateInputField();
        Move(shift ? -1 : 1);
        return;
    }
    // A text field being typed in keeps every other key.
    if (InputField::focused()) return;
    const unsigned claimed = ClaimedArrows();
    if (!(claimed & kHorizontal)) {
        if (Take(KeyCode::RightArrow)) return Move(1);
        if (Take(KeyCode::LeftArrow)) return Move(-1);
    }
    if (!(claimed & kVertical)) {
        if (Take(KeyCode::DownArrow)) return Move(1);
        if (Take(KeyCode::UpArrow)) return Move(-1);
    }
    Selectable* f = st.focus.get();
    if (!f) return;
    for (KeyCode key : {KeyCode::Return, KeyCode::Space})
        if (Input::GetKeyDown(key)) {
            st.ring = true;
            // When it cannot be pressed after all, the screens keep the key.
            if (f->Submit()) Input::UseKeyDown(key);
            return;
        }
}

void FocusNavigation::Reset() {
    S() = State{};
}

}  // namespace tg
