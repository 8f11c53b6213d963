// The terms screen: the two ticks, the links and the back key that does nothing.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "app/SpriteChangeController.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tg::test {
namespace {

// Drives the terms screen by clicks and back-key presses, then reads its flags, sprites, sounds
// and back handlers. Open() builds the scene in Korean, hooks the completion counter to the screen
// and drops the sounds recorded so far, so the checks count only what the test itself does. Tests
// that loop over cases call TearDown and SetUp by hand, which gives the next Open() a new scene.
class TermUIControllerTest : public ScreensFixture {
protected:
    void Open() {
        Build(SystemLanguage::Korean);
        EXPECT_TRUE(Hidden(terms)) << "hidden by the scene until opened";
        terms->SetOnUI([this] { ++completions; });
        ClearSounds();
    }
    // Binds the action afresh on each call, so the handler counts rely on two actions comparing
    // equal when they have the same method and object.
    BoundAction TermsHandler() const {
        return BoundAction::Bind<&TermUIController::BackButtonEvent>(terms);
    }
    // The box shows the ticked sprite in white, or the empty one in grey.
    static bool Ticked(Image* box) {
        return box->gameObject()->GetComponent<SpriteChangeController>()->_spriteIndex == 1 &&
               box->color() == Color{1, 1, 1, 1};
    }
    static bool Unticked(Image* box) {
        return box->gameObject()->GetComponent<SpriteChangeController>()->_spriteIndex == 0 &&
               box->color() == Color{0.5f, 0.5f, 0.5f, 1};
    }
    int completions = 0;
};

TEST_F(TermUIControllerTest, ScreenClosesAndHandsOverOnlyOnceBothBoxesAreTicked) {
    // P ticks or unticks the privacy box, T the terms box; the screen's state after the last.
    struct Case {
        const char* presses;
        bool privacy, term, open;
    };
    // A second press of the same box takes its tick back: PPPT goes on, off, on and then ticks the
    // terms, so it closes; TTP ends with the privacy box alone and stays open.
    for (const Case& c : {Case{"P", true, false, true}, Case{"PT", true, true, false},
                          Case{"TP", true, true, false}, Case{"PPPT", true, true, false},
                          Case{"PP", false, false, true}, Case{"TTP", true, false, true}}) {
        SCOPED_TRACE(c.presses);
        Open();
        for (char p : std::string(c.presses))
            Click(p == 'P' ? terms->_privacyAgreeButton.get() : terms->_termAgreeButton.get());
        RunFor(0.3);
        EXPECT_EQ(terms->_isPrivacyAgree, c.privacy);
        EXPECT_EQ(terms->_isTermAgree, c.term);
        EXPECT_TRUE(c.privacy ? Ticked(terms->_privacyCheckImage.get())
                              : Unticked(terms->_privacyCheckImage.get()));
        EXPECT_TRUE(c.term ? Ticked(terms->_termCheckImage.get())
                           : Unticked(terms->_termCheckImage.get()));
        EXPECT_EQ(Sounds("UI_button"), static_cast<int>(std::string(c.presses).size()));
        EXPECT_EQ(c.open ? Shown(terms) : Hidden(terms), true);
        EXPECT_EQ(completions, c.open ? 0 : 1);
        EXPECT_EQ(HandlerCount(TermsHandler()), c.open ? 1 : 0);
        // The last SetUp of the loop is matched by the TearDown that gtest runs after the test
        // body.
        TearDown();
        SetUp();
        // The counter belongs to the test object and outlives SetUp; without the reset TP would
        // see 2 after PT.
        completions = 0;
    }
}

TEST_F(TermUIControllerTest, BackKeyDoesNothingWithOrWithoutAScreenBelow) {
    for (bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "the only handler" : "over the main screen");
        Open();
        if (alone) {
            // Leaves the terms handler as the sole one, so a press cannot be absorbed by a handler
            // beneath it.
            back->ClearBackButtonEvent();
            back->SetBackButtonEvent(TermsHandler());
        }
        for (int i = 0; i < 3; ++i) PressBack();
        RunFor(0.3);
        EXPECT_TRUE(Shown(terms));
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(HandlerCount(TermsHandler()), 1);
        EXPECT_EQ(mainScreen->backs, 0);
        EXPECT_EQ(Sounds("UI_button"), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(TermUIControllerTest, LinksOpenTheTwoDocuments) {
    Open();
    Click(terms->_privacyLinkButton.get());
    EXPECT_EQ(UrlOpener::LastOpened(), TermUIController::PrivacyUrl());
    Click(terms->_termLinkButton.get());
    EXPECT_EQ(UrlOpener::LastOpened(), TermUIController::TermsUrl());
    // The std::string makes this a comparison of the text and not of two addresses.
    EXPECT_NE(std::string(TermUIController::PrivacyUrl()), TermUIController::TermsUrl());
    EXPECT_EQ(Sounds("UI_button"), 2);
    EXPECT_FALSE(terms->_isPrivacyAgree || terms->_isTermAgree) << "a link ticks nothing";
}

}  // namespace
}  // namespace tg::test
