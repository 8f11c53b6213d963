/*
 * Checks which calls the push manager makes on the native side. A recording bridge is installed
 * before the manager is first asked for, so the creation of the receiver lands in the record along
 * with the later calls. The tests then call the manager and compare receiver, method name and
 * arguments with the record. No device or real notification is involved.
 */
#include <gtest/gtest.h>

#include "app/LocalPushManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/RecordingNativeBridge.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// Compared as a whole with the class the manager creates and with the target of each recorded
// call, so it must match the manager's own string to the letter.
constexpr const char* kReceiver = "com.brimvale.androidLocalPush.AlarmReceive";

class LocalPushManagerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NativeBridge::Set(&bridge);
        push = LocalPushManager::GetSharedInstance();
    }
    // The engine goes down while the bridge is still installed, so a native call made on the way
    // still finds it. The pointer is cleared before the fixture, which owns the bridge, is
    // destroyed.
    void TearDown() override {
        EngineFixture::TearDown();
        NativeBridge::Set(nullptr);
    }
    RecordingNativeBridge bridge;
    LocalPushManager* push = nullptr;
};

// SetUp has already asked for the manager once. The second request must return the same object,
// and the record must hold a single creation.
TEST_F(LocalPushManagerTest, CreatesOneReceiverOnARunLongObject) {
    EXPECT_EQ(LocalPushManager::GetSharedInstance(), push);
    EXPECT_EQ(push->gameObject()->name(), "LocalPushManager");
    EXPECT_EQ(bridge.created(), std::vector<std::string>{kReceiver});
}

struct RegistCase {
    const char* name;
    Color color;
    DateTime date;
    std::string dateText;
    // Expected channels after scaling to 0..255 and cutting off the fraction: 0.5 * 255 = 127.5
    // gives 127, where rounding would give 128.
    int red, green, blue;
    // gtest finds this overload by argument type and prints the case name in a failure instead of
    // raw bytes.
    friend void PrintTo(const RegistCase& c, std::ostream* os) { *os << c.name; }
};

class RegistTest : public LocalPushManagerTest, public ::testing::WithParamInterface<RegistCase> {};

TEST_P(RegistTest, SendsDateWithoutLeadingZerosAndTruncatedColour) {
    const RegistCase& c = GetParam();
    push->SetLocalNotification("7", "daily", "Title", "Text", c.color, c.date);
    ASSERT_EQ(bridge.calls().size(), 1u);
    // The 255 ahead of red, green and blue is the same in all cases, although their alpha values
    // are 1, 0 and 0.5: the colour's own alpha is not sent.
    EXPECT_EQ(bridge.calls()[0],
              (RecordingNativeBridge::Record{
                  kReceiver,
                  "RegistLocalNotification",
                  {"7", "daily", "Title", "Text", c.dateText, 255, c.red, c.green, c.blue}}));
}

// The dates cover one-digit parts, the last minute of a year and hour and minute zero. The 41
// seconds of the first case do not appear in its text, which ends with the minute.
INSTANTIATE_TEST_SUITE_P(Cases, RegistTest,
                         ::testing::Values(RegistCase{"HalfGreenTruncates",
                                                      {1.0f, 0.5f, 0.0f, 1.0f},
                                                      DateTime::FromParts(2026, 5, 5, 9, 3, 41),
                                                      "2026/5/5/9/3",
                                                      255,
                                                      127,
                                                      0},
                                           RegistCase{"LastMinuteOfDay",
                                                      {0.2f, 0.4f, 0.6f, 0.0f},
                                                      DateTime::FromParts(2026, 12, 31, 23, 59),
                                                      "2026/12/31/23/59",
                                                      51,
                                                      102,
                                                      153},
                                           RegistCase{"Midnight",
                                                      {0.0f, 0.0f, 1.0f, 0.5f},
                                                      DateTime::FromParts(2027, 1, 1, 0, 0),
                                                      "2027/1/1/0/0",
                                                      0,
                                                      0,
                                                      255}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three calls but two records: iOS_LocalPushRegist must leave no trace on this bridge. An extra
// record would fail the comparison, since the whole list is compared.
TEST_F(LocalPushManagerTest, RemoveAndClearCallTheReceiver) {
    push->RemoveLocalNotification("12");
    push->ClearLocalPush();
    push->iOS_LocalPushRegist();
    EXPECT_EQ(bridge.calls(),
              (std::vector<RecordingNativeBridge::Record>{
                  {kReceiver, "RemoveLocalNotification", {"12"}}, {kReceiver, "CancelAll", {}}}));
}

}  // namespace
}  // namespace tg
