/*
 * Turns the primary pointer's state into press, drag, release and click calls on interface
 * objects. Process drives one frame through PressStart, Move and Release, which share a single
 * State holding the event data of the current or last press. RaycastTop and RaycastAll both rely
 * on Hits, which lists one layer's targets in drawing order, so its results are read from the
 * back. Handlers receive that shared event data by reference, so the moment a field is set or
 * cleared decides what they see.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/ForEachComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace tg {
namespace {

struct State {
    PointerEventData data;
    bool pressing = false;
    // Stays at the press point until the drag starts, if something handles drags.
    Vec2 lastPosition{0, 0};
};

State& S() {
    static State s;
    return s;
}

// Sends an event to the handler on `go` itself; false when it has none.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go) return false;
    H* h = EventSystem::HandlerOn<H>(go);
    if (!h) return false;
    fn(*h);
    return true;
}

// Sends an event to the nearest handler up from `target`; returns the object that took it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* target, F&& fn) {
    GameObject* go = EventSystem::GetEventHandler<H>(target);
    if (go) Execute<H>(go, fn);
    return go;
}

// Appends the hit objects of one layer, last drawn at the end; `out` is not cleared here.
void Hits(Canvas* layer, const Vec2& pixels, std::vector<GameObject*>& out) {
    const Vec2 unitPoint = pixels / RectTransform::CanvasScale();
    CanvasWalker::Walk(layer, [&](const UiNode& node) {
        if (!node.blocksRaycasts) return false;  // nothing below it is hit either
        if (node.clip && !node.clip->Contains(unitPoint)) return false;
        // An object without a rectangle can't be hit itself, but its children still can.
        if (!node.rect) return true;
        bool hit = false;
        ForEachComponent<Graphic>(node.object, [&](Graphic* g) {
            // `hit` keeps an object with several graphics from being listed twice.
            if (hit || !g->enabled() || !g->raycastTarget()) return;
            const glm::mat3& m = node.toCanvas;
            // Something scaled to nothing has no inverse matrix, so it can't be hit.
            if (std::abs(glm::determinant(m)) < 1e-12f) return;
            Vec2 local = Vec2(glm::inverse(m) * Vec3(unitPoint, 1));
            hit = g->HitTest(local, node);
        });
        if (hit) out.push_back(node.object);
        return true;
    });
}

void PressStart(const Vec2& pos) {
    State& s = S();
    PointerEventData& d = s.data;
    d = PointerEventData{};
    d.position = d.pressPosition = pos;
    d.eligibleForClick = true;
    GameObject* hit = EventSystem::RaycastTop(pos);
    d.pointerCurrentRaycast = hit;
    d.rawPointerPress = hit;
    GameObject* owner = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no press handler up the hierarchy, a click handler can still own the press, which
    // Release needs to send the click.
    if (!owner) owner = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = owner;
    GameObject* drag = EventSystem::GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    // Set after the handlers, so pressedObject() is still null inside OnPointerDown.
    s.pressing = true;
    s.lastPosition = pos;
}

void Move(const Vec2& pos) {
    State& s = S();
    PointerEventData& d = s.data;
    d.delta = pos - s.lastPosition;
    d.position = pos;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) {
        s.lastPosition = pos;
        return;
    }
    if (!d.dragging) {
        float travelled = glm::length(pos - d.pressPosition);
        // Returns with lastPosition unchanged. Pressed at (100, 100), a move to (106, 100) stays a
        // press; going on to (112, 100) starts the drag with a delta of (12, 0).
        if (d.useDragThreshold && travelled < EventSystem::kDragThreshold) return;
        if (travelled <= 0) return;
        d.delta = pos - d.pressPosition;
        d.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A drag handled elsewhere (a scroll view under a button) ends the press: no click.
        GameObject* press = d.pointerPress.get();
        if (press && press != d.pointerDrag.get()) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    // Runs in the frame the drag begins too, so OnBeginDrag is followed at once by OnDrag with the
    // same delta.
    if (d.delta != Vec2(0))
        if (GameObject* go = d.pointerDrag.get())
            Execute<IDragHandler>(go, [&](IDragHandler& h) { h.OnDrag(d); });
    s.lastPosition = pos;
}

void Release(const Vec2& pos) {
    State& s = S();
    PointerEventData& d = s.data;
    d.position = pos;
    GameObject* hit = EventSystem::RaycastTop(pos);
    d.pointerCurrentRaycast = hit;
    if (GameObject* press = d.pointerPress.get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // A click needs the release over the same object that took the press.
        GameObject* clickOwner = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
        // Both ends are compared by handler, not by the graphic hit: pressing a button's label and
        // releasing on its icon still clicks. An owner that has only a press handler gets no
        // click. One that handles its own drag stays eligible after dragging.
        if (d.eligibleForClick && clickOwner == press)
            Execute<IPointerClickHandler>(press,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared only after up, click and end-drag have gone out, so those handlers still see the
    // press. Positions and the raw target remain readable through pointer().
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    s.pressing = false;
}

}  // namespace

void EventSystem::Process() {
    State& s = S();
    Vec3 p3 = Input::mousePosition();
    Vec2 pos{p3.x, p3.y};
    if (Input::GetMouseButtonDown(0)) {
        if (s.pressing) Release(s.lastPosition);  // a lost release: end the old press first
        PressStart(pos);
    }
    // Down, move and up are checked in this order, so a press and release within one frame still
    // give a full click.
    if (s.pressing && pos != s.lastPosition) Move(pos);
    // The button simply not being held also ends the press, in case its up event was missed.
    if (s.pressing && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) Release(pos);
    FocusNavigation::Process();
}

// Drops the press without sending up or end-drag to its handlers.
void EventSystem::Reset() {
    S() = State{};
    // The screens' primaries and arrow claims stay: they go with their own objects.
    FocusNavigation::SetFocus(nullptr);
}

std::vector<GameObject*> EventSystem::RaycastAll(const Vec2& pixels) {
    std::vector<GameObject*> all;
    const auto& layers = Canvas::Layers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        std::vector<GameObject*> hits;
        Hits(*it, pixels, hits);
        // Layers and hits are both reversed: A then B drawn in the bottom layer and C in the top
        // one give C, B, A.
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

GameObject* EventSystem::RaycastTop(const Vec2& pixels) {
    static std::vector<GameObject*> hits;  // reused: ray casts run every frame the pointer moves
    const auto& layers = Canvas::Layers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        hits.clear();
        Hits(*it, pixels, hits);
        // The first layer with a hit decides; those below are not walked.
        if (!hits.empty()) return hits.back();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() {
    Vec3 p = Input::mousePosition();
    return RaycastTop({p.x, p.y}) != nullptr;
}

const PointerEventData& EventSystem::pointer() {
    return S().data;
}

GameObject* EventSystem::pressedObject() {
    return S().pressing ? S().data.pointerPress.get() : nullptr;
}

}  // namespace tg
