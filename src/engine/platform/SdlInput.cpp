/*
 * Translates SDL events into Input calls. Handle routes each event: mouse positions are scaled to
 * drawable pixels, keys go through MapKey, and a pad button may be fed both as itself and as a
 * key. Stick motion is only stored; FinishEvents, called after each batch, turns it into an arrow
 * press or release. SetSurface must run before pointer events arrive, because the sizes start at 1
 * by 1. One pointer finger, one stick position and one held arrow are shared by all devices.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/WindowLayout.h"

namespace tg {
namespace {

std::optional<KeyCode> MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the back key, where there is one
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::Control;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::Shift;
        case SDLK_1:
        case SDLK_KP_1:
            return KeyCode::Alpha1;
        case SDLK_2:
        case SDLK_KP_2:
            return KeyCode::Alpha2;
        case SDLK_3:
        case SDLK_KP_3:
            return KeyCode::Alpha3;
        case SDLK_4:
        case SDLK_KP_4:
            return KeyCode::Alpha4;
        default:
            // Letters are mapped by offset, so KeyCode must list them consecutively from A: SDLK_c
            // is 2 past SDLK_a and gives A + 2.
            if (k >= SDLK_a && k <= SDLK_z)
                return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
            return std::nullopt;
    }
}

float AxisShare(Sint16 value) {
    // The negative end reaches -32768, which divides to slightly below -1; the clamp brings it
    // back.
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

SdlInput::~SdlInput() {
    // Closing needs SDL's controller subsystem still running; SdlWindow destroys its SdlInput
    // before quitting it.
    for (SDL_GameController* c : _controllers) SDL_GameControllerClose(c);
}

void SdlInput::SetSurface(int windowW, int windowH, int drawableW, int drawableH) {
    // Sizes are kept at 1 or more, so scaling by a ratio of them cannot divide by zero.
    _windowW = std::max(1, windowW);
    _windowH = std::max(1, windowH);
    _drawableW = std::max(1, drawableW);
    _drawableH = std::max(1, drawableH);
}

Vec2 SdlInput::ToPixels(float x, float y) const {
    return WindowLayout::ToPixels(x, y, _windowW, _windowH, _drawableW, _drawableH);
}

// Buttons without a key here, such as X, Y and the shoulders, reach the game only as a PadButton.
std::optional<KeyCode> SdlInput::KeyOfPadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        default:
            return std::nullopt;
    }
}

std::optional<PadButton> SdlInput::PadButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// True means the event is of an input type, even when it was dropped, as a right click or an
// unmapped key is.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse twins of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::FeedPointerDown(
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                Input::FeedPointerUp(
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::FeedPointerMove(
                ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e.tfinger, e.type);
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // A flipped wheel reports its values reversed, so negating them gives one meaning to
            // both settings: -1 flipped is fed as 1.
            Input::FeedScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                  ? -static_cast<float>(e.wheel.y)
                                  : static_cast<float>(e.wheel.y));
            return true;
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held Backspace keeps erasing, as in any text field.
            if (e.key.repeat && e.key.keysym.sym == SDLK_BACKSPACE) {
                // The release has to come first so that the repeat reads as a new press; the key
                // is left down until the real release arrives.
                Input::FeedKey(KeyCode::Backspace, false);
                Input::FeedKey(KeyCode::Backspace, true);
                return true;
            }
            // Other keys are fed once per physical press, however long they are held.
            if (e.key.repeat) return true;
            if (auto k = MapKey(e.key.keysym.sym)) Input::FeedKey(*k, e.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Both lookups run: A is fed as PadButton::A and as Return, while X is fed only as
            // itself.
            if (auto b = PadButtonOf(e.cbutton.button)) Input::FeedPadButton(*b, down);
            if (auto k = KeyOfPadButton(e.cbutton.button)) Input::FeedKey(*k, down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            HandleAxis(e.caxis);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            HandleDevice(e.cdevice, e.type);
            return true;
        default:
            return false;
    }
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // Only the first finger down is the pointer; the others are ignored until it lifts.
    if (type == SDL_FINGERDOWN && !_fingerDown) {
        _finger = f.fingerId;
        _fingerDown = true;
    }
    // A second finger going down fails the id test here. If it is still down when the first lifts,
    // its motion stays ignored until it touches anew.
    if (!_fingerDown || f.fingerId != _finger) return;
    // Finger positions are shares of the window, top left origin.
    const Vec2 p{f.x * static_cast<float>(_drawableW),
                 (1.0f - f.y) * static_cast<float>(_drawableH)};
    // On a 1920 by 1080 drawable, a touch at x 0.5 and y 0.25 from the top gives (960, 810), since
    // y is turned to grow upwards.
    if (type == SDL_FINGERDOWN) Input::FeedPointerDown(p);
    if (type == SDL_FINGERMOTION) Input::FeedPointerMove(p);
    if (type == SDL_FINGERUP) {
        Input::FeedPointerUp(p);
        _fingerDown = false;
    }
}

// Only records the position; no key is fed until FinishEvents. Other axes, such as the triggers,
// are ignored.
void SdlInput::HandleAxis(const SDL_ControllerAxisEvent& a) {
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) _stickX = AxisShare(a.value);
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) _stickY = AxisShare(a.value);
}

void SdlInput::FinishEvents() {
    // Distance from the centre, whatever the direction: (0.6, 0.2) gives about 0.63 and counts as
    // a push. The arrow then stays held at 0.4 and is let go at 0.25.
    const float reach = std::hypot(_stickX, _stickY);
    if (_stickKey) {
        // While the stick stays out, the held arrow does not change, so rolling it from right to
        // up gives no second arrow until it has come back near the centre.
        if (reach >= kReleaseShare) return;
        Input::FeedKey(*_stickKey, false);
        _stickKey.reset();
        return;
    }
    if (reach <= kPushShare) return;
    // One push is one arrow: the axis the stick leans along most (SDL's y grows downwards).
    if (std::abs(_stickX) >= std::abs(_stickY))
        _stickKey = _stickX > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow;
    else
        _stickKey = _stickY > 0 ? KeyCode::DownArrow : KeyCode::UpArrow;
    // The arrow is remembered in _stickKey so that the same key is released later. An exact
    // diagonal goes to the horizontal axis: (0.5, 0.5) presses RightArrow.
    Input::FeedKey(*_stickKey, true);
}

void SdlInput::HandleDevice(const SDL_ControllerDeviceEvent& d, Uint32 type) {
    if (type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is the joystick's device index here, its instance id on removal.
        if (!SDL_IsGameController(d.which)) return;
        if (SDL_GameController* c = SDL_GameControllerOpen(d.which)) {
            // The list owns the opened handle until the device is removed or this object is
            // destroyed.
            _controllers.push_back(c);
            const char* name = SDL_GameControllerName(c);
            // SDL may return null for the name, which must not be appended to a string.
            Debug::Log(std::string("Game controller connected: ") + (name ? name : "unnamed"));
        }
        return;
    }
    auto it = std::find_if(_controllers.begin(), _controllers.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == d.which;
    });
    // A removed device that is not in the list was not opened here, so there is nothing to close
    // or release.
    if (it == _controllers.end()) return;
    SDL_GameControllerClose(*it);
    _controllers.erase(it);
    Debug::Log("Game controller disconnected");
    // A button or push held on the pad that went would never be let go.
    if (_stickKey) Input::FeedKey(*_stickKey, false);
    _stickKey.reset();
    // Without this the last position would remain, and FinishEvents would press the arrow again at
    // the end of the batch.
    _stickX = _stickY = 0;
    // No list of pressed buttons is kept here, so Input is asked about each one, and releases are
    // fed only for what it still holds down.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = static_cast<Uint8>(b);
        if (auto p = PadButtonOf(button); p && Input::GetPadButton(*p))
            Input::FeedPadButton(*p, false);
        if (auto k = KeyOfPadButton(button); k && Input::GetKey(*k)) Input::FeedKey(*k, false);
    }
}

}  // namespace tg
