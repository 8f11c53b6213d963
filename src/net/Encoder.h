#pragma once
// Encoder: the protocol's cipher (AES-256-CBC with PKCS #7 padding, Base64 text) and MD5.
// The key and IV texts are settings shared with the server; the build holds none.
#include <string>

namespace tg {

class Encoder {
public:
    // Sets the key (32 characters) and IV (16 characters) the one-argument calls use.
    static void SetKey(std::string key, std::string iv);
    // Whether a key and IV of the right lengths are set.
    static bool HasKey();

    // Base64 of the AES encryption of `data`'s UTF-8 bytes; empty when the key is unusable.
    static std::string AES_encrypt(const std::string& data);
    static std::string AES_encrypt(const std::string& data, const std::string& key,
                                   const std::string& iv);
    // The text `data` (Base64 of AES) decrypts to; empty, with a log line, when it does not.
    static std::string AES_decrypt(const std::string& data);
    static std::string AES_decrypt(const std::string& data, const std::string& key,
                                   const std::string& iv);

    // The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string EncodingMd5(const std::string& stringToEncording);

private:
    static inline std::string encoderKey;
    static inline std::string encoderIv;
};

}  // namespace tg
