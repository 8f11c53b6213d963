/*
 * Measures the laid-out UI in screen pixels and describes each fault as a line of text instead of
 * failing by itself. PanelProblems does the main work: it gathers buttons, badges and
 * free-standing texts as pieces, checks every non-empty text against its box and the screen, then
 * checks the pieces against the screen, their card and one another. LabelProblems judges a single
 * button's label and is run for each button of a panel. Both rest on InkBounds, which finds where
 * the lines are drawn, since a text's box is often larger than its ink. Nothing is stored between
 * calls, so the layout must be up to date when a check runs.
 */
#include "LayoutChecks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace tg::test {
namespace {

// Space a label keeps from its button's icon, and from the button's ends, in button heights.
constexpr float kIconGap = 0.1f;
constexpr float kEndGap = 0.25f;

Rect Bounds(const GameObject* go) {
    return go->rectTransform()->ScreenBounds();
}

// Builds the path from the object upwards, so a message tells apart children that share a name.
// Climbing stops once the path has 80 characters, which drops the outermost names and keeps the
// object's own.
std::string Name(const GameObject* go) {
    std::string path = go->name();
    for (Transform* t = go->transform()->parent(); t && path.size() < 80; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// Null both when there is no such child and when the child carries no Text, so callers need a
// single check.
Text* ChildText(Button* button, const char* name) {
    Transform* t = button->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// The nearest card above `go`, or null.
const GameObject* CardOf(const GameObject* go) {
    // The search starts at the parent, so a card is never taken to be its own card.
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->name() == "Card") return t->gameObject();
    return nullptr;
}

// Part of a button or a badge, which are checked as one piece.
bool PartOfAPiece(const GameObject* go) {
    // Starts above the object as well: a badge is not part of itself and stays a piece of its own,
    // while the text inside it is left out.
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Button>() || t->gameObject()->name() == "Badge")
            return true;
    return false;
}

}  // namespace

bool Inside(const Rect& inner, const Rect& outer, float margin) {
    // Half a pixel of slack for rounding. With a margin of 16 and an outer rectangle starting at
    // 0, an inner one may start at 15.5.
    constexpr float e = 0.5f;
    return inner.x >= outer.x + margin - e && inner.y >= outer.y + margin - e &&
           inner.xMax() <= outer.xMax() - margin + e && inner.yMax() <= outer.yMax() - margin + e;
}

bool Overlap(const Rect& a, const Rect& b) {
    // The rectangles must share more than half a pixel on both axes, so neighbours that merely
    // touch are fine. Against a piece ending at 10, one starting at 9.6 is clear and one starting
    // at 9.4 overlaps, if they also meet vertically.
    constexpr float e = 0.5f;
    return a.x < b.xMax() - e && b.x < a.xMax() - e && a.y < b.yMax() - e && b.y < a.yMax() - e;
}

std::string Describe(const Rect& r) {
    // The casts cut off fractions, so a rectangle reported as too close can look a pixel better or
    // worse than it was measured.
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " +
           std::to_string(static_cast<int>(r.height)) + ")";
}

Rect InkBounds(Text* text) {
    const Rect box = Bounds(text->gameObject());
    const TextLayout& layout = text->Layout();
    // Without lines there is no ink: an empty rectangle at the centre of the box, which also keeps
    // front() below from being called on an empty list.
    if (layout.lines.empty()) return {box.center().x, box.center().y, 0, 0};
    int left = layout.lines.front().x, right = left;
    for (const TextLayout::Line& line : layout.lines) {
        // Lines can start at different places, so the ink runs from the leftmost start to the
        // rightmost end over all of them, measured from the left edge of the box.
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    // The alignments come in rows of three, so the division drops the horizontal part: 3, 4 and 5
    // all give 1, the middle row.
    const int row = static_cast<int>(text->alignment()) / 3;  // upper, middle, lower
    const float h = static_cast<float>(layout.height);
    // Screen y grows upwards, so the top edge is yMax. For ink 40 high in a box from 0 to 100,
    // upper gives a top of 100, middle 70 and lower 40, and the rectangle returned starts 40 below
    // that.
    const float top = row == 0 ? box.yMax() : row == 1 ? box.center().y + h * 0.5f : box.y + h;
    return {box.x + static_cast<float>(left), top - h, static_cast<float>(right - left), h};
}

std::vector<std::string> LabelProblems(Button* button) {
    std::vector<std::string> out;
    Text* label = ChildText(button, "Text");
    if (!label || label->text().empty()) return out;
    const std::string where = Name(button->gameObject()) + " \"" + label->text() + "\"";
    if (label->fontStyle() != FontStyle::Bold) out.push_back(where + " is not bold");
    const Rect pill = Bounds(button->gameObject());
    const Rect ink = InkBounds(label);
    // For a button 200 by 60 at x 0, the label may start at 15 and must end by 185. An icon ending
    // at 50 moves the start to 56, and the larger of the two starts counts.
    float from = pill.x + pill.height * kEndGap;
    if (Text* icon = ChildText(button, "Icon"))
        from = std::max(from, Bounds(icon->gameObject()).xMax() + pill.height * kIconGap);
    const float to = pill.xMax() - pill.height * kEndGap;
    if (ink.x < from - 0.5f || ink.xMax() > to + 0.5f)
        out.push_back(where + " drawn at " + Describe(ink) + " crowds its icon or the ends of " +
                      Describe(pill));
    return out;
}

std::vector<std::string> PanelProblems(GameObject* root, float cardMargin) {
    struct Piece {
        GameObject* go;
        Rect r;
    };
    std::vector<Piece> pieces;
    std::vector<std::string> out;
    for (Button* button : root->GetComponentsInChildren<Button>()) {
        pieces.push_back({button->gameObject(), Bounds(button->gameObject())});
        for (std::string& p : LabelProblems(button)) out.push_back(std::move(p));
    }
    // Texts inside a button or badge are skipped, as the whole button or badge already stands for
    // them. The free ones count by their ink, so two wide boxes may cross as long as the words
    // don't.
    for (Text* text : root->GetComponentsInChildren<Text>())
        if (!text->text().empty() && !PartOfAPiece(text->gameObject()))
            pieces.push_back({text->gameObject(), InkBounds(text)});
    for (Transform* t : root->GetComponentsInChildren<Transform>())
        if (t->gameObject()->name() == "Badge")
            pieces.push_back({t->gameObject(), Bounds(t->gameObject())});

    const Rect screen{0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height())};
    // Unlike the pieces, this pass includes the texts inside buttons and badges, because a label
    // can outgrow its box while the button itself is well placed.
    for (Text* text : root->GetComponentsInChildren<Text>()) {
        if (text->text().empty()) continue;
        const std::string where = Name(text->gameObject()) + " \"" + text->text() + "\"";
        const Rect box = Bounds(text->gameObject());
        if (!Inside(box, screen)) out.push_back(where + " " + Describe(box) + " leaves the screen");
        // An icon is one glyph drawn centred on its square; a pixel of overhang is nothing.
        if (text->gameObject()->name() == "Icon") continue;
        const TextLayout& layout = text->Layout();
        if (!layout.Fits(box.size()))
            out.push_back(where + " needs " + std::to_string(layout.width) + " x " +
                          std::to_string(layout.height) + " of " + Describe(box));
        if (layout.missingGlyphs) out.push_back(where + " has characters no font draws");
    }
    // The margin is given in canvas units but the rectangles are in pixels: 16 units at a scale of
    // 0.5 are 8 pixels.
    const float margin = cardMargin * RectTransform::CanvasScale();
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        const Piece& p = pieces[a];
        const std::string name = Name(p.go);
        if (!Inside(p.r, screen)) out.push_back(name + " " + Describe(p.r) + " leaves the screen");
        const GameObject* card = CardOf(p.go);
        // A badge sits on its card's edge by design.
        if (card && p.go->name() != "Badge" && !Inside(p.r, Bounds(card), margin))
            out.push_back(name + " " + Describe(p.r) + " is closer than " +
                          std::to_string(static_cast<int>(cardMargin)) +
                          " units to the edge of its card " + Describe(Bounds(card)));
        // Starting after a compares each pair once, so a collision is reported a single time.
        for (std::size_t b = a + 1; b < pieces.size(); ++b) {
            const Piece& q = pieces[b];
            // A piece lying on its own ancestor, such as a badge on a button, is meant to cover
            // it.
            if (p.go->transform()->IsChildOf(q.go->transform()) ||
                q.go->transform()->IsChildOf(p.go->transform()))
                continue;
            if (Overlap(p.r, q.r))
                out.push_back(name + " " + Describe(p.r) + " and " + Name(q.go) + " " +
                              Describe(q.r) + " cover each other");
        }
    }
    return out;
}

}  // namespace tg::test
