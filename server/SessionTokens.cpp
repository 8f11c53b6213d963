#include "server/SessionTokens.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>

#include <stdexcept>

#include "server/Tokens.h"

namespace tg::server {

namespace {

// The expiry is at most this many digits (seconds until the year 33658).
constexpr std::size_t kMaxExpiryDigits = 12;
// The game keeps only the first 100 characters of the session cookie, so the token stays well
// short of that: 64 bits of nonce and the MAC cut to its first 128 bits, still far past guessing.
constexpr std::size_t kNonceDigits = 16;
constexpr std::size_t kMacDigits = 32;

}  // namespace

SessionTokens::SessionTokens(std::string key) : _key(std::move(key)) {
    if (_key.size() < kMinKeyLength) {
        throw std::invalid_argument("the session key must have at least " +
                                    std::to_string(kMinKeyLength) + " characters");
    }
}

SessionTokens::SessionTokens() : _key(Tokens::NewId() + Tokens::NewId()) {}

std::string SessionTokens::Mac(const std::string& signedPart) const {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), _key.data(), static_cast<int>(_key.size()),
         reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), mac, &size);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size && text.size() < kMacDigits; ++i) {
        text += kDigits[mac[i] >> 4];
        text += kDigits[mac[i] & 0x0f];
    }
    return text;
}

std::string SessionTokens::Issue(std::int64_t expires) const {
    // The nonce makes each session's token its own, though two start in the same second.
    std::string signedPart =
        std::to_string(expires) + "." + Tokens::NewId().substr(0, kNonceDigits);
    return signedPart + "." + Mac(signedPart);
}

bool SessionTokens::Valid(const std::string& token, std::int64_t now) const {
    auto dot = token.find('.');
    auto last = token.rfind('.');
    if (dot == std::string::npos || dot == last || dot == 0 || dot > kMaxExpiryDigits) {
        return false;
    }
    const std::string expiry = token.substr(0, dot);
    if (expiry.find_first_not_of("0123456789") != std::string::npos) return false;
    const std::string signedPart = token.substr(0, last);
    const std::string expected = Mac(signedPart);
    const std::string given = token.substr(last + 1);
    if (given.size() != expected.size() ||
        CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0) {
        return false;
    }
    return now < std::stoll(expiry);
}

}  // namespace tg::server
