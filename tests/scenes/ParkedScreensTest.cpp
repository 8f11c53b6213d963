// Screens hidden by parking them beside the canvas stay hidden in a window of any shape: what a
// landscape window shows of the map and of a game is what the portrait one shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/ForEachComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiAutomation.h"
#include "model/GameData.h"
#include "scenes/GameScenes.h"
#include "scenes/InGameSceneSetup.h"
#include "scenes/WorldScene.h"

namespace tg {
namespace {

// Loads a scene in one window shape after another, lets it run, and compares which interface
// objects draw inside the window. The first, portrait shape sets the baseline, and a path seen
// only in a later shape is a failure. Both tests share this comparison and differ only in the
// loader they pass to it.
class ParkedScreensTest : public test::InGameSceneSetup {
protected:
    // The screen size is shared state that outlives a test, so the portrait size is put back for
    // whatever runs next.
    void TearDown() override {
        InGameSceneSetup::TearDown();
        Screen::SetSize(750, 1334);
    }

    // The paths of the interface's objects that draw something inside the window.
    static std::set<std::string> ShownScreens() {
        std::set<std::string> shown;
        const RectTransform::Rect window = RectTransform::ScreenRectInUnits();
        for (Canvas* layer : Canvas::Layers())
            CanvasWalker::Walk(layer, [&](const UiNode& node) {
                if (!node.rect || node.alpha <= 0) return false;
                bool drawn = false;
                ForEachComponent<Graphic>(node.object, [&](Graphic* g) {
                    drawn = drawn || (g->enabled() && g->color().a * g->tint().a > 0);
                });
                // An object that draws nothing itself still returns true, since its children may
                // draw.
                if (!drawn) return true;
                const RectTransform::Rect& r = node.localRect;
                // The bounds start inside out, so the first corner replaces both. All four corners
                // are mapped because a rotation or flip in toCanvas can make any of them the
                // extreme one.
                Vec2 lo(1e9f), hi(-1e9f);
                for (const Vec2& c : {Vec2(r.x, r.y), Vec2(r.xMax(), r.y), Vec2(r.x, r.yMax()),
                                      Vec2(r.xMax(), r.yMax())}) {
                    const Vec2 p = Vec2(node.toCanvas * Vec3(c, 1));
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                // Touching an edge counts as outside: if the window ends at x = 375, a rect
                // starting at 375 is hidden and one starting at 374 is shown.
                if (hi.x <= window.x || lo.x >= window.xMax() || hi.y <= window.y ||
                    lo.y >= window.yMax())
                    return true;
                shown.insert(UiObjectPath(node.object));
                return true;
            });
        return shown;
    }

    // What each shape shows beyond the portrait window's screens, after `load` and a while.
    template <class Load>
    void ExpectNothingMoreThanPortrait(Load&& load) {
        std::set<std::string> portrait;
        for (auto [w, h] : {std::pair{750, 1334}, std::pair{1920, 1080}, std::pair{2560, 1080}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            Screen::SetSize(w, h);
            // Size and record are set before the load, so every shape builds its layout from the
            // same starting state.
            ResetRecord();
            load();
            RunFor(6);
            const std::set<std::string> shown = ShownScreens();
            // This also guarantees that the baseline is filled on the first pass only.
            ASSERT_FALSE(shown.empty());
            if (portrait.empty()) {
                portrait = shown;
                continue;
            }
            std::set<std::string> extra;
            // The difference is one-way: with portrait {A, B} and wide {B, C}, only C is reported.
            std::set_difference(shown.begin(), shown.end(), portrait.begin(), portrait.end(),
                                std::inserter(extra, extra.end()));
            for (const std::string& path : extra)
                ADD_FAILURE() << "shown only in this shape: " << path;
        }
    }
};

TEST_F(ParkedScreensTest, TheMapShowsNoHiddenScreenInAWideWindow) {
    // The login type is set inside the loader so that it holds after each ResetRecord.
    ExpectNothingMoreThanPortrait([] {
        GameData::SetLogInType(Enums::LogInType::Guest);
        RegisterGameScenes();
        SceneManager::LoadScene(kWorldScene);
    });
}

TEST_F(ParkedScreensTest, AGameShowsNoHiddenScreenInAWideWindow) {
    // No stored game is passed, so each shape starts a new one.
    ExpectNothingMoreThanPortrait([] { Load(Country::Egypt, Enums::DifficultyState::Normal); });
}

}  // namespace
}  // namespace tg
