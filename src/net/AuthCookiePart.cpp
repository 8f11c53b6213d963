/*
 * Walks the parts of the header value from left to right and returns a copy of the first match.
 */
#include "net/AuthCookiePart.h"

#include <cctype>

namespace tg {

std::optional<std::string> AuthCookiePart(std::string_view setCookie, std::string_view identifier) {
    std::size_t start = 0;
    while (start <= setCookie.size()) {
        std::size_t end = setCookie.find(';', start);
        if (end == std::string_view::npos) end = setCookie.size();
        std::string_view part = setCookie.substr(start, end - start);
        bool matches = part.size() >= identifier.size();
        for (std::size_t i = 0; matches && i < identifier.size(); ++i) {
            // Only the part is lowered, so `identifier` must be given in lower case: "auth"
            // matches "AUTH=x", but "Auth" would match nothing.
            matches = std::tolower(static_cast<unsigned char>(part[i])) == identifier[i];
        }
        if (matches && !part.empty()) return std::string(part.substr(0, kAuthCookieMaxLength));
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace tg
