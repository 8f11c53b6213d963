// The protocol cipher, checked against the openssl command line with the same key and IV.
#include "server/Cipher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "server/TempDir.h"

namespace tg::server {
namespace {

// The 32 characters are themselves the 32 key bytes, though they look like hexadecimal. `Hex`
// turns them into the 64 digits that openssl expects for a 256-bit key.
const std::string kKey = "7c1d4e05b28f6a93d0e7b5c418f2a6d9";
const std::string kIv = "b5e2d90c4f1a7e63";

std::string Hex(const std::string& text) {
    std::string hex;
    char digits[3];
    // The unsigned type matters: a byte such as 0xed held in a signed char would be widened to
    // ffffffed, and the buffer would keep only its first two digits.
    for (unsigned char c : text) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `openssl enc` over `input`, one way or the other; nothing when it fails.
std::optional<std::string> OpensslEnc(const std::string& input, bool decrypt) {
    test::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before openssl reads it.
    std::ofstream(dir.File("in"), std::ios::binary) << input;
    // `-A` keeps the Base64 on one line, so the output can be compared with the cipher's character
    // by character.
    std::string command = "openssl enc -aes-256-cbc" + std::string(decrypt ? " -d" : "") +
                          " -base64 -A -K " + Hex(kKey) + " -iv " + Hex(kIv) + " -in " +
                          dir.File("in") + " -out " + dir.File("out") + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return ReadFile(dir.File("out"));
}

TEST(Cipher, MatchesTheOpensslCommandLineBothWays) {
    const Cipher cipher(kKey, kIv);
    // Padding is always added: the empty text becomes one full block, and the text of exactly 16
    // bytes becomes two.
    const std::string texts[] = {
        "",
        "a",
        "exactly16bytes!!",
        R"({"unique_id":"d41d8cd98f00b204e9800998ecf8427e","os":"Linux","api":"authorize"})",
        "multi-byte: \xed\x95\x9c\xea\xb8\x80 \xe2\x82\xac",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        auto expected = OpensslEnc(text, false);
        ASSERT_TRUE(expected) << "openssl enc failed";
        EXPECT_EQ(cipher.Encrypt(text), *expected);
        EXPECT_EQ(cipher.Decrypt(*expected), text);
    }
}

TEST(Cipher, RefusesWhatDoesNotDecrypt) {
    const Cipher cipher(kKey, kIv);
    const Cipher otherKey("00000000000000000000000000000000", kIv);
    const std::string sealed = cipher.Encrypt(R"({"api":"test"})");
    struct Case {
        const char* why;
        std::string input;
    };
    // "QUJD" is valid Base64 but carries only three bytes, and the cipher works on blocks of 16.
    const Case cases[] = {
        {"empty", ""},
        {"not Base64", "{\"api\":\"test\"}"},
        {"not whole blocks", "QUJD"},
        {"cut by one block", sealed.substr(0, sealed.size() - 24) + "=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(cipher.Decrypt(c.input).has_value());
    }
    // A wrong key almost always breaks the padding; if it happens not to, the text is garbage.
    auto wrong = otherKey.Decrypt(sealed);
    EXPECT_TRUE(!wrong || *wrong != R"({"api":"test"})");
}

TEST(Cipher, NeedsAKeyOf32AndAnIvOf16Characters) {
    // Dropping one character leaves a key of 31, and the appended "x" makes an IV of 17. The
    // constructor throws for either, so no cipher with a wrong size comes into being.
    EXPECT_THROW(Cipher(kKey.substr(1), kIv), std::invalid_argument);
    EXPECT_THROW(Cipher(kKey, kIv + "x"), std::invalid_argument);
}

}  // namespace
}  // namespace tg::server
