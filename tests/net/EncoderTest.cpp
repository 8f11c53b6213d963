#include "net/Encoder.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace tg {
namespace {

// A key and IV for tests only; the vectors below came from
// `printf %s TEXT | openssl enc -aes-256-cbc -K <hex of key> -iv <hex of iv> -a -A`.
constexpr const char* kKey = "testkey-0123456789abcdefghijklmn";
constexpr const char* kIv = "test-iv-01234567";

struct CipherVector {
    const char* plain;
    const char* sealed;
};

class EncoderVectors : public ::testing::TestWithParam<CipherVector> {};

TEST_P(EncoderVectors, MatchTheOpensslCommandLineBothWays) {
    const CipherVector& v = GetParam();
    EXPECT_EQ(Encoder::AES_encrypt(v.plain, kKey, kIv), v.sealed);
    EXPECT_EQ(Encoder::AES_decrypt(v.sealed, kKey, kIv), v.plain);
}

INSTANTIATE_TEST_SUITE_P(
    Openssl, EncoderVectors,
    ::testing::Values(
        CipherVector{"", "15qGlghPaHtcthbYfdJT/g=="}, CipherVector{"a", "fI5idbumtNCYOM+XGv+9DA=="},
        // A whole block gets a whole block of padding.
        CipherVector{"0123456789abcdef", "dchTmH+Yj5xMzj1DNH5r82ZVyCSHbQJn1SGSbidIojc="},
        CipherVector{R"({"code":0,"data":{}})", "wavtEWjxVhtHSoUsWyivndhv7AjhYxDFrXyItLJ2DEI="},
        CipherVector{"\xC3\xA9 \xC3\xBCn\xC3\xAF"
                     "code \xE2\x9C\x93",
                     "xsEKSvy0caS6rTfhqIufguXNT8DFCEX/oWq85p0k6O8="}));

TEST(Encoder, TheSetKeyServesTheOneArgumentCalls) {
    Encoder::SetKey(kKey, kIv);
    EXPECT_EQ(Encoder::AES_encrypt("a"), "fI5idbumtNCYOM+XGv+9DA==");
    EXPECT_EQ(Encoder::AES_decrypt("fI5idbumtNCYOM+XGv+9DA=="), "a");
    Encoder::SetKey("", "");
}

TEST(Encoder, TextThatDoesNotDecryptIsEmptyAndLogged) {
    const char* bad[] = {
        "not base64!", "",
        "YWJj",                      // not a whole block
        "fI5idbumtNCYOM+XGv+9DB==",  // damaged last block: the padding is wrong
    };
    for (const char* input : bad) {
        Debug::ClearRecent();
        EXPECT_EQ(Encoder::AES_decrypt(input, kKey, kIv), "") << input;
        EXPECT_TRUE(Debug::RecentContains(std::string("AES_decrypt ") + input)) << input;
    }
    // The wrong key reads the right text as garbage padding.
    EXPECT_EQ(Encoder::AES_decrypt("fI5idbumtNCYOM+XGv+9DA==", "x" + std::string(kKey + 1), kIv),
              "");
}

TEST(Encoder, AKeyOfTheWrongLengthEncryptsNothing) {
    EXPECT_EQ(Encoder::AES_encrypt("a", "short", kIv), "");
    EXPECT_EQ(Encoder::AES_encrypt("a", kKey, "short"), "");
}

TEST(Encoder, Md5IsLowerCaseHex) {
    EXPECT_EQ(Encoder::EncodingMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Encoder::EncodingMd5("hello"), "5d41402abc4b2a76b9719d911017c592");
}

}  // namespace
}  // namespace tg
