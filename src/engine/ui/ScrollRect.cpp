/*
 * Moves a content rectangle under a viewport, by dragging, by gliding and by springing back. A
 * press stops the motion, OnBeginDrag records where pointer and content start, and OnDrag places
 * the content relative to those two points. LateUpdate measures the content's speed while a drag
 * lasts and afterwards spends that speed on the glide or the spring. GetBounds supplies view and
 * content in one space, and the edge checks and normalized positions are built on it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace tg {
namespace {

// A critically damped spring towards `target` (angular frequency 2 / smoothTime, the step's
// exponential decay by a cubic fit): it settles in about `smoothTime` seconds without swinging
// and never passes the target. `velocity` carries the motion from one frame to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        velocity = 0;
    }
    return out;
}

// Pulling past the edge moves the content less and less.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it: a pull of 100 units in a 100-unit view gives
    // (1 - 1 / 1.55) * 100, about 35.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    // A viewport object without a RectTransform also falls back to this object's own rectangle.
    if (_viewport)
        if (RectTransform* r = _viewport->rectTransform()) return r;
    return gameObject()->rectTransform();
}

bool ScrollRect::GetBounds(Bounds& view, Bounds& content) const {
    RectTransform* vp = viewport();
    RectTransform* c = this->content();
    if (!vp || !c) return false;
    RectTransform::Rect vr = vp->rect();
    view = {vr.min(), vr.max()};
    glm::mat3 toView = vp->LocalToCanvasMatrix();
    // A matrix flattened by a zero scale has no inverse, so there are no bounds and callers leave
    // the content alone.
    if (std::abs(glm::determinant(toView)) < 1e-12f) return false;
    glm::mat3 inv = glm::inverse(toView);
    Vec2 corners[4];
    c->GetCanvasCorners(corners);
    content.min = Vec2(1e30f);
    content.max = Vec2(-1e30f);
    for (const Vec2& k : corners) {
        // Canvas corners are taken back into the viewport's space; the min and max over all four
        // give an axis-aligned box even when the content is rotated.
        Vec2 p = Vec2(inv * Vec3(k, 1));
        content.min = glm::min(content.min, p);
        content.max = glm::max(content.max, p);
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = view.size()[axis] - content.size()[axis];
        // With a view 100 wide, content 60 wide and pivot 0.5, the 40 spare units are split 20 and
        // 20; with pivot 0 all 40 go on the max side. Either way the box ends up exactly as wide
        // as the view.
        if (excess > 0) {
            float pivot = c->pivot()[axis];
            content.min[axis] -= excess * pivot;
            content.max[axis] += excess * (1 - pivot);
        }
    }
    return true;
}

Vec2 ScrollRect::CalculateOffset(const Vec2& delta) const {
    Vec2 offset{0, 0};
    if (_movement == MovementType::Unrestricted) return offset;
    Bounds view, content;
    if (!GetBounds(view, content)) return offset;
    const bool axes[2] = {_horizontal, _vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float lo = content.min[a] + delta[a], hi = content.max[a] + delta[a];
        // The content box is at least as big as the view, so a gap can open on one side only. For
        // a view 0..100 and content at -150..50, the high side falls short and the offset is 50.
        // The 0.001 slack keeps rounding errors from counting as a gap.
        if (lo > view.min[a] + 0.001f)
            offset[a] = view.min[a] - lo;
        else if (hi < view.max[a] - 0.001f)
            offset[a] = view.max[a] - hi;
    }
    return offset;
}

bool ScrollRect::PointerInViewport(const Vec2& pixels, Vec2& local) const {
    RectTransform* vp = viewport();
    if (!vp) return false;
    glm::mat3 m = vp->LocalToCanvasMatrix();
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    // Screen pixels become canvas units first, then go through the inverse matrix into the
    // viewport's local space.
    local = Vec2(glm::inverse(m) * Vec3(pixels / RectTransform::CanvasScale(), 1));
    return true;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    // An axis that is switched off keeps its present coordinate, so callers may pass a full
    // position. Listeners hear about it only if something really moved.
    if (!_horizontal) position.x = now.x;
    if (!_vertical) position.y = now.y;
    if (position == now) return;
    c->SetAnchoredPosition(position);
    _onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    // Starts from the press position, not the current one, so the content also covers the distance
    // the pointer went before the drag began.
    if (!PointerInViewport(e.pressPosition, _pointerStart)) return;
    _contentStart = content()->anchoredPosition();
    _dragging = true;
    _onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !isActiveAndEnabled() || !content()) return;
    Vec2 local;
    if (!PointerInViewport(e.position, local)) return;
    // Measured from the start of the drag rather than from the last event, so errors don't add up
    // and moving the pointer back undoes a pull past the edge.
    Vec2 position = _contentStart + (local - _pointerStart);
    // Past the edge: elastic content follows with resistance, clamped content stops.
    Vec2 offset = CalculateOffset(position - content()->anchoredPosition());
    // Brings the content exactly to the edge; for elastic movement the block below then lets part
    // of the pull through. Pulled 30 units too far in a 100-unit view, offset is -30, RubberDelta
    // gives about -14, and the content rests about 14 units past the edge.
    position += offset;
    if (_movement == MovementType::Elastic) {
        Bounds view, bounds;
        if (GetBounds(view, bounds)) {
            if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
            if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // Ends only a drag that OnBeginDrag accepted, so begin and end events stay paired here.
    if (!_dragging) return;
    _dragging = false;
    _onEndDrag.Invoke(e);
}

void ScrollRect::OnDisable() {
    // Clears the drag without invoking the end listeners; forgetting the previous position keeps
    // the next enable from measuring speed across the gap.
    _dragging = false;
    _velocity = {0, 0};
    _havePrev = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // A frame without elapsed time would divide by zero in the speed measurement below.
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({0, 0});
    if (!_dragging && (offset != Vec2(0) || _velocity != Vec2(0))) {
        Vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (_movement == MovementType::Elastic && offset[a] != 0) {
                float v = _velocity[a];
                // The offset is the distance back to the edge, so position plus offset is the
                // resting place. It is worked out anew each frame, and the spring goes on from the
                // stored velocity.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], v, _elasticity, dt);
                _velocity[a] = std::abs(v) < 1 ? 0 : v;
            } else if (_inertia) {
                // Raising the rate to dt makes the glide independent of the frame rate: at 0.135,
                // a speed of 1000 falls to 135 after one second, whether in one step or sixty.
                // Below 1 unit a second it stops altogether.
                _velocity[a] *= std::pow(_deceleration, dt);
                if (std::abs(_velocity[a]) < 1) _velocity[a] = 0;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0;
            }
        }
        if (_movement == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && _inertia && _havePrev) {
        Vec2 moved = (c->anchoredPosition() - _prevPosition) / dt;
        // Blends in the latest speed, so one uneven frame doesn't decide the fling. At 60 frames a
        // second the new value weighs about 0.17; from 0.1 seconds a frame upwards it replaces the
        // old one.
        _velocity = glm::mix(_velocity, moved, std::min(1.0f, dt * 10));
    }
    _prevPosition = c->anchoredPosition();
    _havePrev = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds view, content;
    if (!GetBounds(view, content)) return 0;
    float range = content.size().x - view.size().x;
    // With nothing to scroll there is no range to divide by, so the answer is one end or the
    // other.
    if (range <= 0.001f) return view.min.x > content.min.x ? 1.0f : 0.0f;
    return (view.min.x - content.min.x) / range;
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds view, content;
    if (!GetBounds(view, content)) return 0;
    float range = content.size().y - view.size().y;
    if (range <= 0.001f) return view.min.y > content.min.y ? 1.0f : 0.0f;
    return (view.min.y - content.min.y) / range;
}

void ScrollRect::SetNormalized(int axis, float t) {
    Bounds view, content;
    RectTransform* c = this->content();
    if (!c || !GetBounds(view, content)) return;
    float range = content.size()[axis] - view.size()[axis];
    if (range <= 0) return;
    // For a view 0..100 and content 300 wide, the range is 200 and t = 0.5 asks for content.min =
    // -100, which horizontalNormalizedPosition or verticalNormalizedPosition reads back as 0.5.
    float want = view.min[axis] - std::clamp(t, 0.0f, 1.0f) * range;  // content.min for t
    Vec2 p = c->anchoredPosition();
    p[axis] += want - content.min[axis];
    // Normalized positions move the content on their own axis even when dragging is off on it.
    if (p != c->anchoredPosition()) {
        c->SetAnchoredPosition(p);
        _onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
    }
}

}  // namespace tg
