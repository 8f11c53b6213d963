#pragma once
// SdlInput: turns SDL's input events - mouse, keys, fingers and game controllers - into Input.
// The window hands it every event; tests hand it events they build. A game controller plays
// through the keys the game already answers to: the d-pad and the left stick are the arrows
// (one press per push of the stick), A is Return, B is Escape (the back key); every button is
// also reported as itself (Input::GetPadButtonDown) for what has no key, such as the items.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/input/Input.h"

namespace tg {

class SdlInput {
public:
    // The stick counts as pushed beyond this share of its travel and as let go again below the
    // second; the gap keeps a stick held near the edge from pushing twice.
    static constexpr float kPushShare = 0.5f;
    static constexpr float kReleaseShare = 0.3f;

    SdlInput() = default;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    // Closes the controllers it opened.
    ~SdlInput();

    // The window's size in points and its drawable in pixels (larger on a scaled display).
    void SetSurface(int windowW, int windowH, int drawableW, int drawableH);
    // Feeds one event into Input; false when it is no input event.
    bool Handle(const SDL_Event& e);
    // Turns where the stick stands after a batch of events into a push or a let-go. The two
    // axes arrive as separate events: deciding on the first would take a diagonal push for
    // the side whose event came first.
    void FinishEvents();

    // The key a controller button stands for, if any.
    static std::optional<KeyCode> KeyOfPadButton(Uint8 sdlButton);
    static std::optional<PadButton> PadButtonOf(Uint8 sdlButton);

private:
    void HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    void HandleAxis(const SDL_ControllerAxisEvent& a);
    void HandleDevice(const SDL_ControllerDeviceEvent& d, Uint32 type);
    Vec2 ToPixels(float x, float y) const;

    int _windowW = 1, _windowH = 1, _drawableW = 1, _drawableH = 1;
    SDL_FingerID _finger = -1;
    bool _fingerDown = false;
    // The left stick's last position (-1..1 each way) and the arrow it holds down, if any.
    float _stickX = 0, _stickY = 0;
    std::optional<KeyCode> _stickKey;
    std::vector<SDL_GameController*> _controllers;
};

}  // namespace tg
