#pragma once
// Utility: number and date formatting shared by the screens.
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"

namespace tg {

class Utility {
public:
    // The float nearest to 1/255.
    static constexpr float _rgb255to1 = 1.0f / 255.0f;

    // A colour from 0..255 channels.
    static Color GetColor255(int r, int g, int b, int a);
    // A screen point in pixels to canvas units (the canvas is laid out 1334 units high).
    static Vec3 ConvertMousePointToUIPoint(const Vec3& mousePosition);
    // At least two digits, zero padded: 7 -> "07", 123 -> "123", -7 -> "-07".
    static std::string GetLeadingZerosNumber(int number);
    // At most two decimals (half away from zero), no trailing zeros: 2.5 -> "2.5", 3 -> "3".
    static std::string GetFloat2String(float number);
    // Thousands grouped with ",", no decimals: 12345 -> "12,345".
    static std::string GetDecimalMarkNumber(int number);
    // "yyyy/MM/dd HH:mm:ss", 24-hour clock.
    static std::string DateTimeToString(const DateTime& date);
    // Reads text written by DateTimeToString. An empty text is today's midnight minus ten
    // days, so a window that was never started counts as long expired; text that does not
    // parse is logged and read the same way.
    static DateTime StringToDateTime(const std::string& timeString);
};

}  // namespace tg
