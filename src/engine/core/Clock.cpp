/*
 * Turns a count of local seconds into calendar fields and back, and supplies the current time from
 * either the system clock or a pinned value. The calendar half is pure arithmetic on the count,
 * split into whole days and the second within the day. The clock half shares one optional pin:
 * while it is set, both time readers use it and frame time moves it on; while it is empty,
 * advancing and ticking do nothing.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tg {
namespace {

std::optional<DateTime> g_pinned;
double g_pinnedFraction = 0.0;  // game time below a second not yet added to the pin

constexpr std::int64_t kDay = 86400;

// Rounds down where plain division rounds toward zero, so times before 1970 land on the right day:
// -1 second gives day -1, and SecondOfDay then gives 86399, which is 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::chrono::year_month_day Ymd(std::int64_t seconds) {
    return std::chrono::year_month_day{
        std::chrono::sys_days{std::chrono::days{FloorDiv(seconds, kDay)}}};
}

std::int64_t SecondOfDay(std::int64_t seconds) {
    return seconds - FloorDiv(seconds, kDay) * kDay;
}

}  // namespace

// Checks no ranges itself; Parse does so before calling.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    auto days =
        sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                 std::chrono::day{static_cast<unsigned>(day)}};
    return {static_cast<std::int64_t>(days.time_since_epoch().count()) * kDay + hour * 3600 +
            minute * 60 + second};
}

int DateTime::Year() const {
    return static_cast<int>(Ymd(seconds).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Ymd(seconds).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Ymd(seconds).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(SecondOfDay(seconds) / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>(SecondOfDay(seconds) / 60 % 60);
}
int DateTime::Second() const {
    return static_cast<int>(SecondOfDay(seconds) % 60);
}
DateTime DateTime::Date() const {
    return {FloorDiv(seconds, kDay) * kDay};
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                  Minute(), Second());
    return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    if (text.size() != 19) return std::nullopt;
    // The trailing %c matches only if text follows the seconds, making the count 7, so exactly 6
    // means all fields and nothing more.
    if (std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) !=
        6)
        return std::nullopt;
    using namespace std::chrono;
    year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                       std::chrono::day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    return FromParts(y, mo, d, h, mi, s);
}

DateTime Clock::Now() {
    if (g_pinned) return *g_pinned;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec);
}

std::int64_t Clock::UniversalSeconds() {
    if (g_pinned) return g_pinned->seconds;
    return static_cast<std::int64_t>(std::time(nullptr));
}

void Clock::Set(std::optional<DateTime> now) {
    g_pinned = now;
    // A new pin starts on a whole second, without the remainder gathered under the old one.
    g_pinnedFraction = 0.0;
}

void Clock::Advance(std::int64_t seconds) {
    if (g_pinned) g_pinned = g_pinned->AddSeconds(seconds);
}

void Clock::Tick(double unscaledDeltaSeconds) {
    if (!g_pinned) return;
    g_pinnedFraction += unscaledDeltaSeconds;
    // The small margin absorbs rounding when many steps, such as sixty of 1/60, sum to just under
    // 1.
    auto whole = static_cast<std::int64_t>(g_pinnedFraction + 1e-9);
    if (whole > 0) {
        g_pinned = g_pinned->AddSeconds(whole);
        // Keeps the remainder: three 0.4 s frames reach 1.2, add one second and leave 0.2.
        g_pinnedFraction -= static_cast<double>(whole);
    }
}

}  // namespace tg
