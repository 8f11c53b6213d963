// The gift balloon headless: its schedule (parked, crossing, parked again), the width of its
// flight by screen shape, the touch with its question, the weights of its bundle table, and
// the win and the dead end that send it away.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "app/PopupUIController.h"
#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "model/GameData.h"
#include "support/GameFixture.h"
#include "ui/play/AdBalloonController.h"
#include "ui/play/ItemCountUIController.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;

// Runs the gift balloon through simulated minutes and watches its position, its touch button, the
// pop-up and the analytics events. Build() is kept out of SetUp so that a test can first set the
// screen size or a mission. The balloon waits parked for 180 seconds, crosses from right to left,
// and parks again when it leaves the screen, when its gift is accepted or when it is disabled. The
// timings in the tests sit just before and just after these moments.
class AdBalloonControllerTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The event record outlasts a single scene, so events from before would be counted by
        // Shows().
        Analytics::ClearRecent();
    }
    // The balloon as the play scene makes it, after its first frame.
    void Build() {
        GameObject* canvas = UiKit::MakeCanvas("PlaySceneUI", 0);
        // The balloon gets the canvas for its touch button and a separate object for its model.
        balloon = AdBalloonController::Create(canvas->GetComponent<Canvas>(),
                                              GameObject::Create("Model"));
        received = ItemCountUIController::Create(UiKit::MakeCanvas("PanelUI", 10)->transform());
        PopupUIController::Create(UiKit::MakeCanvas("PopupUI", 20)->transform());
        Frames(1);
    }
    float X() const { return balloon->transform()->position().x; }
    // Asks for the whole hierarchy, so a hidden parent also makes the button untouchable.
    bool Touchable() const { return balloon->_touchButton->gameObject()->activeInHierarchy(); }
    // Counts the events whose full parameter list is this one pair; an event with a further
    // parameter would not match. In these tests "false" marks a flight that ended untaken and
    // "true" an accepted gift.
    int Shows(const std::string& value) const {
        int n = 0;
        for (const AnalyticsEvent& e : Analytics::Recent())
            if (e.name == "adbaloon" &&
                e.parameters ==
                    std::vector<std::pair<std::string, std::string>>{{"is_show", value}})
                ++n;
        return n;
    }
    bool PopupOpen() const {
        return PopupUIController::_instance->gameObject()->activeInHierarchy();
    }
    void Touch() {
        balloon->_touchButton->onClick().Invoke();
        Frames(1);
    }

    AdBalloonController* balloon = nullptr;
    ItemCountUIController* received = nullptr;
};

TEST_F(AdBalloonControllerTest, ItWaitsThreeMinutesCrossesAndWaitsAgainWhenLeftAlone) {
    Build();
    const float half = balloon->_posX;
    // The later timings assume the narrowest flight, so a wider default screen has to stop the
    // test here.
    ASSERT_FLOAT_EQ(half, AdBalloonController::kBaseHalfWidth);
    EXPECT_EQ(X(), AdBalloonController::kParkX);
    EXPECT_FALSE(balloon->_isEnabled);
    EXPECT_FALSE(Touchable());
    RunFor(179.9);
    EXPECT_EQ(X(), AdBalloonController::kParkX) << "still waiting";
    // Now at 180.05 s, the balloon has flown for 0.05 s and moved 0.025 units, which is inside the
    // 0.1 allowed below.
    RunFor(0.15);
    EXPECT_TRUE(balloon->_isEnabled);
    EXPECT_TRUE(Touchable());
    EXPECT_GT(X(), half - 0.1f);
    EXPECT_LE(X(), half);
    // Half a unit a second, leftwards: 2 x 3.3 / 0.5 = 13.2 s for the crossing.
    RunFor(6.6);
    EXPECT_NEAR(X(), 0.0f, 0.1f);
    // Brings the flight to 13.05 s, just short of the 13.2 s it takes, so it must still be up.
    RunFor(6.4);
    EXPECT_TRUE(balloon->_isEnabled);
    EXPECT_EQ(Shows("false"), 0);
    // Brings the flight to 13.45 s; it ended about 0.25 s ago and the next wait has already begun.
    RunFor(0.4);
    EXPECT_EQ(Shows("false"), 1);
    EXPECT_EQ(X(), AdBalloonController::kParkX);
    EXPECT_FALSE(balloon->_isEnabled);
    EXPECT_FALSE(Touchable());
    // Again after the full wait from where it left.
    RunFor(179.5);
    EXPECT_FALSE(balloon->_isEnabled);
    // The wait stood at about 179.75 s; this takes it to about 180.35 s, past the limit.
    RunFor(0.6);
    EXPECT_TRUE(balloon->_isEnabled);
    EXPECT_EQ(Shows("true"), 0);
}

TEST_F(AdBalloonControllerTest, TheFlightWidensWithTheScreenBeyondTheReferenceShape) {
    struct Case {
        int w, h;
        float half;
    } cases[] = {
        {750, 1334, 3.3f},                                           // the reference shape
        {1200, 1600, 3.3f + 4.8f * (0.75f - 0.5622189f)},            // a tablet: about 4.2013
        {720, 1600, 3.3f},                                           // narrower than the reference
        {1334, 750, 3.3f + 4.8f * (1334.0f / 750.0f - 0.5622189f)},  // landscape
    };
    // The half width is 3.3 plus 4.8 for each unit of width over height beyond the reference, and
    // never less than 3.3. For 1200x1600 the ratio is 0.75, which is 0.1878 beyond, so 0.9013 is
    // added; 720x1600 has 0.45 and stays at 3.3.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Loading the scene again removes the balloon of the previous case, and the size is set
        // before Build() so the new one sees it from its first frame.
        SceneManager::LoadScene("Test");
        Screen::SetSize(c.w, c.h);
        Build();
        EXPECT_NEAR(balloon->_posX, c.half, 1e-4f);
        // Its camera sees the ends of the line just outside the picture, the middle inside.
        RunFor(180.1);
        const Camera* cam = balloon->_mainCam.get();
        const Vec3 start = cam->WorldToScreenPoint(balloon->transform()->position());
        // The balloon has already flown for about 0.1 s, or 0.05 units, so the true start lies
        // slightly further out still.
        EXPECT_GT(start.x, static_cast<float>(c.w)) << "enters from beyond the right edge";
        Vec3 middle = balloon->transform()->position();
        // Only x is changed, so the point keeps the height and depth of the flight line.
        middle.x = 0;
        const Vec3 centre = cam->WorldToScreenPoint(middle);
        EXPECT_NEAR(centre.x, static_cast<float>(c.w) * 0.5f, 1.0f);
        // Screen points count y upwards from the bottom edge, so a larger value is higher up.
        EXPECT_GT(centre.y, static_cast<float>(c.h) * 0.5f) << "above the board";
        EXPECT_LT(centre.y, static_cast<float>(c.h) * 0.9f) << "under the HUD's top";
    }
    EXPECT_NEAR(AdBalloonController::FlightHalfWidth(1200, 1600), 4.2013f, 1e-4f);
}

TEST_F(AdBalloonControllerTest, TheTouchAreaFollowsTheBalloonSeventyUnitsAbove) {
    Build();
    // Six seconds into the flight the balloon is at about 3.3 - 3.0 = 0.3, well inside the
    // picture.
    RunFor(186.0);
    const Camera* cam = balloon->_mainCam.get();
    const Vec3 pixels = cam->WorldToScreenPoint(balloon->transform()->position());
    const Vec2 canvas = {RectTransform::ScreenRectInUnits().width,
                         RectTransform::ScreenRectInUnits().height};
    // Turns pixels into canvas units measured from the centre: a point at half the screen's width
    // gives 0, one at the right edge gives half the canvas width.
    const Vec2 expected{pixels.x / static_cast<float>(Screen::width()) * canvas.x - canvas.x / 2,
                        pixels.y / static_cast<float>(Screen::height()) * canvas.y - canvas.y / 2 +
                            AdBalloonController::kTouchLift};
    const Vec2 at = balloon->_touchButton->gameObject()->rectTransform()->anchoredPosition();
    // One frame of flight apart at most.
    EXPECT_NEAR(at.x, expected.x, 2.0f);
    // Tighter than for x, because the flight runs sideways and a frame's delay hardly shows in the
    // height.
    EXPECT_NEAR(at.y, expected.y, 0.5f);
}

TEST_F(AdBalloonControllerTest, NoLetsItFlyOnAndYesParksItAndGrantsABundle) {
    // A balloon mission in slot 0 counts only the accepted gift.
    GameData::SetIsFirstMissionClear();
    GameData::SetMissionType(0, Enums::MissionType::Adballoon);
    GameData::SetMissionProgress(0, 0);
    // A goal of 3 keeps the mission unfinished after the single step this test makes.
    GameData::SetMaxMissionProgress(0, 3);
    Build();
    // Four seconds into the flight, at about x = 1.3, with some nine seconds left for both
    // touches.
    RunFor(184.0);
    const float before = X();
    Touch();
    ASSERT_TRUE(PopupOpen());
    EXPECT_LT(X(), before) << "flies on while the player decides";
    PopupUIController::_instance->_cancelButton->onClick().Invoke();
    Frames(2);
    EXPECT_TRUE(balloon->_isEnabled);
    EXPECT_LT(X(), before);
    EXPECT_EQ(Shows("true"), 0);
    EXPECT_EQ(GameData::GetMissionProgress(0), 0) << "no gift, no mission step";
    RunFor(0.3);

    // A copy and not a reference, otherwise the gift would change the old counts too.
    const PlayerStatistics old = Record();
    Touch();
    PopupUIController::_instance->_okButton->onClick().Invoke();
    Frames(1);
    EXPECT_EQ(Shows("true"), 1);
    EXPECT_EQ(GameData::GetMissionProgress(0), 1) << "the gift is a balloon mission step";
    EXPECT_EQ(X(), AdBalloonController::kParkX);
    EXPECT_FALSE(balloon->_isEnabled);
    EXPECT_FALSE(Touchable()) << "nothing left to touch where it was";
    EXPECT_TRUE(received->gameObject()->activeInHierarchy());
    // Both arrays list the counters in the same order, so an index stands for the same kind of
    // item in each.
    const std::array<int, 4> was = {old._undoItemCount, old._cleanerItemCount,
                                    old._clearLowTierItemCount, old._magicStickItemCount};
    const std::array<int, 4> now = {Record()._undoItemCount, Record()._cleanerItemCount,
                                    Record()._clearLowTierItemCount, Record()._magicStickItemCount};
    // The gain is overwritten by each kind that grew, so it means something only together with the
    // check that exactly one did.
    int grown = 0, gained = 0;
    for (std::size_t i = 0; i < 4; ++i)
        if (now[i] != was[i]) {
            ++grown;
            gained = now[i] - was[i];
        }
    EXPECT_EQ(grown, 1) << "one kind of item";
    EXPECT_TRUE(gained == 1 || gained == 2 || gained == 4) << gained;
    EXPECT_EQ(Stored()._undoItemCount, Record()._undoItemCount) << "saved";
    EXPECT_EQ(Stored()._magicStickItemCount, Record()._magicStickItemCount) << "saved";
    // The wait starts again from the touch.
    RunFor(179.8);
    EXPECT_FALSE(balloon->_isEnabled);
    RunFor(0.3);
    EXPECT_TRUE(balloon->_isEnabled);
}

// Draws many rewards and compares the share of each bundle with its weight. The entries add up to
// 49, the divisor used below.
TEST_F(AdBalloonControllerTest, EachBundleComesAsOftenAsItsShareOfTheTable) {
    // Item, count and entries out of 49.
    const std::map<std::pair<ItemType, int>, int> expected = {
        {{ItemType::Undo, 1}, 10},        {{ItemType::Undo, 2}, 10},
        {{ItemType::Undo, 4}, 5},         {{ItemType::TierUp, 1}, 5},
        {{ItemType::TierUp, 2}, 3},       {{ItemType::Cleaner, 1}, 5},
        {{ItemType::Cleaner, 2}, 3},      {{ItemType::ClearLowTier, 1}, 5},
        {{ItemType::ClearLowTier, 2}, 3},
    };
    // A fixed seed gives the same draws on every run, so the result cannot change by chance.
    Random::InitState(20261225);
    // 2000 draws for each of the 49 entries: a weight of 10 should come about 20000 times and a
    // weight of 3 about 6000 times.
    constexpr int kDraws = 98000;
    std::map<std::pair<ItemType, int>, int> seen;
    for (int i = 0; i < kDraws; ++i) {
        const RewardItem r = AdBalloonController::DrawReward();
        ++seen[{r._itemType, r._count}];
    }
    // Must come before the loop, since looking up a missing bundle in the map adds it with a count
    // of 0. A stray bundle that replaced a proper one keeps the size equal, but then the missing
    // one fails on its share.
    EXPECT_EQ(seen.size(), expected.size()) << "no bundle outside the table";
    for (const auto& [bundle, entries] : expected) {
        const double p = entries / 49.0;
        // One entry too many or too few shifts a share by 1/49, about 0.0204, while the tolerance
        // for a weight of 10 is about 0.0064.
        const double share = seen[bundle] / static_cast<double>(kDraws);
        // Five standard deviations of the share: a wrong weight is off by far more.
        const double tolerance = 5.0 * std::sqrt(p * (1.0 - p) / kDraws);
        EXPECT_NEAR(share, p, tolerance)
            << "item " << static_cast<int>(bundle.first) << " x" << bundle.second;
    }
}

TEST_F(AdBalloonControllerTest, DisabledItStaysAwayAndEnabledItWaitsTheFullThreeMinutes) {
    Build();
    // Disables the balloon in mid-flight, five seconds after it set off, to see that it does not
    // finish the crossing.
    RunFor(185.0);
    ASSERT_TRUE(balloon->_isEnabled);
    balloon->DisableAdballoon();
    EXPECT_FALSE(balloon->gameObject()->activeSelf());
    EXPECT_EQ(X(), AdBalloonController::kParkX);
    EXPECT_FALSE(Touchable());
    RunFor(400.0);
    EXPECT_EQ(X(), AdBalloonController::kParkX);
    balloon->EnableAdballoon();
    EXPECT_TRUE(balloon->gameObject()->activeSelf());
    // None of the 400 seconds spent disabled may count, or the balloon would set off before this
    // wait is over.
    RunFor(179.9);
    EXPECT_FALSE(balloon->_isEnabled);
    RunFor(0.2);
    EXPECT_TRUE(balloon->_isEnabled);
}

}  // namespace
}  // namespace tg
