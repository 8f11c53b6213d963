// Fuzz target for the auth cookie parser: whatever the "SET-COOKIE" value, what it keeps is a
// piece of one part of it, starts with the identifier in any case and fits the length cap.
#include <cctype>
#include <string_view>

#include "FuzzCheck.h"
#include "net/AuthCookiePart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tg::fuzz::Require;
    const std::string_view header(reinterpret_cast<const char*>(data), size);
    auto kept = tg::AuthCookiePart(header, "auth");
    if (!kept) return 0;
    Require(kept->size() >= 4 && kept->size() <= tg::kAuthCookieMaxLength, "the length is capped");
    Require(kept->find(';') == std::string::npos, "a kept part holds no separator");
    Require(header.find(*kept) != std::string_view::npos, "the kept part comes from the header");
    for (std::size_t i = 0; i < 4; ++i) {
        Require(std::tolower(static_cast<unsigned char>((*kept)[i])) == "auth"[i],
                "it starts with the identifier");
    }
    return 0;
}
