#pragma once
// UiKit: the game's own look for interfaces built in code - palette, fonts, and small makers
// for the pieces every screen repeats (canvas, rounded panel, label, button with a "Text" label,
// icon button, dimmed backdrop). Layout code reads as a list of what is on the screen.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace tg {

class Button;
class Image;
class InputField;
class Text;
class TextLocalizationController;

namespace UiKit {

// Palette: warm sand, deep teal ink, a coral accent.
inline constexpr Color kInk{0.13f, 0.20f, 0.26f, 1};
inline constexpr Color kPaper{0.99f, 0.97f, 0.93f, 1};
inline constexpr Color kAccent{0.96f, 0.45f, 0.33f, 1};
inline constexpr Color kCalm{0.22f, 0.62f, 0.66f, 1};
inline constexpr Color kMuted{0.62f, 0.64f, 0.66f, 1};
inline constexpr Color kShade{0.05f, 0.07f, 0.10f, 0.55f};
inline constexpr Color kWhite{1, 1, 1, 1};

inline constexpr const char* kLightFont = "Fonts/Roboto-Regular_0";

// Places a UI object: anchors, anchored position and size in canvas units.
void Place(GameObject* go, const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& pos,
           const Vec2& size, const Vec2& pivot = {0.5f, 0.5f});
// Fills the parent rectangle, with an inset on every side.
void Stretch(GameObject* go, float inset = 0);
// The anchored x that parks an element `width` units wide, in a parent centred across the
// canvas, just past the canvas's right edge (side 1) or left edge (side -1): outside a window
// of any shape, as the canvas is now.
float OffCanvasX(float width, float side);

// A root canvas drawn above canvases of lower order.
GameObject* MakeCanvas(const std::string& name, int sortingOrder);
// An empty UI object, centred in its parent.
GameObject* MakeGroup(Transform* parent, const std::string& name, const Vec2& pos = {0, 0},
                      const Vec2& size = {750, 1334});
// A rounded panel with a soft shadow.
Image* MakePanel(Transform* parent, const std::string& name, const Vec2& pos, const Vec2& size,
                 const Color& color = kPaper, float radius = 36);
// A full-screen dim layer that takes the pointer (what lies under an open panel stays still).
Image* MakeBackdrop(Transform* parent, const std::string& name = "Background");
Text* MakeLabel(Transform* parent, const std::string& name, const std::string& text,
                const Vec2& pos, const Vec2& size, int fontSize, const Color& color = kInk,
                TextAnchor align = TextAnchor::MiddleCenter);
// A rounded button whose label is the child "Text": bold, on one line that shrinks to fit.
Button* MakeButton(Transform* parent, const std::string& name, const std::string& label,
                   const Vec2& pos, const Vec2& size, const Color& color = kAccent,
                   const Color& labelColor = kWhite);
// A round button showing a Material icon (child "Icon").
Button* MakeIconButton(Transform* parent, const std::string& name, std::string_view icon,
                       const Vec2& pos, float diameter, const Color& color = kPaper,
                       const Color& iconColor = kInk);
// A one-line text field on a rounded light box: the typed text ("Text", with its "Caret") and
// the placeholder ("Placeholder") bound to `hintKey`, both left-aligned.
InputField* MakeInputField(Transform* parent, const std::string& name, std::string_view hintKey,
                           const Vec2& pos, const Vec2& size);
// The label of a button made by MakeButton (its child "Text"), or null.
Text* ButtonLabel(Button* button);
// Binds a layout label to a text key: the label takes the key's text, in the language's font,
// when it starts. Null for no label.
TextLocalizationController* Localize(Text* label, std::string_view key, bool isRegular = true);

}  // namespace UiKit
}  // namespace tg
