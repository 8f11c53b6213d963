#pragma once
// Base64: the standard alphabet with padding (RFC 4648, section 4). Decoding is strict: the
// text must be exactly what Encode would write, so damage is never half-read.
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "model/Bytes.h"
#include "model/Result.h"

namespace tg {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Rejects a length that is not a multiple of 4, any character outside the alphabet
    // (whitespace included), padding anywhere but at the end, non-zero bits after the last
    // byte, and text that would decode to more than `maxBytes`.
    static Result<Bytes> Decode(std::string_view text,
                                std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
};

}  // namespace tg
