#pragma once
// Input: the primary pointer (mouse button 0 or the first touch) and the keys, as seen by
// this frame. Positions are screen pixels with the origin at the bottom left, y up.
// The platform layer and the script runner feed events in; game code only reads.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace tg {

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F11,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Backspace,
    Control,  // either Ctrl key
    Tab,
    Shift,  // either Shift key
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Count
};

// A game controller's buttons, by their place on the pad (A is the lower face button).
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec3 mousePosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Takes this frame's press of a key out (the interface's focus used it), so the screens
    // that read keys later in the frame do not act on it again. The key still reads held.
    static void UseKeyDown(KeyCode key);
    // A game controller button held, pressed or let go this frame (any controller).
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);
    static bool GetPadButtonUp(PadButton button);
    // Wheel notches turned this frame: positive away from the user.
    static float mouseScrollDelta();

    // Event feed (platform layer, script runner). Only button 0 exists.
    static void FeedPointerDown(const Vec2& pixels);
    static void FeedPointerMove(const Vec2& pixels);
    static void FeedPointerUp(const Vec2& pixels);
    static void FeedKey(KeyCode key, bool down);
    static void FeedScroll(float notches);
    static void FeedPadButton(PadButton button, bool down);
    // Text typed this frame (UTF-8), in the keyboard's own layout and input method, as the
    // platform reports it; a script's `type` feeds it too.
    static void FeedText(std::string_view utf8);
    static const std::string& inputString();
    // Whether a text field wants typed text now; the platform turns its text input on and off
    // with it (the on-screen keyboard or input method appears only then).
    static void SetTextInputWanted(bool wanted);
    static bool textInputWanted();
    // Frame loop: forgets this frame's down/up edges.
    static void EndFrame();
    static void Reset();

    // "Escape", "Up", "UpArrow", "E", "Tab", "1", ... (case-insensitive); nullopt when unknown.
    static std::optional<KeyCode> KeyFromName(std::string_view name);
    static std::string_view KeyName(KeyCode key);
    // "A", "LeftShoulder", "DpadUp", ... (case-insensitive); nullopt when unknown.
    static std::optional<PadButton> PadButtonFromName(std::string_view name);
};

}  // namespace tg
