#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace tg {
namespace {

class EventRoutingTest : public test::UiFixture {};

TEST_F(EventRoutingTest, TopMostTargetTakesTheClick) {
    int below = 0, above = 0;
    MakeButton("Below", 100, 100, 200, 200, &below);
    MakeButton("Above", 150, 150, 200, 200, &above);  // later sibling: drawn on top
    Tap(200, 200);                                    // where both overlap
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap(120, 120);  // only the lower one
    EXPECT_EQ(below, 1);

    // A canvas with a higher sorting order is above, whatever the creation order.
    GameObject* top = GameObject::CreateUI("TopCanvas");
    top->AddComponent<Canvas>()->SetSortingOrder(5);
    int onTop = 0;
    MakeButton("OnTop", 100, 100, 100, 100, &onTop, top);
    canvas->SetSortingOrder(10);
    Tap(120, 120);
    EXPECT_EQ(onTop, 0);
    EXPECT_EQ(below, 2);
    canvas->SetSortingOrder(0);
    Tap(120, 120);
    EXPECT_EQ(onTop, 1);
}

TEST_F(EventRoutingTest, OpenPanelTakesThePointer) {
    int clicks = 0;
    MakeButton("Button", 100, 100, 200, 100, &clicks);
    GameObject* panel = Box("Panel", 0, 0, 750, 1334);
    Image* background = panel->AddComponent<Image>();
    background->SetColor({0, 0, 0, 0});  // invisible, still in the way
    Tap(200, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::RaycastTop({200, 150}), panel);

    // A background that is no raycast target lets the pointer through.
    background->SetRaycastTarget(false);
    Tap(200, 150);
    EXPECT_EQ(clicks, 1);

    // A closed panel takes nothing.
    background->SetRaycastTarget(true);
    panel->SetActive(false);
    Tap(200, 150);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventRoutingTest, CanvasGroupDecidesForItsSubtree) {
    int under = 0, inGroup = 0;
    MakeButton("Under", 100, 100, 300, 300, &under);
    GameObject* group = Box("Group", 100, 100, 300, 300);
    auto* cg = group->AddComponent<CanvasGroup>();
    Button* b = MakeButton("Inside", 0, 0, 300, 300, &inGroup, group);

    cg->SetBlocksRaycasts(false);  // the group and all in it are not hit
    Tap(200, 200);
    EXPECT_EQ(inGroup, 0);
    EXPECT_EQ(under, 1);

    cg->SetBlocksRaycasts(true);
    cg->SetInteractable(false);  // hit, but its buttons do nothing
    Tap(200, 200);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(inGroup, 0);
    EXPECT_EQ(under, 1);

    cg->SetInteractable(true);
    Tap(200, 200);
    EXPECT_EQ(inGroup, 1);
}

TEST_F(EventRoutingTest, NonInteractableButtonIgnoresClicksAndStillBlocks) {
    int under = 0, off = 0;
    MakeButton("Under", 100, 100, 200, 200, &under);
    Button* b = MakeButton("Off", 100, 100, 200, 200, &off);
    b->SetInteractable(false);
    Tap(150, 150);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(under, 0);
    RunFor(0.2);  // the disabled look fades in
    EXPECT_EQ(b->targetGraphic()->tint(), b->colors().disabledColor);
    b->SetInteractable(true);
    Tap(150, 150);
    EXPECT_EQ(off, 1);
}

TEST_F(EventRoutingTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    int a = 0, b = 0;
    Button* ba = MakeButton("A", 100, 100, 100, 100, &a);
    MakeButton("B", 300, 100, 100, 100, &b);

    Down(150, 150);
    EXPECT_TRUE(ba->IsPressed());
    EXPECT_EQ(ba->targetGraphic()->tint(), ba->colors().pressedColor);  // pressed look at once
    MoveTo(350, 150);
    Up(350, 150);  // released over B
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(ba->IsPressed());

    Down(350, 150);  // pressed on B, released on empty canvas
    Up(600, 600);
    EXPECT_EQ(b, 0);

    Down(150, 150);  // out and back in again still clicks
    MoveTo(600, 600);
    MoveTo(160, 160);
    Up(160, 160);
    EXPECT_EQ(a, 1);

    // The tint fades back to normal.
    RunFor(0.2);
    EXPECT_EQ(ba->targetGraphic()->tint(), ba->colors().normalColor);
}

TEST_F(EventRoutingTest, ChildGraphicsPassTheirHitsToTheButton) {
    int clicks = 0;
    Button* b = MakeButton("Button", 100, 100, 300, 100, &clicks);
    GameObject* label = Box("Label", 0, 0, 300, 100, b->gameObject());
    label->AddComponent<Text>()->SetText("Play");
    Tap(250, 150);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::RaycastTop({250, 150}), label);
}

TEST_F(EventRoutingTest, RectMaskHidesWhatLiesOutsideIt) {
    int clicks = 0;
    GameObject* viewport = Box("Viewport", 100, 100, 200, 200);
    viewport->AddComponent<RectMask2D>();
    MakeButton("Straddling", 150, 0, 200, 100, &clicks, viewport);  // x 250..450, mask ends at 300
    Tap(400, 150);                                                  // the part outside the mask
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    Tap(280, 150);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, PointerOverUiMeansOverARaycastTarget) {
    MakeButton("Button", 100, 100, 100, 100, nullptr);
    Input::FeedPointerMove({150, 150});
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Input::FeedPointerMove({500, 900});
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    canvasObject->SetActive(false);
    Input::FeedPointerMove({150, 150});
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

// Destroys its own object when clicked, as a pop-up's close button may.
int g_selfDestroyClicks = 0;
class SelfDestroyingHandler : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override {
        ++g_selfDestroyClicks;
        Destroy(gameObject());
    }
};

TEST_F(EventRoutingTest, ObjectsGoingAwayMidPressAreForgotten) {
    int clicks = 0;
    Button* b = MakeButton("Button", 100, 100, 100, 100, &clicks);
    Down(150, 150);
    Destroy(b->gameObject());
    Frames(1);
    Up(150, 150);  // the pressed object is gone: nothing to click, nothing crashes
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::pressedObject(), nullptr);

    GameObject* go = Box("Closer", 100, 100, 100, 100);
    go->AddComponent<Image>();
    go->AddComponent<SelfDestroyingHandler>();
    g_selfDestroyClicks = 0;
    Down(150, 150);
    Up(150, 150);
    EXPECT_EQ(g_selfDestroyClicks, 1);
    EXPECT_EQ(GameObject::Find("Closer", true), nullptr);
}

TEST_F(EventRoutingTest, PressAndReleaseInOneFrameIsAClick) {
    int clicks = 0;
    MakeButton("Button", 100, 100, 100, 100, &clicks);
    Input::FeedPointerDown({150, 150});
    Input::FeedPointerUp({150, 150});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tg
