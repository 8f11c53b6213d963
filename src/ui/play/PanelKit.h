#pragma once
// PanelKit: what the play scene's end-of-game and pause panels share - their sounds, their
// text lookups, the scene a "world map" button leads to, and the pieces their layouts repeat
// (a title, a wide button with an icon, the round badge on top of a card).
//
// Cards stay within 560 canvas units of width: the canvas is 1334 units high whatever the
// screen, so a tall phone (9:21) leaves only about 570 units across.
#include <string>
#include <string_view>

#include "app/AudioManager.h"
#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace tg {

class Button;
class Text;

namespace PanelKit {

inline constexpr const char* kClickSound = "Sounds/SFX/UI_button";

// Widest card, and the width of a button spanning it.
inline constexpr float kCardWidth = 560;
inline constexpr float kWideButton = 496;

// A light fill for secondary buttons that still stands out on the paper card.
inline constexpr Color kSoft{0.91f, 0.88f, 0.82f, 1};

// The button click, at volume 1 through the listener like every interface sound.
inline void Click() {
    PlaySimpleSound(kClickSound);
}

// Fades music track `track` when it is registered (silently nothing otherwise: a scene built
// without the music has nothing to duck).
void FadeMusic(int track, float targetVolume, float duration);

// The current table's text for `key`, or "" without a localization manager.
std::string Localized(std::string_view key);

// The landmark tier of the selected country and difficulty; 0 (logged) for a selection that
// has no landmark.
int LandmarkTier();
// The highest tier on the board, 0 without a board.
int BoardMaxTier();

// A bold, centred title line.
Text* MakeTitle(Transform* parent, const std::string& name, std::string_view key, const Vec2& pos,
                float width, int fontSize);
// A pill button with a Material icon at its left (none for an empty name) and a bound label
// ("Text") centred in the space beside the icon, shrinking to fit long translations.
Button* MakeWideButton(Transform* parent, const std::string& name, std::string_view key,
                       std::string_view icon, const Vec2& pos, const Vec2& size,
                       const Color& color = UiKit::kAccent,
                       const Color& labelColor = UiKit::kWhite);
// A round coloured disc with a white icon, centred on `pos` (typically a card's top edge).
GameObject* MakeBadge(Transform* parent, std::string_view icon, const Vec2& pos, float diameter,
                      const Color& color);

}  // namespace PanelKit
}  // namespace tg
