/*
 * Drives scroll views and sliders with simulated pointer input and checks where content, values
 * and events end up. Each test builds its widgets through the shared UI fixture, then presses,
 * moves and releases in that order, as a finger would. Scroll tests read the content's anchored x,
 * which rests between 0 on the first page and -1000 on the last; the slider test reads the value
 * and the fill width. Motion can go on after a release, so some tests run extra frames before
 * looking again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

namespace tg {
namespace {

// A horizontal scroll view: a 500 x 200 viewport at (100, 500) with content three pages wide.
class ScrollRectTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = Box("Scroll", 100, 500, 500, 200);
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = Box("Content", 0, 0, 1500, 200, view);
        content = c->rectTransform();
        scroll->SetContent(content);
        // A child of the content, so it covers screen x 150 to 350 and y 550 to 650 at rest and
        // travels with the scroll.
        pageButton = MakeButton("PageButton", 50, 50, 200, 100, &clicks, c);
        scroll->onBeginDrag().AddListener([this](PointerEventData&) { events.push_back("begin"); });
        scroll->onEndDrag().AddListener([this](PointerEventData&) { events.push_back("end"); });
    }
    // Drags from one point to another in steps of a frame each.
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            // Measured from the start each time: 300 units in 6 steps gives 50, 100 and so on, and
            // the last step reaches the target before the release.
            Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            MoveTo(p.x, p.y);
        }
        Up(to.x, to.y);
    }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* pageButton = nullptr;
    int clicks = 0;
    std::vector<std::string> events;
};

TEST_F(ScrollRectTest, DragMovesContentAndReportsBeginAndEnd) {
    // Without inertia the content stays where the finger left it, so the position after the
    // release can be checked exactly.
    scroll->SetInertia(false);
    Down(400, 600);
    MoveTo(350, 600);
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(scroll->dragging());
    MoveTo(200, 640);  // only the horizontal part counts
    EXPECT_NEAR(content->anchoredPosition().x, -200, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
    Up(200, 640);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 200.0 / 1000.0, 1e-3);
}

TEST_F(ScrollRectTest, DragOverAButtonScrollsInsteadOfClicking) {
    Drag({250, 600}, {150, 600}, 5);  // starts on the page's button
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(pageButton->IsPressed());
    EXPECT_EQ(events.size(), 2u);
    // A wobble under the drag threshold is still a tap.
    float x = pageButton->gameObject()->rectTransform()->ScreenBounds().center().x;
    // The drag above carried the button left, so the press uses its current centre, not the 250 it
    // started at.
    Down(x, 600);
    MoveTo(x + 4, 602);
    Up(x + 4, 602);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ScrollRectTest, ElasticEdgeSpringsBackAndFlingsGlide) {
    Drag({200, 600}, {500, 600}, 6);  // pulls the first page right, past the edge
    float pulled = content->anchoredPosition().x;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 300);  // rubber band: less than the finger moved
    // Gives the spring time to settle, so the fling below starts from rest at the first page.
    RunFor(1.0);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.5);

    Drag({500, 600}, {300, 600}, 4);  // a quick fling left
    float released = content->anchoredPosition().x;
    EXPECT_GT(scroll->velocity().x * -1, 0);
    Frames(10);
    EXPECT_LT(content->anchoredPosition().x, released);  // keeps going
    RunFor(5.0);
    EXPECT_EQ(scroll->velocity(), Vec2(0));
    EXPECT_GE(content->anchoredPosition().x, -1000.5f);  // never left out of bounds
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdgeAndNormalizedPositionMovesIt) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag({200, 600}, {500, 600}, 6);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);
    // The content can travel 1500 - 500 = 1000, so 1 maps to -1000 and 0.5 to -500.
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().x, -1000, 1e-3);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().x, -500, 1e-3);
}

class SliderTest : public test::UiFixture {};

TEST_F(SliderTest, PressAndDragSetTheValueAndTheFill) {
    GameObject* go = Box("Slider", 100, 100, 400, 40);
    go->AddComponent<Image>();
    GameObject* area = Box("Fill Area", 0, 0, 400, 40, go);
    GameObject* fill = GameObject::CreateUI("Fill", area->transform());
    fill->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    slider->SetFillRect(fill->rectTransform());
    std::vector<float> seen;
    slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });

    // The track spans x 100 to 500, so (400 - 100) / 400 = 0.75 and the fill is 0.75 * 400 = 300
    // wide. Likewise x 150 gives 50 / 400 = 0.125.
    Down(400, 120);  // three quarters along
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3);
    EXPECT_NEAR(fill->rectTransform()->CanvasBounds().width, 300, 1e-2);
    MoveTo(402, 120);  // follows at once: no drag threshold for a slider
    MoveTo(150, 125);
    EXPECT_NEAR(slider->value(), 0.125f, 1e-3);
    MoveTo(-50, 125);  // past the end
    Up(-50, 125);
    EXPECT_EQ(slider->value(), 0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 0);

    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3);
    slider->SetInteractable(false);
    // On the 0 to 10 range this point stands for 7.5, so a value still at 3 shows the tap was
    // ignored.
    Tap(400, 120);
    EXPECT_EQ(slider->value(), 3);
}

}  // namespace
}  // namespace tg
