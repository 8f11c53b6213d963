#pragma once
// LayoutChecks: what a player would call a broken layout, measured on screen with the real
// fonts through the engine's text layout: a text that leaves its box, a button label that is
// not bold or crowds its icon or the button's rounded ends, two pieces of a panel on top of
// each other, a piece too close to the edge of its card. Each check returns what it found
// wrong, one line each, so a test over many languages and screens names every fault at once.
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"

namespace tg {

class Button;
class GameObject;
class Text;

namespace test {

using Rect = RectTransform::Rect;

// `inner` within `outer` shrunk by `margin` on every side (all in the same units).
bool Inside(const Rect& inner, const Rect& outer, float margin = 0);
// The two rectangles share more than a sliver.
bool Overlap(const Rect& a, const Rect& b);
std::string Describe(const Rect& r);

// Where the text's lines are drawn inside its box, in screen pixels.
Rect InkBounds(Text* text);

// A button's label: bold, and drawn clear of the icon and of the rounded ends. Nothing for a
// button without a label.
std::vector<std::string> LabelProblems(Button* button);

// Every text under `root` on screen and fitting its box with every glyph; the visible pieces
// (buttons, badges and the texts that are not part of one) apart from each other and at least
// `cardMargin` canvas units inside the card ("Card") they sit on; every button's label as above.
std::vector<std::string> PanelProblems(GameObject* root, float cardMargin = 16);

}  // namespace test
}  // namespace tg
