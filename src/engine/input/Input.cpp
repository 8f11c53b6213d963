/*
 * Turns raw reports of pointer, keys, pad, wheel and text into state the game can poll. The Feed
 * methods record into one shared State, the getters read it, and EndFrame wipes whatever belongs
 * to a single frame. The order in a frame is therefore feed, read, EndFrame; reports fed after the
 * reads but before EndFrame lose their edges unseen.
 */
#include "engine/input/Input.h"

#include "engine/core/TextUtil.h"

#include <array>
#include <cctype>

namespace tg {
namespace {

// `held` lasts until the release, while `down` and `up` last until EndFrame. A press and release
// within one frame leave both edges set and `held` false, so a quick tap is not lost.
struct KeyState {
    bool held = false, down = false, up = false;
};

struct State {
    KeyState pointer;
    Vec2 position{0, 0};
    float scroll = 0;
    std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys{};
    std::array<KeyState, static_cast<std::size_t>(PadButton::Count)> pad{};
    std::string text;
    bool textWanted = false;
};

State& S() {
    static State s;
    return s;
}

KeyState& Key(KeyCode k) {
    // The code is used as an index unchecked, so it must be below Count.
    return S().keys[static_cast<std::size_t>(k)];
}

// Indexed by KeyCode, so the order must follow the enum. The assertion below catches a wrong count
// but not two swapped names.
constexpr std::string_view kNames[] = {
    "None",   "Escape", "Return", "Space",     "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F11",    "A",      "B",      "C",         "D",       "E",         "F",         "G",
    "H",      "I",      "J",      "K",         "L",       "M",         "N",         "O",
    "P",      "Q",      "R",      "S",         "T",       "U",         "V",         "W",
    "X",      "Y",      "Z",      "Backspace", "Control", "Tab",       "Shift",     "Alpha1",
    "Alpha2", "Alpha3", "Alpha4",
};
static_assert(std::size(kNames) == static_cast<std::size_t>(KeyCode::Count));

KeyState& Pad(PadButton b) {
    return S().pad[static_cast<std::size_t>(b)];
}

// Held, and the edges of this frame, after one report of the button or key.
void Feed(KeyState& s, bool down) {
    // Only a change makes an edge: repeated down reports for a held key set nothing new.
    if (down && !s.held) s.down = true;
    if (!down && s.held) s.up = true;
    s.held = down;
}

constexpr std::string_view kPadNames[] = {
    "A",      "B",        "X",        "Y",         "Back", "Start", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
};
static_assert(std::size(kPadNames) == static_cast<std::size_t>(PadButton::Count));

}  // namespace

bool Input::GetMouseButton(int b) {
    // Only button 0 exists here; other numbers read false.
    return b == 0 && S().pointer.held;
}
bool Input::GetMouseButtonDown(int b) {
    return b == 0 && S().pointer.down;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && S().pointer.up;
}
Vec3 Input::mousePosition() {
    return {S().position.x, S().position.y, 0};
}
bool Input::GetKey(KeyCode k) {
    return Key(k).held;
}
bool Input::GetKeyDown(KeyCode k) {
    return Key(k).down;
}
bool Input::GetKeyUp(KeyCode k) {
    return Key(k).up;
}
void Input::UseKeyDown(KeyCode k) {
    // Hides the press from later readers in this frame. The key still counts as held, so it must
    // be released before it can give another down edge.
    Key(k).down = false;
}

void Input::FeedPointerDown(const Vec2& p) {
    S().position = p;
    // A second down report while held only moves the position.
    if (!S().pointer.held) S().pointer.down = true;
    S().pointer.held = true;
}
void Input::FeedPointerMove(const Vec2& p) {
    S().position = p;
}
void Input::FeedPointerUp(const Vec2& p) {
    S().position = p;
    if (S().pointer.held) S().pointer.up = true;
    S().pointer.held = false;
}
void Input::FeedKey(KeyCode k, bool down) {
    Feed(Key(k), down);
}

void Input::FeedPadButton(PadButton b, bool down) {
    Feed(Pad(b), down);
}
bool Input::GetPadButton(PadButton b) {
    return Pad(b).held;
}
bool Input::GetPadButtonDown(PadButton b) {
    return Pad(b).down;
}
bool Input::GetPadButtonUp(PadButton b) {
    return Pad(b).up;
}

void Input::FeedScroll(float notches) {
    // Reports add up within a frame: 1 and then -1 read as 0.
    S().scroll += notches;
}

void Input::FeedText(std::string_view utf8) {
    S().text += utf8;
}
const std::string& Input::inputString() {
    // A reference to the live buffer, which EndFrame empties; copy the text to keep it longer.
    return S().text;
}
void Input::SetTextInputWanted(bool wanted) {
    // Not tied to a frame: it stays until set again or until Reset.
    S().textWanted = wanted;
}
bool Input::textInputWanted() {
    return S().textWanted;
}

float Input::mouseScrollDelta() {
    return S().scroll;
}

// Held flags and the pointer position carry over into the next frame.
void Input::EndFrame() {
    S().scroll = 0;
    S().text.clear();
    S().pointer.down = S().pointer.up = false;
    for (auto& k : S().keys) k.down = k.up = false;
    for (auto& b : S().pad) b.down = b.up = false;
}

void Input::Reset() {
    // Held keys are dropped without an up edge.
    S() = State{};
}

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    // Starts at 1 so that "None" is not accepted as a key.
    for (std::size_t i = 1; i < std::size(kNames); ++i) {
        std::string_view n = kNames[i];
        if (EqualsIgnoreCase(n, name)) return static_cast<KeyCode>(i);
        // Arrows may be named without the suffix: "Up", "Left".
        if (n.size() > 5 && n.substr(n.size() - 5) == "Arrow" &&
            EqualsIgnoreCase(n.substr(0, n.size() - 5), name))
            return static_cast<KeyCode>(i);
    }
    if (EqualsIgnoreCase(name, "Enter")) return KeyCode::Return;
    // The digit row may be named by its digit: "1".
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '4')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (name[0] - '1'));
    // Reached by an empty or unknown name. The digit case above counts on Alpha1 to Alpha4 being
    // consecutive: "3" gives Alpha1 + 2, which is Alpha3.
    return std::nullopt;
}

std::string_view Input::KeyName(KeyCode key) {
    return kNames[static_cast<std::size_t>(key)];
}

std::optional<PadButton> Input::PadButtonFromName(std::string_view name) {
    // Starts at 0, unlike the key search, because the pad table has no "None" entry.
    for (std::size_t i = 0; i < std::size(kPadNames); ++i)
        if (EqualsIgnoreCase(kPadNames[i], name)) return static_cast<PadButton>(i);
    return std::nullopt;
}

}  // namespace tg
