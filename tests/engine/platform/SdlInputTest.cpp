// SDL's input events as the game sees them: a game controller through the keys the screens
// answer to, one arrow per push of the stick, fingers as the pointer without their mouse twins.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// Hands invented SDL events to SdlInput and reads the outcome from the static Input state, so no
// controller or touch screen has to be attached.
class SdlInputTest : public test::EngineFixture {
protected:
    void Button(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        input.Handle(e);
    }
    // `share` is the part of full deflection, from -1 to 1. For example 0.9 becomes 29490 out of
    // 32767.
    void Axis(Uint8 axis, float share) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = static_cast<Sint16>(share * 32767.0f);
        input.Handle(e);
    }
    // The arrows pressed this frame, then the frame's edges forgotten.
    std::string ArrowsDown() {
        // Ends the batch of events before the keys are read. One stick position arrives as two
        // events, x and then y, and the tests expect one answer for the pair.
        input.FinishEvents();
        std::string s;
        // Two arrows pressed at once would give two letters, so a wrong extra press shows up in
        // the compared string.
        const std::pair<KeyCode, char> arrows[] = {{KeyCode::UpArrow, 'U'},
                                                   {KeyCode::DownArrow, 'D'},
                                                   {KeyCode::LeftArrow, 'L'},
                                                   {KeyCode::RightArrow, 'R'}};
        for (auto [key, letter] : arrows)
            if (Input::GetKeyDown(key)) s += letter;
        // Without this a press would be reported again by the next call.
        Input::EndFrame();
        return s;
    }
    // One object takes all events of a test, so what an event leaves behind, such as a stick
    // already pushed, counts for the next one.
    SdlInput input;
};

TEST_F(SdlInputTest, PadButtonsPressTheKeysTheScreensKnowAndReportThemselves) {
    const struct {
        Uint8 button;
        PadButton pad;
        KeyCode key;  // None: the button has no key
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A, KeyCode::Return},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp, KeyCode::UpArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown, KeyCode::DownArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft, KeyCode::LeftArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight, KeyCode::RightArrow},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder, KeyCode::None},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder, KeyCode::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.button))));
        Button(c.button, true);
        EXPECT_TRUE(Input::GetPadButtonDown(c.pad));
        int keysDown = 0;
        // Counts the keys that went down instead of asking only for the expected one, so a button
        // that also presses a second key fails.
        for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
            keysDown += Input::GetKeyDown(static_cast<KeyCode>(k)) ? 1 : 0;
        EXPECT_EQ(keysDown, c.key == KeyCode::None ? 0 : 1);
        if (c.key != KeyCode::None) {
            EXPECT_TRUE(Input::GetKeyDown(c.key));
        }
        // Clears the press edge before the release is sent, so that press and release are seen in
        // separate frames.
        Input::EndFrame();
        Button(c.button, false);
        EXPECT_TRUE(Input::GetPadButtonUp(c.pad));
        if (c.key != KeyCode::None) {
            EXPECT_TRUE(Input::GetKeyUp(c.key));
        }
        Input::EndFrame();
    }
}

TEST_F(SdlInputTest, TheLeftStickPressesOneArrowPerPushBeyondItsDeadZone) {
    using Moves = std::vector<std::pair<float, float>>;  // (x, y), SDL's y growing downwards
    // The cases show that pressing and letting go have different limits. In the wobble, 0.8
    // presses Right. The following 0.4 is too little to press, as the 0.45 case shows, but does
    // not count as letting go either, so 0.9 gives nothing new. Only at 0.1 is the stick free
    // again. On a diagonal the larger share decides: (0.6, 0.7) is Down, and (-0.7, 0.6) is Left.
    const struct {
        const char* what;
        Moves moves;
        std::string arrows;  // pressed, one letter per move (or '.' for none)
    } cases[] = {
        {"a push right and back", {{0.9f, 0}, {0, 0}}, "R."},
        {"within the dead zone", {{0.45f, 0}, {0, 0.4f}, {-0.3f, -0.3f}}, "..."},
        {"a wobble near the edge is one push",
         {{0.8f, 0}, {0.4f, 0}, {0.9f, 0}, {0.1f, 0}},
         "R..."},
        {"let go, pushed again", {{0.8f, 0}, {0.1f, 0}, {0.8f, 0}}, "R.R"},
        {"up and down (y grows down)", {{0, -0.9f}, {0, 0}, {0, 0.9f}}, "U.D"},
        {"a diagonal goes by its longer side", {{0.6f, 0.7f}, {0, 0}, {-0.7f, 0.6f}}, "D.L"},
        {"turning round the rim is still one push", {{0.9f, 0}, {0.6f, 0.6f}, {0, 0.9f}}, "R.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases end with the stick still pushed, such as the diagonal one at (-0.7, 0.6).
        // Resetting the keys is not enough, so the stick is centred by events as well, and the
        // edges this causes are dropped before the first move.
        Input::Reset();
        Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        input.FinishEvents();
        Input::EndFrame();
        std::string seen;
        for (auto [x, y] : c.moves) {
            Axis(SDL_CONTROLLER_AXIS_LEFTX, x);
            Axis(SDL_CONTROLLER_AXIS_LEFTY, y);
            std::string down = ArrowsDown();
            // The dot keeps one character per move, so a press at the wrong move is told apart
            // from a missing one.
            seen += down.empty() ? "." : down;
        }
        EXPECT_EQ(seen, c.arrows);
    }
}

TEST_F(SdlInputTest, AFingerIsThePointerInDrawablePixelsAndItsMouseTwinIsDropped) {
    // A scaled display: twice the pixels of the window's points.
    input.SetSurface(400, 800, 800, 1600);
    // Sends one touch event and then the mouse event that SDL makes from it, as both would arrive
    // from a real touch screen.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e);
        // SDL's own mouse event for the same touch, in window points.
        SDL_Event twin{};
        // The twin sits at point (3, 3), far from the finger. If it were let through, the pointer
        // would jump to x 6, which the position checks would notice.
        twin.type = type == SDL_FINGERMOTION ? SDL_MOUSEMOTION
                    : type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN
                                             : SDL_MOUSEBUTTONUP;
        if (type == SDL_FINGERMOTION) {
            // This id marks a mouse event that SDL made from a touch, and it is the mark by which
            // the twin can be dropped.
            twin.motion.which = SDL_TOUCH_MOUSEID;
            twin.motion.x = 3;
            twin.motion.y = 3;
        } else {
            twin.button.which = SDL_TOUCH_MOUSEID;
            twin.button.button = SDL_BUTTON_LEFT;
            twin.button.x = 3;
            twin.button.y = 3;
        }
        input.Handle(twin);
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Touch positions are shares of the surface: 0.25 of 800 pixels is 200. The pointer's y counts
    // from the bottom, so 0.25 from the top of 1600 is 1600 - 400 = 1200.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 1200);
    Input::EndFrame();
    // A second finger is no second pointer, and does not move the first.
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    // Finger 7 is still down and remains the pointer. The press edge was cleared by EndFrame, so a
    // press seen now could only come from finger 8.
    finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 400);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 800);
    finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the other finger's lift lets go of nothing";
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 400) << "the mouse twin moved the pointer";
}

TEST_F(SdlInputTest, TheMouseIsThePointerInDrawablePixels) {
    input.SetSurface(400, 800, 800, 1600);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // An ordinary mouse has an id other than SDL_TOUCH_MOUSEID, so this event must not be dropped
    // like a twin.
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    input.Handle(e);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Mouse positions come in window points, here two pixels each: 100 points are 200 pixels, and
    // 200 points from the top are 1600 - 400 = 1200 from the bottom.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 1200);
}

}  // namespace
}  // namespace tg
