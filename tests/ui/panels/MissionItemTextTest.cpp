// The words of a mission entry: the countdown's parts and a mission's text with its values put
// in, in English and in Korean.
#include <gtest/gtest.h>

#include <string>

#include "app/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "support/GameFixture.h"
#include "ui/panels/MissionItemUIController.h"

namespace tg {
namespace {

using MissionType = Enums::MissionType;

// The countdown test loads no language, because RemainTimeText is given just two times; the tests
// that compare words call Language first.
class MissionItemTextTest : public test::GameFixture {
protected:
    // Makes a new manager object on each call, so a test calls it once, before it asks for a text.
    LocalizationManager* Language(SystemLanguage language) {
        auto* loc = GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        loc->LoadScript(language);
        return loc;
    }
};

TEST_F(MissionItemTextTest, TheCountdownShowsTwoDigitPartsOfTheTimeLeft) {
    // The refresh time stays fixed and the current time moves: 3661 seconds left puts now at
    // 22:58:59 the evening before, which reads "01:01:01".
    const DateTime refresh = DateTime::FromParts(2026, 12, 23, 0, 0, 0);
    const struct {
        std::int64_t secondsLeft;
        const char* text;
    } cases[] = {
        {12 * 3600, "12:00:00"},
        {12 * 3600 - 1, "11:59:59"},
        {3661, "01:01:01"},
        {59, "00:00:59"},
        {0, "00:00:00"},
        // Just passed: the refresh check fills the slot within a second.
        {-1, "00:00:-01"},
    };
    // The time left is not clamped at zero: with -1 the current time is one second past the
    // refresh, and the sign stays on the seconds part.
    for (const auto& c : cases)
        EXPECT_EQ(
            MissionItemUIController::RemainTimeText(refresh, refresh.AddSeconds(-c.secondsLeft)),
            c.text)
            << c.secondsLeft;
}

TEST_F(MissionItemTextTest, EachKindPutsItsValuesIntoItsText) {
    // The expected texts below are English literals, so the language must be loaded before the
    // first call.
    Language(SystemLanguage::English);
    // What the two parameters mean depends on the kind. TierInCountry reads 1 and 7 as USA and Lv.
    // 7, PlayInCountry reads 2 and 3 as China and Master, and ConstructTier takes the level from
    // param0 and the count from maxProgress. The 99 of PlayOneTime must not show up in its text.
    const struct {
        MissionType type;
        int param0, param1, maxProgress;
        const char* text;
    } cases[] = {
        {MissionType::TierInCountry, 1, 7, 1, "Build the Office Block (Lv. 7) in USA"},
        {MissionType::PlayInCountry, 2, 3, 1, "Play China on Master"},
        {MissionType::PlayOneTime, 0, 99, 1, "Finish a game in Egypt"},
        {MissionType::ConstructTier, 6, 0, 8, "Build 8 buildings of Lv. 6"},
        {MissionType::Adballoon, 0, 0, 3, "Catch the gift balloon 3 times"},
        {MissionType::Share, 0, 0, 1, "Share a picture of your board"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            MissionItemUIController::MissionContents(c.type, c.param0, c.param1, c.maxProgress),
            c.text)
            << static_cast<int>(c.type);
}

TEST_F(MissionItemTextTest, TheBuildingIsTheCountrysBuildingOfThatTier) {
    LocalizationManager* loc = Language(SystemLanguage::Korean);
    const std::string text =
        MissionItemUIController::MissionContents(MissionType::TierInCountry, 1, 7, 1);
    const std::string building = loc->GetLocalizedString("Bdg_USA_07");
    // An empty name would be found in any string, so the next check would prove nothing without
    // this one.
    ASSERT_FALSE(building.empty());
    EXPECT_NE(text.find(building), std::string::npos) << text;
    EXPECT_NE(text.find(loc->GetLocalizedString("Country_1")), std::string::npos) << text;
    EXPECT_NE(text.find('7'), std::string::npos) << text;
    // A mark still in the text would mean that a value was not put in its place.
    for (char mark : {'*', '@', '#'}) EXPECT_EQ(text.find(mark), std::string::npos) << text;
}

}  // namespace
}  // namespace tg
