#pragma once
// Clock and DateTime: the device's local wall-clock time, to the second.
// DateTime counts local seconds since 1970-01-01 00:00 with no zone attached, so date
// arithmetic (midnight, minus ten days, 19:00 today) is plain integer work.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace tg {

struct DateTime {
    std::int64_t seconds = 0;  // local seconds since 1970-01-01 00:00:00

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight at the start of this date.
    DateTime Date() const;
    DateTime AddSeconds(std::int64_t s) const { return {seconds + s}; }
    DateTime AddMinutes(std::int64_t m) const { return {seconds + m * 60}; }
    DateTime AddHours(std::int64_t h) const { return {seconds + h * 3600}; }
    DateTime AddDays(std::int64_t d) const { return {seconds + d * 86400}; }
    auto operator<=>(const DateTime&) const = default;

    // "yyyy/MM/dd HH:mm:ss"
    std::string ToString() const;
    // Parses exactly "yyyy/MM/dd HH:mm:ss" (with range checks); nullopt otherwise.
    static std::optional<DateTime> Parse(const std::string& text);
};

class Clock {
public:
    // The local time now: the system clock, or the pinned time plus the game time that has
    // passed since it was pinned (so fixed-step runs see a deterministic clock).
    static DateTime Now();
    // Seconds since 1970 in universal time, to compare moments between machines: the system
    // clock's, or the pinned time's own seconds (so a pinned run stays the same on any machine).
    static std::int64_t UniversalSeconds();
    // Pins the clock (tests, --clock). nullopt returns to the system clock.
    static void Set(std::optional<DateTime> now);
    // Moves a pinned clock forward (tests); no effect on the system clock.
    static void Advance(std::int64_t seconds);
    // Called by the frame loop with each frame's unscaled time.
    static void Tick(double unscaledDeltaSeconds);
};

}  // namespace tg
