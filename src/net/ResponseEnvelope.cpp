/*
 * Checks an answer's outer shape and leaves the content of "data" to the caller.
 */
#include "net/ResponseEnvelope.h"

#include <limits>

namespace tg {

std::optional<ResponseEnvelope> ResponseEnvelope::Parse(std::string_view body) {
    // Malformed text yields a discarded value here instead of an exception.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto code = json.find("code");
    auto data = json.find("data");
    // A code written as 1.0 is a float and is refused, while a "data" of null is accepted because
    // only its presence counts.
    if (code == json.end() || data == json.end() || !code->is_number_integer()) return std::nullopt;
    // A code outside 32 bits is not one the protocol knows.
    if (code->is_number_unsigned()
            ? code->get<std::uint64_t>() >
                  static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : (code->get<std::int64_t>() < std::numeric_limits<int>::min() ||
               code->get<std::int64_t>() > std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return ResponseEnvelope{code->get<int>(), *data};
}

}  // namespace tg
