/*
 * Encrypts text to Base64 and decrypts it back through OpenSSL, with one helper for both
 * directions. The constructor refuses a key or IV of the wrong length, because the helper passes
 * OpenSSL bare pointers from which it reads 32 and 16 bytes. A failed encryption throws, while a
 * failed decryption returns nothing, so the caller can answer bad input as an ordinary case.
 */
#include "server/Cipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "model/Base64.h"

namespace tg::server {

namespace {

using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs the whole of `input` through AES-256-CBC one way; nothing when OpenSSL refuses it (for
// decryption: a length that is not whole blocks, or padding that is wrong).
std::optional<std::string> Run(bool encrypt, const std::string& key, const std::string& iv,
                               const unsigned char* input, std::size_t size) {
    ContextPtr context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes,
                          encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so 16 bytes of text become 32. The spare room covers that, and
    // the resize below cuts off what was not used.
    std::string output(size + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    // The final step writes right behind what the update wrote; when decrypting, it is the one
    // that checks the padding.
    if (EVP_CipherUpdate(context.get(), out, &written, input, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

}  // namespace

Cipher::Cipher(std::string key, std::string iv) : _key(std::move(key)), _iv(std::move(iv)) {
    if (_key.size() != kKeyLength || _iv.size() != kIvLength) {
        throw std::invalid_argument("the AES key must have 32 characters and the IV 16");
    }
}

std::string Cipher::Encrypt(std::string_view text) const {
    auto sealed =
        Run(true, _key, _iv, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (!sealed) throw std::runtime_error("AES encryption failed");
    return Base64::Encode(
        std::span(reinterpret_cast<const std::uint8_t*>(sealed->data()), sealed->size()));
}

std::optional<std::string> Cipher::Decrypt(std::string_view base64) const {
    auto bytes = Base64::Decode(base64);
    // Even an empty text encrypts to one padding block, so empty bytes cannot have come from
    // Encrypt.
    if (!bytes || bytes.value().empty()) return std::nullopt;
    return Run(false, _key, _iv, bytes.value().data(), bytes.value().size());
}

}  // namespace tg::server
