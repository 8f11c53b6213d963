#pragma once
// TextUtil: the few ASCII text helpers the engine and the game share (header names, locale
// codes, key and country names typed on the command line).
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace tg {

inline std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLowerAscii(a) == ToLowerAscii(b);
}

// The text without leading and trailing spaces, tabs and line ends.
inline std::string TrimSpace(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\r\n";
    std::size_t begin = text.find_first_not_of(kSpaces);
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(kSpaces);
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace tg
