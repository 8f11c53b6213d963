// The HUD's layout on shapes from 3:4 to the tallest phones: every control on screen, none on
// top of another, the top controls at the top edge and the items at the bottom edge, the
// banner and the items-received card inside the screen; the banner and its cancel button in
// every language, on every shape down to 3:4.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HudFixture.h"
#include "LayoutChecks.h"
#include "app/LocalizationManager.h"
#include "app/UiKit.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;
using Rect = RectTransform::Rect;

// A screen size in pixels. The name labels the case in test names and failure messages.
struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// Bounds are in canvas units, the same space as ScreenRectInUnits, so they can be compared
// directly at every resolution.
Rect Bounds(const GameObject* go) {
    return go->rectTransform()->CanvasBounds();
}
Rect Bounds(const Component* c) {
    return Bounds(c->gameObject());
}

using test::Describe;
using test::Inside;
using test::Overlap;

class HudLayoutTest : public test::HudFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The size is set before the scene starts, so the HUD is built for this shape rather than
        // resized to it.
        Screen::SetSize(GetParam().width, GetParam().height);
        StartScene();
    }
    // The controls the player sees in normal play, with the slider of manual time.
    std::vector<std::pair<std::string, Rect>> Controls() const {
        // The names matter to the tests: "mission" and "badge" mark the one pair allowed to
        // overlap, and the prefix "item" marks the bottom group. The rectangles are copies, so
        // call this again after anything has moved.
        std::vector<std::pair<std::string, Rect>> out = {
            {"mission", Bounds(hud->_missionButton)},
            {"badge", Bounds(hud->_missionButton->transform()->Find("Notice")->gameObject())},
            {"pause", Bounds(hud->_settingButton)},
            {"time", Bounds(hud->_timeCheckButton)},
            {"slider", Bounds(hud->_timeSlider)},
            {"progress", Bounds(hud->_buildingInfoButton)}};
        for (int i = 0; i < PlaySceneUIController::kItemCount; ++i)
            out.emplace_back("item " + std::to_string(i),
                             Bounds(hud->_itemButtons[static_cast<std::size_t>(i)]));
        return out;
    }
};

TEST_P(HudLayoutTest, ControlsSitOnScreenApartAndAtTheirEdges) {
    const Rect screen = RectTransform::ScreenRectInUnits();
    const auto controls = Controls();
    for (const auto& [name, r] : controls)
        EXPECT_TRUE(Inside(r, screen)) << name << " " << Describe(r) << " leaves the screen";
    // Each pair is compared once because b starts after a. The exemption inside therefore relies
    // on "mission" being listed before "badge".
    for (std::size_t a = 0; a < controls.size(); ++a)
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            // The badge belongs on its button's corner.
            if (controls[a].first == "mission" && controls[b].first == "badge") continue;
            EXPECT_FALSE(Overlap(controls[a].second, controls[b].second))
                << controls[a].first << " " << Describe(controls[a].second) << " covers "
                << controls[b].first << " " << Describe(controls[b].second);
        }
    // The top controls hug the top edge, the items the bottom edge, leaving the board between.
    for (const auto& [name, r] : controls) {
        // With position 0, rfind matches only at the start of the name. Heights grow upwards: on a
        // screen 1000 units high the items' tops must stay below 160 and the other controls'
        // bottoms above 740.
        if (name.rfind("item", 0) == 0) {
            EXPECT_LT(r.yMax(), screen.height * 0.16f) << name;
        } else {
            EXPECT_GT(r.y, screen.height * 0.74f) << name;
        }
    }
    // The badge stands out over the button's upper right.
    const Rect mission = Bounds(hud->_missionButton);
    const Rect badge = Bounds(hud->_missionButton->transform()->Find("Notice")->gameObject());
    EXPECT_GT(badge.center().x, mission.center().x);
    EXPECT_GT(badge.center().y, mission.center().y);
    // The badge may end at most 10 units short of the button's right edge.
    EXPECT_GT(badge.xMax(), mission.xMax() - 10);
}

TEST_P(HudLayoutTest, BannerAndCancelAreOnScreenWhileTheGroupsAreAway) {
    hud->SetOnSkillInfoUI(ItemType::TierUp);
    // Bounds taken in the middle of the slide would show the groups and the banner on their way,
    // so the movement has to finish first.
    SettleSlide();
    const Rect screen = RectTransform::ScreenRectInUnits();
    const Rect banner =
        Bounds(hud->_skillInfoUIAnchor->transform()->Find("SkillInfoPanel")->gameObject());
    const Rect cancel = Bounds(hud->_skillCancelButton);
    EXPECT_TRUE(Inside(banner, screen)) << Describe(banner);
    EXPECT_TRUE(Inside(cancel, screen)) << Describe(cancel);
    // The banner and the cancel button take over the top and bottom bands that the controls have
    // just left.
    EXPECT_GT(banner.y, screen.height * 0.7f);
    EXPECT_LT(cancel.yMax(), screen.height * 0.2f);
    // Every control has left the screen.
    for (const auto& [name, r] : Controls())
        EXPECT_FALSE(Overlap(r, screen)) << name << " " << Describe(r) << " is still on screen";
}

TEST_P(HudLayoutTest, ItemsReceivedCardHoldsFourRewardsOnScreen) {
    // Given in ItemType order, so display i is also place i in the row. The two-digit counts make
    // the labels wider than a single digit would.
    itemCount->SetOnUI({{ItemType::Undo, 10},
                        {ItemType::Cleaner, 10},
                        {ItemType::ClearLowTier, 10},
                        {ItemType::TierUp, 10}});
    RunFor(0.3);  // the appear clip has settled
    const Rect screen = RectTransform::ScreenRectInUnits();
    const Rect card = Bounds(itemCount->transform()->Find("Card")->gameObject());
    EXPECT_TRUE(Inside(card, screen)) << Describe(card);
    Rect previous{};
    for (int i = 0; i < 4; ++i) {
        const Rect d = Bounds(itemCount->_itemObj[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(Inside(d, card)) << "display " << i << " " << Describe(d);
        // Comparing neighbours is enough for a single row. The first display has none, and
        // `previous` is still an empty rectangle then.
        if (i > 0) {
            EXPECT_FALSE(Overlap(previous, d)) << "displays " << i - 1 << " and " << i;
        }
        previous = d;
    }
    EXPECT_TRUE(Inside(Bounds(itemCount->_closeButton), card));
    // Reports each problem as its own failure without stopping, so one run lists them all.
    for (const std::string& problem : test::PanelProblems(itemCount->gameObject()))
        ADD_FAILURE() << problem;
}

// Takes no parameter, unlike HudLayoutTest: the languages, items and shapes are looped over inside
// a single test.
class HudLanguageLayoutTest : public test::HudFixture {};

TEST_F(HudLanguageLayoutTest, BannerAndCancelFitInEveryLanguage) {
    const ScreenCase screens[] = {
        {"NineBySixteen", 750, 1334}, {"NineByTwentyOne", 1080, 2520}, {"ThreeByFour", 1536, 2048}};
    for (SystemLanguage language : LocalizationManager::kShippedLanguages) {
        // Stored before the scene starts, because the language is taken up during the start; the
        // assertion below confirms that it was.
        PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(language));
        StartScene();
        // The checks below measure the language's own texts.
        ASSERT_EQ(LocalizationManager::_instance->GetCurrentSystemLanguage(), language);
        // These are the two items that wait for a target block and so bring up the banner.
        for (ItemType item : {ItemType::Cleaner, ItemType::TierUp}) {
            hud->SetOnSkillInfoUI(item);
            SettleSlide();
            ASSERT_EQ(UiKit::ButtonLabel(hud->_skillCancelButton)->text(),
                      LocalizationManager::_instance->GetLocalizedString("Button_Cancel"));
            for (const ScreenCase& s : screens) {
                // Here the open banner is resized in place, so the layout must follow a change of
                // screen size without being rebuilt.
                Screen::SetSize(s.width, s.height);
                for (const std::string& problem : test::PanelProblems(hud->_skillInfoUIAnchor))
                    ADD_FAILURE() << static_cast<int>(language) << " item "
                                  << static_cast<int>(item) << " at " << s.name << ": " << problem;
            }
            // Back to one fixed size and to normal play, so the next item's banner opens and
            // settles under known conditions.
            Screen::SetSize(750, 1334);
            hud->SkillCancelButtonEvent();
        }
        // Each language needs a fresh fixture, since the scene is started again. The framework has
        // already run SetUp before the first round and runs TearDown after the last, so this order
        // keeps the calls paired.
        TearDown();
        SetUp();
    }
}

// The shapes run from 3:4, the widest, to 9:21, the narrowest. The first two are both practically
// 9:16 at different pixel counts, so they exercise the scaling rather than the shape.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(ScreenCase{"NineBySixteen", 750, 1334},
                                           ScreenCase{"FullHd", 1080, 1920},
                                           ScreenCase{"NineByNineteenAndAHalf", 1080, 2340},
                                           ScreenCase{"NineByTwentyOne", 1080, 2520},
                                           ScreenCase{"ThreeByFour", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tg
