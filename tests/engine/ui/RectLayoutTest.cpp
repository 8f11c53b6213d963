/*
 * Checks where rectangles end up, first with RectTransform::Place alone and then with objects on a
 * live canvas. Coordinates start at the bottom left with y up. A size is the span between the
 * anchors plus sizeDelta, and the rectangle is laid around its pivot, which the anchors and the
 * position place. The canvas stays 1334 units high, so on a 750 by 1334 screen units and pixels
 * are equal.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiFixture.h"

namespace tg {
namespace {

using Rect = RectTransform::Rect;

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

// For the top right corner, the anchor (750, 1334) plus (-10, -20) puts the pivot at (740, 1314);
// taking off the full 100 by 50 gives (640, 1264). With margins, the size is 750 - 40 by 1334 -
// 40, centred on (375, 667).
struct PlaceCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // in the parent's space
};

TEST(RectLayoutTest, PlacesByAnchorsPivotAndSize) {
    const Rect parent{0, 0, 750, 1334};
    const PlaceCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {325, 642, 100, 50}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {640, 1264, 100, 50}},
        {"pivot top left at centre",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {100, 50},
         {375, 617, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -40},
         {20, 20, 710, 1294}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}, {0, 1214, 750, 120}},
        {"stretched and shifted", {0, 0}, {1, 1}, {0, 0}, {5, -5}, {-10, 0}, {5, -5, 740, 1334}},
        {"half width column", {.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {375, 0, 375, 1334}},
    };
    for (const auto& c : cases) {
        auto p = RectTransform::Place(parent, c.anchorMin, c.anchorMax, c.pivot, c.position,
                                      c.sizeDelta);
        // p.rect is relative to the pivot and p.pivotPoint is in the parent's space, so their sum
        // is the lower left corner there.
        Rect inParent{p.pivotPoint.x + p.rect.x, p.pivotPoint.y + p.rect.y, p.rect.width,
                      p.rect.height};
        ExpectRect(inParent, c.expected, c.name);
        // The local rectangle is around the pivot.
        EXPECT_NEAR(-p.rect.x / p.rect.width, c.pivot.x, 1e-4) << c.name;
    }
}

class RectTransformTest : public test::UiFixture {};

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParent) {
    GameObject* panel = Box("Panel", 100, 200, 400, 300);
    GameObject* inset = GameObject::CreateUI("Inset", panel->transform());
    inset->rectTransform()->FillParent();
    // Taking 20 off the filled size leaves a margin of 10 on each side.
    inset->rectTransform()->SetSizeDelta({-20, -20});
    GameObject* corner = GameObject::CreateUI("Corner", inset->transform());
    RectTransform* c = corner->rectTransform();
    c->SetAnchors({1, 1}, {1, 1});
    c->SetPivot({1, 1});
    c->SetSizeDelta({30, 40});

    // The inset's top right is at (490, 490), where the corner box has its pivot, so that box
    // starts at (460, 450).
    ExpectRect(inset->rectTransform()->CanvasBounds(), {110, 210, 380, 280}, "inset");
    ExpectRect(c->CanvasBounds(), {460, 450, 30, 40}, "corner");
    panel->rectTransform()->SetAnchoredPosition({0, 0});
    ExpectRect(c->CanvasBounds(), {360, 250, 30, 40}, "corner after the panel moved");
}

TEST_F(RectTransformTest, CanvasScalesWithScreenHeight) {
    GameObject* box = Box("Box", 100, 100, 200, 50);
    Screen::SetSize(1500, 2668);  // twice the reference
    ExpectRect(box->rectTransform()->ScreenBounds(), {200, 200, 400, 100}, "double");
    Screen::SetSize(1920, 1080);  // landscape: the canvas grows wider, not taller
    Rect units = RectTransform::ScreenRectInUnits();
    EXPECT_NEAR(units.height, 1334, 1e-3);
    EXPECT_NEAR(units.width, 1920.0 * 1334.0 / 1080.0, 1e-2);
    // A right-anchored element stays at the right edge.
    RectTransform* r = box->rectTransform();
    r->SetAnchors({1, 0}, {1, 0});
    r->SetPivot({1, 0});
    r->SetAnchoredPosition({0, 0});
    EXPECT_NEAR(r->ScreenBounds().xMax(), 1920, 1e-2);
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivot) {
    GameObject* box = Box("Box", 300, 600, 100, 40);
    RectTransform* r = box->rectTransform();
    // The anchored position places the pivot, so changing the pivot alone would shift the box; the
    // next line sets the position to the old centre.
    r->SetPivot({.5f, .5f});
    r->SetAnchoredPosition({350, 620});  // centre stays at (350, 620)
    r->SetLocalScale({2, 2, 1});
    ExpectRect(r->CanvasBounds(), {250, 580, 200, 80}, "scaled");
    r->SetLocalScale({1, 1, 1});
    r->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(r->CanvasBounds(), {330, 570, 40, 100}, "turned a quarter");
    // Relative to the centre, (302, 602) is (-48, -18). Turned back by 45 degrees it is about
    // (-46.7, 21.2), and 21.2 is past the half height of 20.
    r->SetLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(r->ContainsScreenPoint({350, 620}));
    // The corner of the unturned box lies outside the turned one.
    EXPECT_FALSE(r->ContainsScreenPoint({302, 602}));
    // A scale of zero leaves no area and can't be inverted, so not even the pivot point counts as
    // inside.
    r->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(r->ContainsScreenPoint({350, 620}));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndRootCanvas) {
    GameObject* bar = GameObject::CreateUI("Bar", canvasObject->transform());
    RectTransform* r = bar->rectTransform();
    r->SetAnchors({0.25f, 0}, {0.75f, 0});
    // Axis 0 is the width, axis 1 the height. The anchors already span half of 750, so a width of
    // 500 needs a sizeDelta of 500 - 375 = 125.
    r->SetSizeWithCurrentAnchors(0, 500);
    r->SetSizeWithCurrentAnchors(1, 80);
    EXPECT_NEAR(r->rect().width, 500, 1e-3);
    EXPECT_NEAR(r->rect().height, 80, 1e-3);
    EXPECT_NEAR(r->sizeDelta().x, 500 - 375, 1e-3);
    // The canvas itself covers the screen whatever its object said before.
    ExpectRect(canvasObject->rectTransform()->CanvasBounds(), {0, 0, 750, 1334}, "canvas");
}

}  // namespace
}  // namespace tg
