#pragma once
// AuthCookiePart: picks the auth cookie out of a "SET-COOKIE" value. Engine-free, so the
// parser can be fuzzed on its own.
#include <optional>
#include <string>
#include <string_view>

namespace tg {

// The longest auth cookie kept; the rest of a longer part is dropped.
inline constexpr std::size_t kAuthCookieMaxLength = 100;

// The first non-empty ";"-separated part whose first four characters are "auth" in any case
// (parts are not trimmed), cut to kAuthCookieMaxLength; none when no part matches.
std::optional<std::string> AuthCookiePart(std::string_view setCookie, std::string_view identifier);

}  // namespace tg
