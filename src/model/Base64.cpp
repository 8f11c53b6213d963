/*
 * Turns bytes into Base64 text and back, with one alphabet string serving both ways: Encode
 * indexes it, and the compile-time table kDecode is its inverse. Decode checks length, padding and
 * the size limit before it allocates the output, then shifts six bits per character through an
 * accumulator and emits a byte whenever eight are ready. Malformed text comes back as a failed
 * Result that says what was wrong.
 */
#include "model/Base64.h"

#include <array>

namespace tg {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;
constexpr std::int8_t kPad = -2;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // Zero is the value of 'A', so bytes outside the alphabet need a marker of their own. Both
    // markers are negative and cannot clash with 0 to 63.
    for (auto& v : table) v = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    table['='] = kPad;
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

std::string CharName(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters, the space and bytes from 0x7f up are named by number, so a space appears
    // as "byte 0x20" in the message.
    if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
    constexpr char hex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes make 24 bits, cut into four groups of six: 77, 97, 110 give 19, 22, 5, 46,
        // which is "TWFu".
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The bits with no input stay zero, which is the form Decode insists on: the single byte
        // 77 gives 19 and 16, so "TQ==".
        const std::uint32_t n = bytes[i] << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

Result<Bytes> Base64::Decode(std::string_view text, std::size_t maxBytes) {
    if (text.size() % 4 != 0)
        return Result<Bytes>::Fail("Base64 length " + std::to_string(text.size()) +
                                   " is not a multiple of 4");
    // Padding may only end the last quartet, as "xx==" or "xxx=".
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // For "TQ==" this is 4 / 4 * 3 - 2 = 1. Empty text gives 0 and decodes to no bytes.
    const std::size_t decodedSize = text.size() / 4 * 3 - padding;
    if (decodedSize > maxBytes)
        return Result<Bytes>::Fail("Base64 text of " + std::to_string(text.size()) +
                                   " characters is longer than the limit of " +
                                   std::to_string(maxBytes) + " bytes");

    Bytes out;
    out.reserve(decodedSize);
    const std::size_t dataChars = text.size() - padding;
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        const std::int8_t v = kDecode[static_cast<unsigned char>(text[i])];
        if (v == kPad)
            return Result<Bytes>::Fail("Base64 padding at position " + std::to_string(i) +
                                       " before the end of the text");
        if (v == kInvalid)
            return Result<Bytes>::Fail("Base64 text has " + CharName(text[i]) + " at position " +
                                       std::to_string(i));
        // Older bits run off the top of the 32-bit value without harm, since no more than its 12
        // lowest bits are still in use.
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // After "TQ" the accumulator is 1232 with 12 bits; 1232 >> 4 is 77 and four zero bits
            // remain. "TR==" would give 1233, leave a 1 there and be refused below.
            out.push_back(static_cast<std::uint8_t>((accumulator >> bits) & 0xff));
        }
    }
    // Left-over bits must be zero, or two texts would decode to the same bytes.
    if (bits > 0 && (accumulator & ((1u << bits) - 1)) != 0)
        return Result<Bytes>::Fail("Base64 text has non-zero bits after its last byte");
    return Result<Bytes>::Ok(std::move(out));
}

}  // namespace tg
