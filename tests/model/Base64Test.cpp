/*
 * Checks Base64 in both directions: known pairs and every prefix of a 256-byte run go through
 * Encode and back through Decode, then malformed texts must be refused with a reason that names
 * the spot. Decode returns a result that holds either the bytes or an error text, so the tests
 * assert success before they take the value. The last test covers the optional size limit, which
 * counts decoded bytes and not characters.
 */
#include "model/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace tg {
namespace {

Bytes BytesOf(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(BytesOf(plain)), encoded) << plain;
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded << ": " << decoded.error();
        EXPECT_EQ(decoded.value(), BytesOf(plain)) << encoded;
    }
}

TEST(Base64Test, EveryByteValueAndLengthRoundTrips) {
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    // The end is included, so the lengths run from 0 to 256. That covers each remainder modulo 3,
    // and with it no padding, one '=' and two.
    for (std::size_t n = 0; n <= all.size(); ++n) {
        const Bytes part(all.begin(), all.begin() + static_cast<long>(n));
        const std::string text = Base64::Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        auto back = Base64::Decode(text);
        ASSERT_TRUE(back) << n << ": " << back.error();
        EXPECT_EQ(back.value(), part) << n;
    }
    // Both characters beyond the letters and digits are the standard ones.
    EXPECT_EQ(Base64::Encode(Bytes{0xfb, 0xff}), "+/8=");
}

TEST(Base64Test, RejectsAnythingEncodeWouldNotWrite) {
    // The two "non-zero bits" rows have correct padding but leftover bits set: 'h' is 33, binary
    // 100001, and after "Z" only its top two bits belong to the byte, so the low 0001 must be zero
    // as in 'g' (32). Accepting it would give one byte string two spellings. The text with a line
    // break has 9 characters, so its length refuses it before the break is looked at.
    const std::pair<const char*, const char*> cases[] = {
        {"Zg=", "not a multiple of 4"},
        {"Zm9vY", "not a multiple of 4"},
        {"Zg==Zg==", "padding at position 2"},
        {"Z===", "padding at position 1"},
        {"====", "padding at position 0"},
        {"Zm=v", "padding at position 2"},
        {"Zh==", "non-zero bits"},
        {"Zm9=", "non-zero bits"},
        {"Zm9v\nYg==", "not a multiple of 4"},
        {"Zm9 ", "byte 0x20 at position 3"},
        {"Zm9v!!!!", "'!' at position 4"},
        {"Zm-v", "'-' at position 2"},  // the URL-safe alphabet is not ours
        {"Zm_v", "'_' at position 2"},
    };
    for (const auto& [text, fragment] : cases) {
        auto r = Base64::Decode(text);
        ASSERT_FALSE(r) << '"' << text << "\" was accepted";
        EXPECT_NE(r.error().find(fragment), std::string::npos) << text << ": " << r.error();
    }
    // The length is given because a plain C string would end at the zero byte, leaving three
    // characters that fail for their length instead.
    const std::string withNul("Zm9\0", 4);
    auto r = Base64::Decode(withNul);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("byte 0x00 at position 3"), std::string::npos) << r.error();
}

TEST(Base64Test, RefusesTextLongerThanTheLimitBeforeDecoding) {
    // Eight characters without padding decode to 6 bytes, so a limit of 6 just passes and 5 does
    // not.
    EXPECT_TRUE(Base64::Decode("Zm9vYmFy", 6));
    auto r = Base64::Decode("Zm9vYmFy", 5);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("longer than the limit of 5 bytes"), std::string::npos) << r.error();
    // Also eight characters, but the '=' takes one byte off, so the result is 5 bytes and fits the
    // limit.
    EXPECT_TRUE(Base64::Decode("Zm9vYmE=", 5));
}

}  // namespace
}  // namespace tg
