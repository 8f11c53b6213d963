#pragma once
// Cipher: the protocol endpoint's encryption, AES-256-CBC with PKCS #7 padding under a fixed key
// and IV, carried as standard Base64. The key and IV are the bytes of their texts.
#include <optional>
#include <string>
#include <string_view>

namespace tg::server {

class Cipher {
public:
    static constexpr std::size_t kKeyLength = 32;
    static constexpr std::size_t kIvLength = 16;

    // Throws std::invalid_argument unless the key has 32 characters and the IV 16.
    Cipher(std::string key, std::string iv);

    // Base64(AES(text)).
    std::string Encrypt(std::string_view text) const;
    // The text, or nothing when `base64` is not Base64 or does not decrypt with this key.
    std::optional<std::string> Decrypt(std::string_view base64) const;

private:
    std::string _key;
    std::string _iv;
};

}  // namespace tg::server
