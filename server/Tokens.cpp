/*
 * Builds ids and transfer codes from OpenSSL's random bytes and shortens SHA-256 digests for logs.
 */
#include "server/Tokens.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace tg::server {

namespace {

void RandomBytes(unsigned char* out, std::size_t size) {
    // Anything but 1 means the buffer cannot be relied on, so no id or code is made from it.
    if (RAND_bytes(out, static_cast<int>(size)) != 1) {
        throw std::runtime_error("the system random generator failed");
    }
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        // The high half comes first, so the byte 0xa5 becomes "a5".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

}  // namespace

std::string Tokens::NewId() {
    std::array<unsigned char, 16> bytes{};
    RandomBytes(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string Tokens::NewTransferCode() {
    // Bytes past the largest multiple of the alphabet's size are drawn again, so no letter is
    // likelier than another.
    constexpr unsigned kLimit = 256 - 256 % kCodeAlphabet.size();
    std::string code;
    while (code.size() < kCodeLength) {
        unsigned char byte = 0;
        RandomBytes(&byte, 1);
        // With 31 letters the limit is 248: bytes 248 to 255 are dropped and the loop draws again.
        // Byte 33 gives 33 % 31 = 2, the letter '4'.
        if (byte < kLimit) code += kCodeAlphabet[byte % kCodeAlphabet.size()];
    }
    return code;
}

std::string Tokens::ShortHash(std::string_view secret) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data());
    return Hex(digest.data(), 6);
}

}  // namespace tg::server
