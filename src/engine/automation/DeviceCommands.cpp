/*
 * Turns script words into SDL events and feeds them to an SdlInput, so a scripted controller or
 * finger goes through the same translation code as real SDL input. Register puts the commands into
 * ScriptRunner's table; pad and finger share one SdlInput that their handlers keep alive, while
 * resize and close act on the App's window. Each handler checks its words before it changes
 * anything, then returns a Step that lets at least one frame run, so the game can see the input
 * before the next command.
 */
#include "engine/automation/DeviceCommands.h"

#include <SDL.h>

#include <memory>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/App.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLayout.h"

namespace tg {
namespace {

using Step = ScriptRunner::Step;
using Args = std::vector<std::string>;

// The SDL button of a pad button's name ("A", "LeftShoulder", ...).
std::optional<Uint8> SdlButtonNamed(const std::string& name) {
    auto wanted = Input::PadButtonFromName(name);
    if (!wanted) return std::nullopt;
    // Searches through SdlInput's own mapping instead of a second name table, so the two cannot
    // drift apart. The lowest matching SDL index wins; a name Input knows but no SDL button maps
    // to also ends as nullopt.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (SdlInput::PadButtonOf(static_cast<Uint8>(b)) == wanted) return static_cast<Uint8>(b);
    return std::nullopt;
}

SDL_Event PadButtonEvent(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event AxisEvent(Uint8 axis, double share) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    // Expects a share within [-1, 1], which Pad checks; beyond that the product would not fit a
    // Sint16. The cast drops the fraction: 0.5 gives 16383, and -1 gives -32767.
    e.caxis.value = static_cast<Sint16>(share * 32767.0);
    return e;
}

Step Pad(SdlInput& input, const Args& a) {
    const char* usage = "expected: pad BUTTON [down|up] or pad stick X Y (-1 to 1)";
    if (a.size() == 3 && a[0] == "stick") {
        double x, y;
        if (!ScriptParser::ParseBounded(a[1], -1, 1, x) ||
            !ScriptParser::ParseBounded(a[2], -1, 1, y))
            return Step::Fail(usage);
        // SDL's stick y grows downwards; the script's, like the screen's, upwards.
        input.Handle(AxisEvent(SDL_CONTROLLER_AXIS_LEFTX, x));
        input.Handle(AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -y));
        // Comes after both axis events, so the stick's x and y are finished together. Nothing
        // recentres the stick afterwards: a script has to send `pad stick 0 0` itself.
        input.FinishEvents();
        return Step::Frames(1);
    }
    if (a.empty() || a.size() > 2) return Step::Fail(usage);
    auto button = SdlButtonNamed(a[0]);
    if (!button) return Step::Fail("unknown pad button '" + a[0] + "'");
    if (a.size() == 2) {
        if (a[1] != "down" && a[1] != "up") return Step::Fail(usage);
        input.Handle(PadButtonEvent(*button, a[1] == "down"));
        return Step::Frames(1);
    }
    input.Handle(PadButtonEvent(*button, true));
    // A bare button name is a tap: down before this frame, up before the next. The button is
    // copied because the local ends here; the reference stays good because the registered handlers
    // own the SdlInput.
    return Step::Frames(1, [&input, b = *button] {
        input.Handle(PadButtonEvent(b, false));
        return Step::Frames(1);
    });
}

Step Finger(SdlInput& input, const Args& a) {
    double x, y;
    const double limit = ScriptRunner::kMaxPointerCoordinate;
    if (a.size() != 3 || !ScriptParser::ParseBounded(a[1], -limit, limit, x) ||
        !ScriptParser::ParseBounded(a[2], -limit, limit, y) ||
        (a[0] != "down" && a[0] != "move" && a[0] != "up"))
        return Step::Fail("expected: finger down|move|up X Y (pixels, origin bottom left)");
    const int w = Screen::width(), h = Screen::height();
    // Set on every call, since a resize may have changed the screen since the last touch.
    input.SetSurface(w, h, w, h);
    SDL_Event f{};
    f.type = a[0] == "down" ? SDL_FINGERDOWN : a[0] == "move" ? SDL_FINGERMOTION : SDL_FINGERUP;
    // The same id for down, move and up makes them one touch, so a script has a single finger.
    f.tfinger.fingerId = 1;
    f.tfinger.x = static_cast<float>(x / w);
    // SDL gives touches as shares of the window with y from the top. On an 800x600 screen, `finger
    // down 200 150` becomes 0.25 and 0.75, and its mouse twin lands at pixel 200, 450.
    f.tfinger.y = static_cast<float>(1.0 - y / h);
    input.Handle(f);
    // SDL follows every touch with a mouse event of its own; the game must not count it.
    SDL_Event twin{};
    const int tx = static_cast<int>(x), ty = static_cast<int>(h - y);
    if (a[0] == "move") {
        twin.type = SDL_MOUSEMOTION;
        twin.motion.which = SDL_TOUCH_MOUSEID;
        twin.motion.x = tx;
        twin.motion.y = ty;
    } else {
        twin.type = a[0] == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        twin.button.which = SDL_TOUCH_MOUSEID;
        twin.button.button = SDL_BUTTON_LEFT;
        twin.button.x = tx;
        twin.button.y = ty;
    }
    input.Handle(twin);
    return Step::Frames(1);
}

Step Resize(const Args& a) {
    int w, h;
    if (a.size() != 2 || !ScriptParser::ParseInt(a[0], w) || !ScriptParser::ParseInt(a[1], h) ||
        w < 1 || h < 1 || w > WindowLayout::kMaxSide || h > WindowLayout::kMaxSide)
        return Step::Fail("expected: resize WIDTH HEIGHT (1 to " +
                          std::to_string(WindowLayout::kMaxSide) + " pixels)");
    // With no window there is nothing to resize, so the screen size is set directly and layouts
    // can still be tested.
    if (Window* window = App::window())
        window->Resize(w, h);
    else
        Screen::SetSize(w, h);
    return Step::Frames(1);
}

}  // namespace

void DeviceCommands::Register() {
    // One translator for the script's devices, as a real window keeps one for its own.
    auto input = std::make_shared<SdlInput>();
    ScriptRunner::Register("pad", "pad BUTTON [down|up] | pad stick X Y",
                           [input](const Args& a) { return Pad(*input, a); });
    ScriptRunner::Register("finger", "finger down|move|up X Y",
                           [input](const Args& a) { return Finger(*input, a); });
    ScriptRunner::Register("resize", "resize WIDTH HEIGHT", Resize);
    // The window's close button: the program ends as a player's closing ends it.
    ScriptRunner::Register("close", "close", [](const Args& a) {
        if (!a.empty()) return Step::Fail("expected: close");
        if (Window* window = App::window()) window->RequestClose();
        return Step::Frames(1);
    });
}

}  // namespace tg
