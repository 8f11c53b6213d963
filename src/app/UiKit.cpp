/*
 * Builds UI elements in code: each maker creates a game object, gives it a rectangle through
 * Place, adds its components and returns the part a caller is likely to adjust next. The larger
 * widgets are assembled from the smaller ones: a button is a panel with a label on it, an input
 * field a panel with two labels and a caret. Child names matter, since ButtonLabel finds a label
 * again by the name MakeButton gave it. Nothing is kept between calls.
 */
#include "app/UiKit.h"

#include "app/TextLocalizationController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/Text.h"

namespace tg::UiKit {

// How `size` reads depends on the anchors. With both anchors at one point it is the element's own
// size; with anchors apart it is added to the span between them, so negative values shrink the
// element. All five values are overwritten, so an element can be placed again later.
void Place(GameObject* go, const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& pos,
           const Vec2& size, const Vec2& pivot) {
    RectTransform* r = go->rectTransform();
    r->SetAnchors(anchorMin, anchorMax);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(pos);
    r->SetSizeDelta(size);
}

// The inset counts on both sides, hence the factor 2: 10 makes the element 20 smaller than its
// parent in each direction, while -40 makes it 80 larger, 40 past each edge.
void Stretch(GameObject* go, float inset) {
    Place(go, {0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset});
}

// Gives the x, measured from the screen's centre, at which a centred element is just out of sight.
// On a screen 1080 units wide, an element of width 400 goes to 540 + 200 + 60 = 800, or -800 when
// `side` is negative; a `side` of 0 counts as right.
float OffCanvasX(float width, float side) {
    // A margin for the element's shadow.
    constexpr float kShadowRoom = 60.0f;
    const float half = 0.5f * RectTransform::ScreenRectInUnits().width;
    return (side < 0 ? -1.0f : 1.0f) * (half + 0.5f * width + kShadowRoom);
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateUI(name);
    go->SetLayer(5);  // "UI"
    go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return go;
}

// An object with a rectangle and no graphic, to move or hide its children together; `pos` is
// measured from the parent's centre.
GameObject* MakeGroup(Transform* parent, const std::string& name, const Vec2& pos,
                      const Vec2& size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return go;
}

Image* MakePanel(Transform* parent, const std::string& name, const Vec2& pos, const Vec2& size,
                 const Color& color, float radius) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    PanelStyle style;
    style.cornerRadius = radius;
    style.shadowBlur = 28;
    style.shadowOffset = {0, -10};
    image->SetPanel(style);
    return image;
}

Image* MakeBackdrop(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Stretch(go, -40);  // a little past the edges, so no seam shows on wide screens
    auto* image = go->AddComponent<Image>();
    image->SetColor(kShade);
    return image;
}

Text* MakeLabel(Transform* parent, const std::string& name, const std::string& text,
                const Vec2& pos, const Vec2& size, int fontSize, const Color& color,
                TextAnchor align) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* label = go->AddComponent<Text>();
    label->SetFont(kLightFont);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(align);
    // The label lets the pointer through to whatever lies behind it, such as the button's panel.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// Proportions follow the height. A button 300 by 100 gets corner radius 50, a font of 36 that may
// shrink to 22, and a label 240 wide, 30 in from each end.
Button* MakeButton(Transform* parent, const std::string& name, const std::string& label,
                   const Vec2& pos, const Vec2& size, const Color& color, const Color& labelColor) {
    Image* bg = MakePanel(parent, name, pos, size, color, size.y * 0.5f);
    auto* button = bg->gameObject()->AddComponent<Button>();
    const int fontSize = static_cast<int>(size.y * 0.36f);
    Text* text =
        MakeLabel(bg->transform(), "Text", label, {0, 0}, size - Vec2(24, 8), fontSize, labelColor);
    // Clear of the rounded ends, which take half the height on each side.
    Place(text->gameObject(), {0, 0}, {1, 1}, {0, 0}, {-size.y * 0.6f, -8});
    text->SetFontStyle(FontStyle::Bold);
    // One line that shrinks, never a label broken over two lines of a pill.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(static_cast<int>(size.y * 0.22f), fontSize);
    return button;
}

Button* MakeIconButton(Transform* parent, const std::string& name, std::string_view icon,
                       const Vec2& pos, float diameter, const Color& color,
                       const Color& iconColor) {
    Image* bg = MakePanel(parent, name, pos, {diameter, diameter}, color, diameter * 0.5f);
    auto* button = bg->gameObject()->AddComponent<Button>();
    Text* glyph = MaterialIcons::Create("Icon", icon, bg->transform(), diameter * 0.56f, iconColor);
    // Without a glyph the button is still returned, as a plain disc.
    if (glyph) {
        glyph->SetRaycastTarget(false);
        Stretch(glyph->gameObject());
    }
    return button;
}

InputField* MakeInputField(Transform* parent, const std::string& name, std::string_view hintKey,
                           const Vec2& pos, const Vec2& size) {
    Image* box = MakePanel(parent, name, pos, size, kWhite, 18);
    auto* field = box->gameObject()->AddComponent<InputField>();
    const int fontSize = static_cast<int>(size.y * 0.45f);
    const Vec2 inner = size - Vec2(48, 8);
    // Text and hint share one rectangle, 24 in from each side, so typing starts where the hint
    // stood.
    Text* text = MakeLabel(box->transform(), "Text", "", {0, 0}, inner, fontSize, kInk,
                           TextAnchor::MiddleLeft);
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Text* hint = MakeLabel(box->transform(), "Placeholder", "", {0, 0}, inner, fontSize, kMuted,
                           TextAnchor::MiddleLeft);
    Localize(hint, hintKey);
    // A child of the text, anchored to its left edge, so a caret x of 0 is the start of the line.
    GameObject* caret = GameObject::CreateUI("Caret", text->transform());
    Place(caret, {0, 0.5f}, {0, 0.5f}, {0, 0}, {3, size.y * 0.6f});
    auto* caretImage = caret->AddComponent<Image>();
    caretImage->SetColor(kAccent);
    caretImage->SetRaycastTarget(false);
    field->SetParts(text, hint, caretImage);
    return field;
}

// Null for a null button or one with no child named "Text", so callers must check the result.
Text* ButtonLabel(Button* button) {
    if (!button) return nullptr;
    Transform* t = button->transform()->Find("Text");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// Only stores the key and font choice; the label is filled when the binding starts. The key is
// copied, so the view may end with the call.
TextLocalizationController* Localize(Text* label, std::string_view key, bool isRegular) {
    if (!label) return nullptr;
    auto* binding = label->gameObject()->AddComponent<TextLocalizationController>();
    binding->_localizationId = std::string(key);
    binding->_isRegular = isRegular;
    return binding;
}

}  // namespace tg::UiKit
