// Fuzz target for Base64: text it accepts is exactly what encoding its bytes writes (so damage
// is never half-read), it never gives more than the limit, and any bytes survive the round trip.
#include <algorithm>
#include <string_view>

#include "FuzzCheck.h"
#include "model/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tg::fuzz::Require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first byte picks a limit, so refusals at the limit are reached too.
    const std::size_t limit = size > 0 ? data[0] : 0;
    if (auto decoded = tg::Base64::Decode(text, limit)) {
        Require(decoded.value().size() <= limit, "the decoded size stays within the limit");
        Require(tg::Base64::Encode(decoded.value()) == text, "accepted text is canonical");
    }
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string encoded = tg::Base64::Encode(bytes);
    auto back = tg::Base64::Decode(encoded);
    Require(back.ok(), "encoded bytes decode");
    Require(std::equal(back.value().begin(), back.value().end(), bytes.begin(), bytes.end()),
            "bytes survive the round trip");
    return 0;
}
