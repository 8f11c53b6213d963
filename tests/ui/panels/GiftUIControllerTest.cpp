// The gift panel on its own: five gifts a window and no sixth, each one item more in the record,
// saved, and told to the screens above; the remaining time as "HH:MM:SS".
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "app/PopupUIController.h"
#include "app/SpriteChangeController.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "engine/core/Clock.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "support/GameFixture.h"
#include "ui/panels/GiftUIController.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;

class GiftUIControllerTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Analytics::ClearRecent();
        GameObject* canvas = UiKit::MakeCanvas("PanelUI", 10);
        panel = GiftUIController::Create(canvas->transform(), nullptr, nullptr);
        PopupUIController::Create(UiKit::MakeCanvas("PopupUI", 20)->transform());
        panel->_showItemsReceived = [this](const std::vector<RewardItem>& items) {
            shown.push_back(items);
        };
        Frames(1);
    }
    // What the record holds of each item, by ItemType.
    static std::array<int, 4> Stocks(const PlayerStatistics& record) {
        return {record._undoItemCount, record._cleanerItemCount, record._clearLowTierItemCount,
                record._magicStickItemCount};
    }
    static int Total(const PlayerStatistics& record) {
        const auto s = Stocks(record);
        return std::accumulate(s.begin(), s.end(), 0);
    }
    // A press on gift `i` and yes in the pop-up.
    void Take(int i) {
        panel->_giftButton[static_cast<std::size_t>(i)]->OnPointerClick(click);
        Frames(1);
        PopupUIController::_instance->_okButton->onClick().Invoke();
        RunFor(0.3);  // the pop-up has closed
    }
    std::string Key(int i) const {
        Transform* label =
            panel->_giftButton[static_cast<std::size_t>(i)]->transform()->Find("Text");
        return label->gameObject()->GetComponent<TextLocalizationController>()->_localizationId;
    }
    int Frame(int i) const {
        Transform* frame =
            panel->_giftButton[static_cast<std::size_t>(i)]->transform()->Find("Image_Frame");
        return frame->gameObject()->GetComponent<SpriteChangeController>()->_spriteIndex;
    }
    std::vector<std::string> Places() const {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : Analytics::Recent())
            if (e.name == "ad_gift")
                for (const auto& [name, value] : e.parameters)
                    if (name == "show_place") out.push_back(value);
        return out;
    }

    GiftUIController* panel = nullptr;
    std::vector<std::vector<RewardItem>> shown;
    PointerEventData click;
};

TEST_F(GiftUIControllerTest, FiveGiftsAWindowEachOneItemSavedAndNoSixth) {
    bool inWorld = false;
    int badgeRefreshes = 0, playRefreshes = 0;
    panel->_refreshWorldGiftBadge = [&] {
        ++badgeRefreshes;
        return inWorld;
    };
    panel->_refreshPlayScreens = [&] { ++playRefreshes; };
    panel->SetOnUI();
    for (int i = 0; i < GiftUIController::kGiftCount; ++i) {
        EXPECT_EQ(Key(i), "Gift_Get");
        EXPECT_EQ(Frame(i), 1);
        EXPECT_TRUE(panel->_giftButton[static_cast<std::size_t>(i)]->interactable());
    }
    EXPECT_TRUE(panel->_iconImageObj->activeSelf());
    EXPECT_FALSE(panel->_remainTimeObj->activeSelf());

    for (int n = 1; n <= GiftUIController::kGiftCount; ++n) {
        SCOPED_TRACE(n);
        inWorld = n % 2 == 0;
        const std::array<int, 4> before = Stocks(Record());
        // Any gift left is the next one: the first press takes the last button.
        Take(n == 1 ? 4 : n - 1);
        EXPECT_EQ(GameData::GetAdGiftCount(), n);
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(n));
        ASSERT_EQ(shown.back().size(), 1u);
        const RewardItem gift = shown.back()[0];
        EXPECT_EQ(gift._count, 1);
        std::array<int, 4> expected = before;
        ++expected[static_cast<std::size_t>(gift._itemType)];
        EXPECT_EQ(Stocks(Record()), expected) << "one item of the kind shown";
        EXPECT_EQ(Stocks(Stored()), expected) << "saved at once";
        for (int i = 0; i < GiftUIController::kGiftCount; ++i) {
            const bool taken = i < n;
            EXPECT_EQ(Key(i), taken ? "Gift_Got" : "Gift_Get") << i;
            EXPECT_EQ(Frame(i), taken ? 0 : 1) << i;
            EXPECT_EQ(panel->_giftButton[static_cast<std::size_t>(i)]->interactable(), !taken) << i;
        }
        EXPECT_EQ(panel->_iconImageObj->activeSelf(), n < 5);
        EXPECT_EQ(panel->_remainTimeObj->activeSelf(), n == 5);
    }
    EXPECT_EQ(Places(), (std::vector<std::string>{"ingame", "world", "ingame", "world", "ingame"}));
    EXPECT_EQ(badgeRefreshes, 5);
    EXPECT_EQ(playRefreshes, 5);

    // A sixth: the buttons take no press, and a yes left over from an open pop-up gives nothing.
    const int total = Total(Record());
    for (int i = 0; i < GiftUIController::kGiftCount; ++i) {
        panel->_giftButton[static_cast<std::size_t>(i)]->OnPointerClick(click);
        Frames(1);
        EXPECT_FALSE(PopupUIController::_instance->gameObject()->activeInHierarchy());
    }
    panel->AdFinishCallback();
    EXPECT_EQ(GameData::GetAdGiftCount(), 5);
    EXPECT_EQ(Total(Record()), total);
    EXPECT_EQ(shown.size(), 5u);
}

TEST_F(GiftUIControllerTest, NoInThePopupGivesNothing) {
    panel->SetOnUI();
    panel->_giftButton[0]->OnPointerClick(click);
    Frames(1);
    ASSERT_TRUE(PopupUIController::_instance->gameObject()->activeInHierarchy());
    const int total = Total(Record());
    PopupUIController::_instance->_cancelButton->onClick().Invoke();
    Frames(1);
    EXPECT_EQ(GameData::GetAdGiftCount(), 0);
    EXPECT_EQ(Total(Record()), total);
    EXPECT_TRUE(shown.empty());
}

TEST_F(GiftUIControllerTest, TheRemainingTimeReadsHoursMinutesAndSecondsOfTwoDigitsAtLeast) {
    const DateTime now = DateTime::FromParts(2026, 12, 25, 18, 0, 0);
    struct Case {
        std::int64_t left;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},          {3661, "01:01:01"},
        {86399, "23:59:59"}, {100 * 3600, "100:00:00"},  // a stored end days away
        {-30, "00:00:00"},  // a window that ended in the play scene, where nothing renews it
    };
    for (const Case& c : cases) {
        panel->ShowRemainTime(now.AddSeconds(c.left), now);
        EXPECT_EQ(panel->_remainTime->text(), c.text) << c.left;
    }

    // Open, the panel counts down by itself from the stored end and the pinned clock.
    Clock::Set(now);
    GameData::SetAdGiftCount(5);
    GameData::SetAdGiftRefreshTime(now.AddHours(1));
    panel->SetOnUI();
    Frames(2);
    EXPECT_EQ(panel->_remainTime->text(), "01:00:00");
    RunFor(2.0);
    EXPECT_EQ(panel->_remainTime->text(), "00:59:58");

    // It keeps the parsed end between reads, yet follows any change of the store.
    GameData::SetAdGiftRefreshTime(Clock::Now().AddHours(3));
    Frames(7);
    EXPECT_EQ(panel->_remainTime->text(), "03:00:00");
    PlayerPrefs::DeleteKey("AdGiftRefreshTime");
    Frames(7);
    EXPECT_EQ(panel->_remainTime->text(), "00:00:00");
}

}  // namespace
}  // namespace tg
