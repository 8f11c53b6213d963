/*
 * Turns text into Base64 of its AES encryption and back, and computes MD5 digests. Both directions
 * share Run, which works on raw bytes; the public calls add the Base64 step and turn a failure
 * into a log line and an empty string. The calls without a key use the pair kept by SetKey, so
 * that must come first.
 */
#include "net/Encoder.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Debug.h"
#include "model/Base64.h"

namespace tg {

namespace {

constexpr std::size_t kKeyLength = 32;
constexpr std::size_t kIvLength = 16;
// Received text in a log line is cut here: a broken answer can be long.
constexpr std::size_t kLoggedInput = 200;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One pass of AES-256-CBC over `input`; none when OpenSSL refuses (bad padding, bad key).
std::optional<std::vector<std::uint8_t>> Run(bool encrypt, const std::uint8_t* input,
                                             std::size_t size, const std::string& key,
                                             const std::string& iv) {
    // OpenSSL takes the key and IV as bare pointers and reads 32 and 16 bytes from them, so the
    // lengths have to be checked before it sees them.
    if (key.size() != kKeyLength || iv.size() != kIvLength) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes,
                          encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding makes the encrypted output longer than the input, by a whole block when the input
    // already fills its last one: 5 bytes become 16, and 16 become 32. The spare block leaves room
    // for that.
    std::vector<std::uint8_t> out(size + EVP_MAX_BLOCK_LENGTH);
    int written = 0;
    int tail = 0;
    // The update call handles the full blocks and the final call the last one, adding the padding
    // or checking and removing it. The final output therefore goes right behind the `written`
    // bytes, and the true size is the sum of both.
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &tail) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

void Encoder::SetKey(std::string key, std::string iv) {
    encoderKey = std::move(key);
    encoderIv = std::move(iv);
}

bool Encoder::HasKey() {
    return encoderKey.size() == kKeyLength && encoderIv.size() == kIvLength;
}

std::string Encoder::AES_encrypt(const std::string& data) {
    return AES_encrypt(data, encoderKey, encoderIv);
}

std::string Encoder::AES_encrypt(const std::string& data, const std::string& key,
                                 const std::string& iv) {
    auto sealed =
        Run(true, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), key, iv);
    if (!sealed) {
        Debug::LogError("AES_encrypt needs a key of 32 and an IV of 16 characters");
        return "";
    }
    return Base64::Encode(*sealed);
}

std::string Encoder::AES_decrypt(const std::string& data) {
    return AES_decrypt(data, encoderKey, encoderIv);
}

std::string Encoder::AES_decrypt(const std::string& data, const std::string& key,
                                 const std::string& iv) {
    std::optional<std::vector<std::uint8_t>> plain;
    // Text that is not Base64 leaves `plain` unset, so it ends in the same branch as a failed
    // decryption. An empty result can also be a genuine empty text; only the log line tells them
    // apart.
    if (auto decoded = Base64::Decode(data)) {
        plain = Run(false, decoded.value().data(), decoded.value().size(), key, iv);
    }
    if (!plain) {
        Debug::Log("AES_decrypt " + data.substr(0, kLoggedInput));
        return "";
    }
    return std::string(plain->begin(), plain->end());
}

std::string Encoder::EncodingMd5(const std::string& stringToEncording) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(stringToEncording.data(), stringToEncording.size(), digest, &length, EVP_md5(),
               nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first, and each byte gives two digits, so 0x0A becomes
        // "0a".
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0xF];
    }
    return text;
}

}  // namespace tg
