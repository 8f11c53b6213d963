/*
 * Tests the two ways a notification can go: to the desktop scheduler if it accepts, otherwise into
 * PlayerPrefs, from where Update shows it once it is due. Fakes stand in for the scheduler and the
 * notification service, and the clock is set by hand, so no test waits in real time. The last
 * tests check date parsing and the command text built for the desktop tools.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"
#include "engine/platform/DesktopAlarmReceiver.h"
#include "engine/platform/FreedesktopNotifications.h"
#include "engine/platform/SystemdUserTimers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// A desktop scheduler that holds what it was given, or refuses all when `available` is off.
class FakeScheduler : public AlarmScheduler {
public:
    bool available = true;
    std::map<std::string, std::pair<DateTime, std::string>> scheduled;  // id -> (when, title)
    bool Schedule(const std::string& id, DateTime when, const std::string& title,
                  const std::string&) override {
        // Returning false is what makes the receiver keep the notification itself.
        if (!available) return false;
        scheduled[id] = {when, title};
        return true;
    }
    // Works even when available is off; the remove test cancels a scheduled entry after switching
    // it off.
    void Cancel(const std::string& id) override { scheduled.erase(id); }
    void CancelAll() override { scheduled.clear(); }
};

// A notification service that records the titles it showed.
class FakeNotifications : public NotificationService {
public:
    std::vector<std::string> shown;
    void Show(const std::string& title, const std::string&) override { shown.push_back(title); }
};

class DesktopAlarmReceiverTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Every date in the fixture tests is relative to this start, 9:00 on 5 May 2026.
        Clock::Set(DateTime::FromParts(2026, 5, 5, 9, 0));
    }
    // Goes through Call with the full argument list, as a caller by method name would. The date is
    // year/month/day/hour/minute.
    void Regist(const std::string& id, const std::string& title, const std::string& date) {
        receiver.Call("RegistLocalNotification",
                      {id, "key", title, "text", date, 255, 255, 127, 0});
    }
    FakeScheduler scheduler;
    FakeNotifications notifications;
    // Declared after the two fakes, so it is built after them and destroyed before them. Tests
    // flip scheduler.available later and the receiver sees it.
    DesktopAlarmReceiver receiver{scheduler, notifications};
};

TEST_F(DesktopAlarmReceiverTest, SchedulesWithTheDesktopSchedulerWhenThereIsOne) {
    Regist("1", "Morning", "2026/5/5/9/3");
    // Must come before the lookup by [], which would insert an empty entry for a missing id.
    ASSERT_EQ(scheduler.scheduled.count("1"), 1u);
    EXPECT_EQ(scheduler.scheduled["1"].first, DateTime::FromParts(2026, 5, 5, 9, 3));
    EXPECT_FALSE(PlayerPrefs::HasKey(DesktopAlarmReceiver::kPendingKey));
    // 600 seconds move the clock to 9:10, past the due time of 9:03, so a notification kept by the
    // receiver as well would show up twice for the user.
    Clock::Advance(600);
    receiver.Update();
    EXPECT_TRUE(notifications.shown.empty());  // the desktop shows it, not the game
}

TEST_F(DesktopAlarmReceiverTest, WithoutASchedulerKeepsItAndShowsItOnceWhenDue) {
    scheduler.available = false;
    Regist("1", "Morning", "2026/5/5/9/3");
    receiver.Update();
    EXPECT_TRUE(notifications.shown.empty());
    // A later run of the game still knows it.
    DesktopAlarmReceiver nextRun(scheduler, notifications);
    // 9:00 plus 180 seconds is 9:03, the due minute itself. The first Update shows the
    // notification and drops it from the store, so the second finds nothing.
    Clock::Advance(3 * 60);
    nextRun.Update();
    nextRun.Update();
    EXPECT_EQ(notifications.shown, std::vector<std::string>{"Morning"});
    EXPECT_FALSE(PlayerPrefs::HasKey(DesktopAlarmReceiver::kPendingKey));
}

TEST_F(DesktopAlarmReceiverTest, RegistWithTheSameIdReplaces) {
    scheduler.available = false;
    Regist("1", "First", "2026/5/5/9/3");
    Regist("1", "Second", "2026/5/5/9/4");
    // Both dates lie ahead, so neither was shown; one entry with the later title means the first
    // was overwritten, not joined.
    ASSERT_EQ(DesktopAlarmReceiver::LoadPending().size(), 1u);
    EXPECT_EQ(DesktopAlarmReceiver::LoadPending()[0].title, "Second");
}

TEST_F(DesktopAlarmReceiverTest, RemoveAndCancelAllUndoBothKinds) {
    // In each round a goes to the scheduler, while b and c are refused and kept. The remove round
    // takes out a and b by id and must leave c; the other round clears everything at once.
    for (bool removeOne : {true, false}) {
        SCOPED_TRACE(removeOne ? "remove" : "cancel all");
        scheduler.available = true;
        Regist("a", "Timer", "2026/5/5/10/0");
        scheduler.available = false;
        Regist("b", "Kept", "2026/5/5/10/0");
        Regist("c", "Other", "2026/5/6/10/0");
        if (removeOne) {
            receiver.Call("RemoveLocalNotification", {std::string("a")});
            receiver.Call("RemoveLocalNotification", {std::string("b")});
            EXPECT_TRUE(scheduler.scheduled.empty());
            ASSERT_EQ(DesktopAlarmReceiver::LoadPending().size(), 1u);
            EXPECT_EQ(DesktopAlarmReceiver::LoadPending()[0].id, "c");
        } else {
            receiver.Call("CancelAll", {});
            EXPECT_TRUE(scheduler.scheduled.empty());
            EXPECT_TRUE(DesktopAlarmReceiver::LoadPending().empty());
        }
        // Clears c, which the remove round leaves behind, so the next round starts empty.
        receiver.Call("CancelAll", {});
    }
    // Two days later even c, due on 6 May at 10:00, would be overdue, so any entry that survived
    // removal would be shown here.
    Clock::Advance(2 * 86400);
    receiver.Update();
    EXPECT_TRUE(notifications.shown.empty());
}

TEST_F(DesktopAlarmReceiverTest, ATimeAlreadyPastIsShownAtOnce) {
    // 8:59 is a minute before the fixture's clock. The title appears during the call itself,
    // without an Update, and the scheduler is not used.
    Regist("1", "Late", "2026/5/5/8/59");
    EXPECT_EQ(notifications.shown, std::vector<std::string>{"Late"});
    EXPECT_TRUE(scheduler.scheduled.empty());
}

TEST_F(DesktopAlarmReceiverTest, BadRequestsScheduleNothing) {
    // The bad input in turn: a date with four numbers, a 30 February, a call with too few
    // arguments, a removal without an id and an unknown method name.
    Regist("1", "Bad", "2026/5/5/9");
    Regist("2", "Bad", "2026/2/30/9/3");
    receiver.Call("RegistLocalNotification", {std::string("3"), 5});
    receiver.Call("RemoveLocalNotification", {});
    receiver.Call("Unknown", {});
    EXPECT_TRUE(scheduler.scheduled.empty());
    EXPECT_TRUE(notifications.shown.empty());
    EXPECT_TRUE(Debug::RecentContains("AlarmReceive: no method Unknown"));
}

TEST_F(DesktopAlarmReceiverTest, DamagedKeptNotificationsAreSkippedWithALogLine) {
    // The first entry is due at 9:01 and the clock goes to 9:02, so it must be shown although its
    // neighbour has an unreadable time.
    PlayerPrefs::SetString(DesktopAlarmReceiver::kPendingKey,
                           R"([{"id":"1","when":"2026/05/05 09:01:00","title":"Good","text":""},)"
                           R"({"id":"2","when":"soon","title":"Bad","text":""}])");
    Clock::Advance(120);
    receiver.Update();
    EXPECT_EQ(notifications.shown, std::vector<std::string>{"Good"});
    EXPECT_TRUE(Debug::RecentContains("a kept notification is not readable"));
    // Here the whole text is not JSON, which gives a different log line from one bad entry.
    PlayerPrefs::SetString(DesktopAlarmReceiver::kPendingKey, "{not json");
    receiver.Update();
    EXPECT_TRUE(Debug::RecentContains("the kept notifications are not readable"));
}

TEST(DesktopAlarmDate, ParsesOnlyFiveInRangeNumbers) {
    struct Case {
        const char* text;
        std::optional<DateTime> want;
    };
    // Leading zeros are accepted. Hour 24, minute 60 and month 13 lie just past their ranges; a
    // sixth number, an empty last part, a minus sign and empty text also fail.
    const Case cases[] = {
        {"2026/5/5/9/3", DateTime::FromParts(2026, 5, 5, 9, 3)},
        {"2026/12/31/23/59", DateTime::FromParts(2026, 12, 31, 23, 59)},
        {"2027/1/1/0/0", DateTime::FromParts(2027, 1, 1, 0, 0)},
        {"2026/05/05/09/03", DateTime::FromParts(2026, 5, 5, 9, 3)},
        {"2026/5/5/24/0", std::nullopt},
        {"2026/5/5/9/60", std::nullopt},
        {"2026/13/1/0/0", std::nullopt},
        {"2026/5/5/9/3/0", std::nullopt},
        {"2026/5/5/9/", std::nullopt},
        {"2026/5/-5/9/3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopAlarmReceiver::ParseDate(c.text), c.want) << c.text;
}

TEST(DesktopNotifyCommand, QuotesTextsAndNamesUnitsByHexId) {
    // Double quotes and backslashes each gain a backslash, the apostrophe stays as it is, and the
    // result is wrapped in double quotes.
    EXPECT_EQ(FreedesktopNotifications::Quote(R"(it's "5" \o/)"), R"("it's \"5\" \\o/")");
    // Each byte of the id becomes two hex digits: a is 61, / is 2f and 1 is 31. This keeps the
    // slash out of the unit name.
    EXPECT_EQ(SystemdUserTimers::UnitName("a/1"), "terraglob-notify-612f31");
    auto argv =
        SystemdUserTimers::ScheduleCommand("a/1", DateTime::FromParts(2027, 1, 1, 0, 5), "T", "x");
    // The time is written zero-padded with seconds added. Searching the list leaves the order of
    // the arguments open.
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--on-calendar=2027-01-01 00:05:00"), argv.end());
    EXPECT_NE(std::find(argv.begin(), argv.end(), "org.freedesktop.Notifications.Notify"),
              argv.end());
}

}  // namespace
}  // namespace tg
