/*
 * Checks the places an analytics event goes to: the list kept in memory, the debug log and, once
 * SetOutputFile has named one, a file with one JSON object per line. The file tests log events,
 * then read the lines back and parse them. Events, output file and clock are shared by the whole
 * process, so the fixture resets them around each test.
 */
#include "engine/platform/Analytics.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

namespace tg {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Debug::ClearRecent();
        Analytics::ClearRecent();
        // Drops any file set earlier, so a test writes to disk only after naming its own.
        Analytics::SetOutputFile({});
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("tg_analytics_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The output file is dropped before its folder is removed, so no later event is sent to a
        // path that is gone.
        Analytics::SetOutputFile({});
        Analytics::ClearRecent();
        // Lets go of the fixed time that a test may have set.
        Clock::Set(std::nullopt);
        Debug::SetConsoleEnabled(true);
        std::filesystem::remove_all(dir_);
    }

    // A file that cannot be opened gives an empty list, so the size checks of the callers fail
    // instead of this helper.
    static std::vector<std::string> ReadLines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Counts matches where Debug::RecentContains only says yes or no, which lets a test tell one
    // warning from two.
    static std::size_t LinesContaining(const std::string& fragment) {
        std::size_t count = 0;
        for (const auto& line : Debug::RecentLines(1000))
            if (line.find(fragment) != std::string::npos) ++count;
        return count;
    }

    std::filesystem::path dir_;
};

TEST_F(AnalyticsTest, RecentKeepsEventsInOrderWithParameters) {
    Analytics::LogEvent("game_start");
    Analytics::LogEvent("stage_clear", "stage", "3");
    Analytics::LogEvent("purchase", {{"item", "hammer"}, {"count", "2"}});

    const auto& recent = Analytics::Recent();
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].name, "game_start");
    EXPECT_TRUE(recent[0].parameters.empty());
    EXPECT_EQ(recent[1].name, "stage_clear");
    EXPECT_EQ(recent[1].parameters,
              (std::vector<std::pair<std::string, std::string>>{{"stage", "3"}}));
    EXPECT_EQ(recent[2].parameters, (std::vector<std::pair<std::string, std::string>>{
                                        {"item", "hammer"}, {"count", "2"}}));
    EXPECT_TRUE(Debug::RecentContains("Analytics: stage_clear"));

    Analytics::ClearRecent();
    EXPECT_TRUE(Analytics::Recent().empty());
}

TEST_F(AnalyticsTest, RecentDropsTheOldestEvents) {
    // 250 events against 200 kept: event_0 to event_49 fall out, leaving event_50 at the front.
    for (int i = 0; i < 250; ++i) Analytics::LogEvent("event_" + std::to_string(i));
    const auto& recent = Analytics::Recent();
    ASSERT_EQ(recent.size(), 200u);
    EXPECT_EQ(recent.front().name, "event_50");
    EXPECT_EQ(recent.back().name, "event_249");
}

TEST_F(AnalyticsTest, WritesOneJsonLinePerEvent) {
    auto file = dir_ / "analytics.jsonl";
    Analytics::SetOutputFile(file);
    // A fixed time makes the stamp exact; the one-digit parts show that month, day and hour are
    // padded to two digits.
    Clock::Set(DateTime::FromParts(2024, 3, 5, 7, 8, 9));
    Analytics::LogEvent("login");
    // The line break must be escaped in the file, or this event would take two lines and the count
    // of 3 would fail.
    Analytics::LogEvent("share",
                        {{"text", "line\n\"quoted\" \xEB\x82\x98"}, {"zeta", "1"}, {"alpha", "2"}});
    // These bytes are not valid UTF-8, which the JSON library refuses by default when writing. The
    // event must still come out as a string; what it holds is left open.
    Analytics::LogEvent("broken", "bytes", "\xFF\xFE");

    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    std::vector<nlohmann::json> parsed;
    for (const auto& line : lines) {
        // With exceptions off, a bad line gives a discarded value, so the assertion can print the
        // line.
        auto json = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << line;
        parsed.push_back(json);
    }
    EXPECT_EQ(parsed[0]["time"], "2024/03/05 07:08:09");
    EXPECT_EQ(parsed[0]["event"], "login");
    // An event without parameters still carries an empty object, not a null or a missing field.
    EXPECT_TRUE(parsed[0]["params"].is_object());
    EXPECT_TRUE(parsed[0]["params"].empty());
    EXPECT_EQ(parsed[1]["event"], "share");
    EXPECT_EQ(parsed[1]["params"]["text"], "line\n\"quoted\" \xEB\x82\x98");
    EXPECT_EQ(parsed[1]["params"]["zeta"], "1");
    EXPECT_EQ(parsed[1]["params"]["alpha"], "2");
    EXPECT_EQ(parsed[2]["event"], "broken");
    EXPECT_TRUE(parsed[2]["params"]["bytes"].is_string());

    // Appends, never truncates.
    Analytics::SetOutputFile(file);
    // Naming the same file again must keep the three lines, so this event makes four; truncating
    // would leave one.
    Analytics::LogEvent("again");
    EXPECT_EQ(ReadLines(file).size(), 4u);
}

TEST_F(AnalyticsTest, RotatesLikeTheLogKeepingTheNewestEventsInBoundedFiles) {
    const auto folder = dir_ / "state";  // made when the first event comes
    // Three files of 300 bytes hold 900 at most. Each line has at least its quoted name, 9 bytes
    // or more, so 200 events need over 1800 and the oldest must go.
    Analytics::SetOutputFile(folder / "analytics.jsonl", 300, 2);
    for (int i = 0; i < 200; ++i) Analytics::LogEvent("event_" + std::to_string(i));

    std::set<std::string> found;
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        found.insert(entry.path().filename().string());
        EXPECT_LE(entry.file_size(), 300u) << entry.path();
        for (const std::string& line : ReadLines(entry.path())) {
            // Parsing every line shows that rotation falls between events and never cuts one in
            // two.
            EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
            all += line + "\n";
        }
    }
    EXPECT_EQ(found,
              (std::set<std::string>{"analytics.jsonl", "analytics.1.jsonl", "analytics.2.jsonl"}));
    EXPECT_NE(ReadLines(folder / "analytics.jsonl").back().find("event_199"), std::string::npos);
    EXPECT_EQ(all.find("\"event_0\""), std::string::npos) << "the oldest are gone";
}

TEST_F(AnalyticsTest, UnwritableFileIsLoggedOnceAndEventsAreKept) {
    // A file where its folder should be: nothing can be made there.
    std::ofstream(dir_ / "not-a-folder") << "x";
    Analytics::SetOutputFile(dir_ / "not-a-folder" / "analytics.jsonl");
    Analytics::LogEvent("first");
    Analytics::LogEvent("second");
    // Both events fail to reach the file, but only the first failure may be logged.
    EXPECT_EQ(LinesContaining("Analytics: cannot write"), 1u);
    ASSERT_EQ(Analytics::Recent().size(), 2u);
    EXPECT_EQ(Analytics::Recent().back().name, "second");
}

}  // namespace
}  // namespace tg
