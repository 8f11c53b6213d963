// A game played with a game controller or a finger, through SdlInput as the window feeds it:
// the shoulders use the items that act at once (never under a panel), B pauses, the stick and
// a finger drag swipe once each.
#include <gtest/gtest.h>

#include <SDL.h>

#include "HudFixture.h"
#include "app/UiKit.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlInput.h"
#include "engine/ui/Button.h"
#include "ui/play/InGamePauseUIController.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;
using test::Tiers;

// Tier-1 and tier-3 blocks on an inner diagonal: every swipe moves them, the broom takes one.
Tiers Board() {
    Tiers t(16, 0);
    t[5] = 1;
    t[10] = 3;
    return t;
}

class HudDevicesTest : public test::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        StoreGame(Board());
        Record()._countryFoundTier[0] = 5;
        StartScene();
        pause = InGamePauseUIController::Create(UiKit::MakeCanvas("PauseUI", 20)->transform());
        Frames(1);  // the panel hides itself
        const int w = Screen::width(), h = Screen::height();
        input.SetSurface(w, h, w, h);
    }
    void Send(SDL_Event e) {
        input.Handle(e);
        input.FinishEvents();
        Frames(1);
    }
    void Pad(Uint8 button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = button;
        Send(e);
        e.type = SDL_CONTROLLERBUTTONUP;
        Send(e);
    }
    void Stick(float x, float y) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = static_cast<Sint16>(x * 32767);
        input.Handle(e);
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        e.caxis.value = static_cast<Sint16>(y * 32767);
        Send(e);
    }
    // A finger event at screen pixels (origin bottom left), followed by SDL's mouse twin.
    void Finger(Uint32 type, Vec2 p) {
        const float w = static_cast<float>(Screen::width()),
                    h = static_cast<float>(Screen::height());
        SDL_Event f{};
        f.type = type;
        f.tfinger.fingerId = 3;
        f.tfinger.x = p.x / w;
        f.tfinger.y = 1 - p.y / h;
        input.Handle(f);
        SDL_Event twin{};
        twin.type = type == SDL_FINGERMOTION ? SDL_MOUSEMOTION
                    : type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN
                                             : SDL_MOUSEBUTTONUP;
        if (type == SDL_FINGERMOTION) {
            twin.motion.which = SDL_TOUCH_MOUSEID;
        } else {
            twin.button.which = SDL_TOUCH_MOUSEID;
            twin.button.button = SDL_BUTTON_LEFT;
        }
        Send(twin);
    }
    int Snapshots() const { return board->GetPrevStateCount(); }
    // Long enough for any swipe or item to finish.
    void Settle() { RunFor(0.7); }
    bool PauseOpen() const { return pause->gameObject()->activeSelf(); }

    SdlInput input;
    InGamePauseUIController* pause = nullptr;
};

TEST_F(HudDevicesTest, TheDpadAndTheStickSwipeOncePerPress) {
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Settle();
    EXPECT_EQ(Snapshots(), 2);
    // Held over many frames and wobbling near the rim, the stick is one push.
    Stick(0, -0.9f);
    for (int k = 0; k < 40; ++k) Stick(0.1f * static_cast<float>(k % 3), -0.7f);
    Stick(0, 0);
    Settle();
    EXPECT_EQ(Snapshots(), 3);
}

TEST_F(HudDevicesTest, TheShouldersUndoAndSweepLikeTheirButtonsButNeverUnderAPanel) {
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Settle();
    ASSERT_EQ(Snapshots(), 2);
    const Tiers afterSwipe = Read();
    const int undos = GameData::_playerStat->_undoItemCount;
    Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Settle();
    EXPECT_EQ(Snapshots(), 1) << "the left shoulder undoes";
    EXPECT_EQ(GameData::_playerStat->_undoItemCount, undos - 1);
    EXPECT_NE(Read(), afterSwipe);

    Pad(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(PauseOpen()) << "B is the back key";
    const Tiers paused = Read();
    Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Settle();
    EXPECT_EQ(Read(), paused) << "an item was used under the pause panel";
    Pad(SDL_CONTROLLER_BUTTON_B);
    RunFor(0.5);
    ASSERT_FALSE(PauseOpen());

    Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    Settle();
    int low = 0;
    for (int tier : Read()) low += (tier == 1 || tier == 2) ? 1 : 0;
    EXPECT_EQ(low, 0) << "the right shoulder sweeps tiers 1 and 2";
}

TEST_F(HudDevicesTest, AFingerDragSwipesOnceAndItsMouseTwinsAddNothing) {
    const Vec2 centre(static_cast<float>(Screen::width()) / 2,
                      static_cast<float>(Screen::height()) / 2);
    Finger(SDL_FINGERDOWN, centre);
    for (int k = 1; k <= 8; ++k)
        Finger(SDL_FINGERMOTION,
               centre + Vec2(25.0f * static_cast<float>(k), 25.0f * static_cast<float>(k)));
    Finger(SDL_FINGERUP, centre + Vec2(200, 200));
    Settle();
    EXPECT_EQ(Snapshots(), 2);
}

}  // namespace
}  // namespace tg
