/*
 * Turns an image's settings into shapes for the draw list. Populate takes its colour from
 * DrawColor and its rectangle from DrawRect, then takes one of three routes: a fan for a radial
 * fill, a rounded rectangle for a panel, or a plain rectangle, the last two cut by BarFill when
 * filled. HitTest starts from the node's whole rectangle, so neither a partial fill nor kept
 * proportions shrink the area that takes the pointer.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UiDrawList.h"

namespace tg {
namespace {

constexpr float kPi = 3.14159265358979f;

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// Where a ray from the centre at `angle` leaves a rectangle of half size `half`.
Vec2 Boundary(const Vec2& centre, const Vec2& half, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    // The ray meets the upright sides at tx and the level ones at ty, and the nearer is the exit.
    // A ray almost parallel to a pair of sides gets a huge distance instead of a division by zero.
    float tx = std::abs(c) > 1e-6f ? half.x / std::abs(c) : 1e30f;
    float ty = std::abs(s) > 1e-6f ? half.y / std::abs(s) : 1e30f;
    float t = std::min(tx, ty);
    return centre + Vec2(c, s) * t;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* r = rectTransform();
    if (!_sprite || !r) return;
    r->SetSizeWithCurrentAnchors(0, _sprite->size.x);
    r->SetSizeWithCurrentAnchors(1, _sprite->size.y);
}

RectTransform::Rect Image::BarFill(const RectTransform::Rect& r, float amount, FillMethod method,
                                   FillOrigin origin) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    RectTransform::Rect out = r;
    if (method == FillMethod::Horizontal) {
        out.width = r.width * amount;
        // The far edge stays put: x 10, width 200 and amount 0.25 give width 50 at x 160.
        if (origin == 1) out.x = r.xMax() - out.width;
    } else {
        out.height = r.height * amount;
        if (origin == 1) out.y = r.yMax() - out.height;
    }
    return out;
}

std::vector<Vec2> Image::RadialFan(const RectTransform::Rect& r, float amount, FillOrigin origin,
                                   bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<Vec2> pts;
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return pts;
    Vec2 centre = r.center(), half = r.size() * 0.5f;
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    float a0 = starts[std::clamp(origin, 0, 3)];
    float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
    pts.push_back(centre);
    pts.push_back(Boundary(centre, half, a0));
    // The corners passed on the way are vertices of the polygon; the edges between are straight.
    float cornerAngle = std::atan2(half.y, half.x);
    // Start plus sweep can leave the range 0 to 2 pi, so the corners are repeated over several
    // turns and sorted in the direction of travel. On a square, a clockwise quarter from the top
    // runs from pi/2 to 0 and passes only pi/4: centre, top middle, top right corner, right
    // middle.
    std::vector<float> corners;
    for (float c : {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle})
        for (int turn = -2; turn <= 2; ++turn)
            corners.push_back(c + static_cast<float>(turn) * 2 * kPi);
    std::sort(corners.begin(), corners.end());
    if (clockwise) std::reverse(corners.begin(), corners.end());
    for (float c : corners) {
        // The small margin below drops a corner that falls on either end, which is a vertex
        // already.
        float along = (c - a0) * (clockwise ? -1.0f : 1.0f);
        if (along > 1e-5f && along < std::abs(sweep) - 1e-5f)
            pts.push_back(Boundary(centre, half, c));
    }
    pts.push_back(Boundary(centre, half, a0 + sweep));
    return pts;
}

RectTransform::Rect Image::DrawRect(const UiNode& node) const {
    RectTransform::Rect r = node.localRect;
    if (_preserveAspect && _sprite && _sprite->size.x > 0 && _sprite->size.y > 0 && r.width > 0 &&
        r.height > 0) {
        // A 200 by 100 sprite in a 100 by 100 rectangle has aspect 2 against 1, so the height
        // becomes 50 and y moves by 25.
        float aspect = _sprite->size.x / _sprite->size.y;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    return r;
}

void Image::Populate(UiDrawList& list, const UiNode& node) {
    Color c = DrawColor(node);
    // Clear images (the screen-wide swipe areas) still take the pointer, but drawing one would
    // blend every pixel it covers for nothing; a panel's border and shadow fade with it.
    if (c.a <= 0) return;
    RectTransform::Rect r = DrawRect(node);
    RectTransform::Rect uv = _sprite ? _sprite->uv : RectTransform::Rect{0, 0, 1, 1};
    UiTexture* tex = _sprite ? _sprite->texture.get() : nullptr;
    bool filled = _type == Type::Filled;
    if (filled && _fillAmount <= 0) return;

    // This route returns before the panel is looked at, so a panel style has no effect on a radial
    // fill.
    if (filled && _fillMethod == FillMethod::Radial360) {
        std::vector<Vec2> pts = RadialFan(r, _fillAmount, _fillOrigin, _fillClockwise);
        std::vector<Vec2> uvs;
        uvs.reserve(pts.size());
        for (const Vec2& p : pts) uvs.push_back(uv.min() + (p - r.min()) / r.size() * uv.size());
        list.AddFan(pts, uvs, c, tex);
        return;
    }
    std::optional<RectTransform::Rect> cut;
    if (filled) cut = BarFill(r, _fillAmount, _fillMethod, _fillOrigin);

    if (_panel) {
        const PanelStyle& p = *_panel;
        // Limited by the whole panel, not by the cut: radius 24 on a 100 by 30 panel becomes 15.
        float radius = std::min(p.cornerRadius, std::min(r.width, r.height) * 0.5f);
        // The shadow fades with the panel.
        float fade = tint().a * color().a * node.alpha;
        if (p.shadowBlur > 0)
            list.AddShadow(r, radius, p.shadowBlur, p.shadowOffset, Faded(p.shadowColor, fade));
        list.AddRoundedRect(r, radius, p.borderWidth, c, Faded(p.borderColor, fade), tex, uv, cut);
        return;
    }
    if (cut) {
        // A cut bar shows the matching share of the sprite instead of squeezing in all of it.
        RectTransform::Rect cutUv{uv.x + (cut->x - r.x) / r.width * uv.width,
                                  uv.y + (cut->y - r.y) / r.height * uv.height,
                                  cut->width / r.width * uv.width,
                                  cut->height / r.height * uv.height};
        list.AddRect(*cut, cutUv, c, tex);
        return;
    }
    list.AddRect(r, uv, c, tex);
}

bool Image::HitTest(const Vec2& local, const UiNode& node) const {
    if (!node.localRect.Contains(local)) return false;
    if (!_panel) return true;
    const RectTransform::Rect& r = node.localRect;
    float radius = std::min(_panel->cornerRadius, std::min(r.width, r.height) * 0.5f);
    // q measures from the rectangle shrunk by the radius. With radius 20 on 100 by 100, the
    // extreme corner gives (20, 20), length 28.3, a miss; the middle of the right side gives (20,
    // -30), clamped to (20, 0), a hit.
    Vec2 q = glm::abs(local - r.center()) - (r.size() * 0.5f - Vec2(radius));
    return glm::length(glm::max(q, Vec2(0))) <= radius;
}

}  // namespace tg
