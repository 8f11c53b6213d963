/*
 * Gives scripted runs a way to drive and inspect the UI: one command presses a button through the
 * input system, one saves a picture of the screen, and a dump section reports what is on the
 * canvases. RegisterUiAutomation hooks all three up, so it has to run before a script uses them.
 * The commands don't block; they return a Step that asks for a frame to pass and carries the rest
 * of the work in a lambda. Objects are named by their hierarchy path, in failure messages as well
 * as in the dump.
 */
#include "engine/ui/UiAutomation.h"

#include "engine/ui/Text.h"

#include <cstdio>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Screenshot.h"

namespace tg {
namespace {

using Step = ScriptRunner::Step;

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Nothing is fed to the input until every check has passed. The specific causes are tested before
// the raycast, so a failure says why the button can't be pressed instead of just that the pointer
// missed it.
Step Click(const std::vector<std::string>& args) {
    if (args.size() != 1) return Step::Fail("expected: click PATH");
    const std::string& path = args[0];
    GameObject* go = GameObject::Find(path, true);
    if (!go) return Step::Fail("click: no object " + Quote(path));
    Button* button = go->GetComponent<Button>();
    if (!button) return Step::Fail("click: " + Quote(path) + " is not a button");
    if (!go->activeInHierarchy())
        return Step::Fail("click: button " + Quote(path) + " is hidden (inactive)");
    if (!button->enabled()) return Step::Fail("click: button " + Quote(path) + " is disabled");
    if (!Canvas::LayerOf(go))
        return Step::Fail("click: button " + Quote(path) + " is not on a canvas");
    UiNode node = CanvasWalker::NodeOf(go);
    if (node.alpha <= 0)
        return Step::Fail("click: button " + Quote(path) + " is hidden (faded out)");
    if (!node.blocksRaycasts)
        return Step::Fail("click: button " + Quote(path) +
                          " lets the pointer through (canvas group)");
    if (!button->IsInteractable())
        return Step::Fail("click: button " + Quote(path) + " is not interactable");

    // The 1 makes the centre a point, so the matrix's translation applies to it. The result is in
    // canvas units and the scale turns it into pixels: (100, 50) at scale 2 becomes (200, 100).
    Vec2 centre =
        Vec2(node.toCanvas * Vec3(node.localRect.center(), 1)) * RectTransform::CanvasScale();
    char where[64];
    std::snprintf(where, sizeof where, "(%.0f, %.0f)", static_cast<double>(centre.x),
                  static_cast<double>(centre.y));
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::width()) ||
        centre.y > static_cast<float>(Screen::height()))
        return Step::Fail("click: button " + Quote(path) + " is off screen at " + where);
    GameObject* top = EventSystem::RaycastTop(centre);
    if (!top)
        return Step::Fail("click: button " + Quote(path) + " is not under the pointer at " + where +
                          " (masked?)");
    // The topmost hit may be a child of the button, such as its label, so the object that would
    // handle the click is compared, not the hit itself.
    if (EventSystem::GetEventHandler<IPointerClickHandler>(top) != go)
        return Step::Fail("click: button " + Quote(path) + " is covered by " +
                          Quote(UiObjectPath(top)));

    // Press and release fall in different frames, and one more passes after the release before the
    // step ends. The lambda outlives this call, so it copies the position.
    Input::FeedPointerDown(centre);
    return Step::Frames(1, [centre] {
        Input::FeedPointerUp(centre);
        return Step::Frames(1);
    });
}

Step Shot(const std::vector<std::string>& args) {
    if (args.size() != 1) return Step::Fail("expected: screenshot FILE");
    Window* w = App::window();
    if (!w || w->IsHeadless())
        return Step::Fail(
            "screenshot: a headless run has no pixels (run with a window; in CI use "
            "SDL_VIDEODRIVER=offscreen)");
    std::string file = args[0];
    Screenshot::Request(file);
    return Step::Frames(1, [file] {
        // No result means the request is still pending, so it is cancelled. Otherwise an empty
        // string is success and other text is the error.
        auto result = Screenshot::TakeResult();
        if (!result) {
            Screenshot::Cancel();
            return Step::Fail("screenshot " + file +
                              ": the frame was not drawn (no UI render pass ran)");
        }
        if (!result->empty()) return Step::Fail("screenshot " + file + ": " + *result);
        return Step::Done();
    });
}

nlohmann::json DumpUi() {
    nlohmann::json canvases = nlohmann::json::array();
    nlohmann::json buttons = nlohmann::json::array();
    nlohmann::json texts = nlohmann::json::object();  // path -> what the player reads
    for (Canvas* c : Canvas::Layers()) {
        // The search also reaches texts under nested canvases; the LayerOf test lists each under
        // its own canvas only.
        for (Text* t : c->gameObject()->GetComponentsInChildren<Text>())
            if (Canvas::LayerOf(t->gameObject()) == c && !t->text().empty())
                texts[UiObjectPath(t->gameObject())] = t->text();
        canvases.push_back(
            {{"path", UiObjectPath(c->gameObject())}, {"sortingOrder", c->sortingOrder()}});
        for (Button* b : c->gameObject()->GetComponentsInChildren<Button>()) {
            // Inactive or disabled buttons are left out, while a faded-out one stays in with
            // visible set to false.
            if (!b->isActiveAndEnabled() || Canvas::LayerOf(b->gameObject()) != c) continue;
            UiNode node = CanvasWalker::NodeOf(b->gameObject());
            buttons.push_back({{"path", UiObjectPath(b->gameObject())},
                               {"interactable", b->IsInteractable()},
                               {"visible", node.alpha > 0}});
        }
    }
    return {{"canvases", canvases},
            {"buttons", buttons},
            {"texts", texts},
            {"pointerOverUI", EventSystem::IsPointerOverUI()},
            // The keyboard's focus ("" for none) and whether its ring shows.
            {"focus", FocusNavigation::focused()
                          ? UiObjectPath(FocusNavigation::focused()->gameObject())
                          : std::string()},
            {"focusRing", FocusNavigation::ringShown()}};
}

}  // namespace

// Climbs from the object to its root, putting each parent's name in front: "Label", "Panel/Label",
// "Canvas/Panel/Label". Null gives an empty string.
std::string UiObjectPath(const GameObject* object) {
    std::string path;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

void RegisterUiAutomation() {
    ScriptRunner::Register("click", "click PATH", Click);
    ScriptRunner::Register("screenshot", "screenshot FILE", Shot);
    StateDump::AddSection("ui", DumpUi);
}

}  // namespace tg
