// iPhoneXUIAlignController: the shift belongs to two phone models only.
#include <gtest/gtest.h>

#include "app/UiKit.h"
#include "app/iPhoneXUIAlignController.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/DeviceInfo.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

using iPhoneXUIAlignTest = test::EngineFixture;

// The whole model name has to match: "iPhone10,30" starts with "iPhone10,3" and still must not
// shift, which a prefix comparison would get wrong.
TEST_F(iPhoneXUIAlignTest, ShiftsOnlyOnTheTwoNotchedModels) {
    const struct {
        const char* model;
        bool shifts;
    } cases[] = {{"iPhone10,3", true},  {"iPhone10,6", true},   {"iPhone10,2", false},
                 {"iPhone11,2", false}, {"iPhone10,30", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(iPhoneXUIAlignController::ShiftsOn(c.model), c.shifts) << c.model;
}

TEST_F(iPhoneXUIAlignTest, ThisDesktopKeepsTheLayout) {
    // Stops here on a device that does shift, where the position checked below would not hold.
    ASSERT_FALSE(iPhoneXUIAlignController::ShiftsOn(DeviceInfo::deviceModel()));
    GameObject* bar =
        UiKit::MakeGroup(UiKit::MakeCanvas("UI", 0)->transform(), "TopBar", {0, 600}, {750, 120});
    // Switched off while the component is added, so the offset is in place before activation.
    bar->SetActive(false);
    auto* align = bar->AddComponent<iPhoneXUIAlignController>();
    align->_offsetY = -60;
    bar->SetActive(true);
    // The filled pointer proves the component ran, so the unchanged 600, rather than 540, is its
    // decision.
    EXPECT_EQ(align->_localRectTransform, bar->rectTransform());
    EXPECT_EQ(bar->rectTransform()->anchoredPosition(), Vec2(0, 600));
}

}  // namespace
}  // namespace tg
