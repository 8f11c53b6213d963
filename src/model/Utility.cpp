#include "model/Utility.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"

namespace tg {
namespace {

constexpr float kCanvasHeight = 1334.0f;

DateTime LongExpired() {
    return Clock::Now().Date().AddDays(-10);
}

}  // namespace

Color Utility::GetColor255(int r, int g, int b, int a) {
    return {static_cast<float>(r) * _rgb255to1, static_cast<float>(g) * _rgb255to1,
            static_cast<float>(b) * _rgb255to1, static_cast<float>(a) * _rgb255to1};
}

Vec3 Utility::ConvertMousePointToUIPoint(const Vec3& mousePosition) {
    return mousePosition * (kCanvasHeight / static_cast<float>(Screen::height()));
}

std::string Utility::GetLeadingZerosNumber(int number) {
    // Widened so the most negative int has a magnitude.
    const std::int64_t value = number;
    const std::int64_t magnitude = value < 0 ? -value : value;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string Utility::GetFloat2String(float number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    const double value = number;
    char buffer[64];
    // From 2^23 up every float is a whole number, so there are no decimals to round.
    if (std::fabs(value) >= 8388608.0) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    // A float times 100 is exact in a double, so this rounds the stored value itself, half
    // away from zero as the format expects (0.125 gives 0.13).
    const long long hundredths = std::llround(std::fabs(value) * 100.0);
    const long long whole = hundredths / 100;
    const int fraction = static_cast<int>(hundredths % 100);
    std::string text = (value < 0 && hundredths != 0) ? "-" : "";
    text += std::to_string(whole);
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%02d", fraction);
        std::string decimals = buffer;
        if (decimals.back() == '0') decimals.pop_back();
        text += decimals;
    }
    return text;
}

std::string Utility::GetDecimalMarkNumber(int number) {
    const std::int64_t value = number;
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

std::string Utility::DateTimeToString(const DateTime& date) {
    return date.ToString();
}

DateTime Utility::StringToDateTime(const std::string& timeString) {
    if (timeString.empty()) return LongExpired();
    if (auto parsed = DateTime::Parse(timeString)) return *parsed;
    // Only the head of the text goes to the log: stored text can be anything.
    const std::string shown =
        timeString.size() > 40 ? timeString.substr(0, 40) + "..." : timeString;
    Debug::LogError("Utility.StringToDateTime: \"" + shown +
                    "\" is not a \"yyyy/MM/dd HH:mm:ss\" time; read as ten days before today");
    return LongExpired();
}

}  // namespace tg
