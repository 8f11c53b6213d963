/*
 * Tests the back-key service as a stack of handlers, driven by simulated Escape presses. A press
 * calls the handler registered last and takes it off, but the bottom one stays and answers again.
 * The fixture makes two Handler objects, main and popup, whose counters show who was called, and
 * each test registers them bottom first.
 */
#include <gtest/gtest.h>

#include "app/AndroidBackButtonManager.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

class Handler : public Component {
public:
    int backs = 0, others = 0;
    void Back() { ++backs; }
    void Other() { ++others; }
    // Swallows the back key while open: registers itself again.
    void Swallow() {
        // The press takes the top handler off, so registering again from inside the call puts this
        // one back on top for the next press.
        ++backs;
        AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
            BoundAction::Bind<&Handler::Swallow>(this));
    }
};

class BackKeyTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        back = AndroidBackButtonManager::GetSharedInstance();
        main = GameObject::Create("Main")->AddComponent<Handler>();
        popup = GameObject::Create("Popup")->AddComponent<Handler>();
    }
    // One frame with the key down and one with it up, so that two calls in a row count as two
    // presses.
    void PressBack() {
        Input::FeedKey(KeyCode::Escape, true);
        Frames(1);
        Input::FeedKey(KeyCode::Escape, false);
        Frames(1);
    }
    AndroidBackButtonManager* back = nullptr;
    Handler* main = nullptr;
    Handler* popup = nullptr;
};

TEST_F(BackKeyTest, NothingHappensWithoutHandlers) {
    PressBack();
    EXPECT_TRUE(back->handlers().empty());
}

// A lone handler is not used up: after two presses it has been called twice and the list still
// holds it.
TEST_F(BackKeyTest, TheBottomHandlerAnswersEveryTime) {
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Back>(main));
    PressBack();
    PressBack();
    EXPECT_EQ(main->backs, 2);
    EXPECT_EQ(back->handlers().size(), 1u);
}

// The first press goes to popup alone and removes it, so the second falls through to main.
TEST_F(BackKeyTest, TopHandlerIsCalledAndRemovedOnce) {
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Back>(main));
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Back>(popup));
    PressBack();
    EXPECT_EQ(popup->backs, 1);
    EXPECT_EQ(main->backs, 0);
    PressBack();
    EXPECT_EQ(popup->backs, 1);
    EXPECT_EQ(main->backs, 1);
}

// Five frames with the key down give one call: the service reacts to the press, not to the held
// state.
TEST_F(BackKeyTest, HoldingTheKeyCountsOnce) {
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Back>(main));
    Input::FeedKey(KeyCode::Escape, true);
    Frames(5);
    EXPECT_EQ(main->backs, 1);
}

// Of the three entries, neither near miss removes anything. The exact match takes out just one of
// the two equal popup entries, leaving two with main still at the bottom.
TEST_F(BackKeyTest, RemovalGoesByObjectAndOperation) {
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Back>(main));
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Back>(popup));
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Back>(popup));      // duplicates allowed
    back->RemoveBackButtonEvent(BoundAction::Bind<&Handler::Other>(popup));  // other operation
    auto* stranger = GameObject::Create("Stranger")->AddComponent<Handler>();
    back->RemoveBackButtonEvent(BoundAction::Bind<&Handler::Back>(stranger));  // other object
    EXPECT_EQ(back->handlers().size(), 3u);
    back->RemoveBackButtonEvent(BoundAction::Bind<&Handler::Back>(popup));
    EXPECT_EQ(back->handlers().size(), 2u);
    EXPECT_TRUE(back->handlers()[0] == BoundAction::Bind<&Handler::Back>(main));
    back->ClearBackButtonEvent();
    EXPECT_TRUE(back->handlers().empty());
}

// Both presses reach popup, because it is back on top before the second one, and main never hears
// the key.
TEST_F(BackKeyTest, ASwallowingPanelKeepsTheKey) {
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Back>(main));
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Swallow>(popup));
    PressBack();
    PressBack();
    EXPECT_EQ(popup->backs, 2);
    EXPECT_EQ(main->backs, 0);
}

// The pointer taken in SetUp must still be the shared one after the scene change. The frame after
// adding the copy gives it time to remove itself.
TEST_F(BackKeyTest, ServiceOutlivesSceneChangesAndStaysSingle) {
    SceneManager::Register("Other", [] {});
    SceneManager::LoadSceneAsync("Other");
    Frames(1);
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance(), back);
    // A second copy made by hand removes itself.
    GameObject::Create("Copy")->AddComponent<AndroidBackButtonManager>();
    Frames(1);
    EXPECT_EQ(AndroidBackButtonManager::_sharedInstance, back);
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
}

// A dead object's entry keeps its place in the list and uses up one press, so main answers only
// the second.
TEST_F(BackKeyTest, AHandlerOfADestroyedObjectDoesNothing) {
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Back>(main));
    back->SetBackButtonEvent(BoundAction::Bind<&Handler::Back>(popup));
    Destroy(popup->gameObject());
    Frames(1);
    PressBack();  // the popup's handler is taken and does nothing; ASan checks no use after free
    EXPECT_EQ(main->backs, 0);
    PressBack();
    EXPECT_EQ(main->backs, 1);
}

}  // namespace
}  // namespace tg
