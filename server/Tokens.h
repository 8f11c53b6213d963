#pragma once
// Tokens: the unguessable texts the server hands out, and the short hash logs show instead.
#include <string>
#include <string_view>

namespace tg::server {

class Tokens {
public:
    // The letters of a transfer code: no 0/O, 1/I/L that a player could mistake for each other.
    static constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    static constexpr std::size_t kCodeLength = 8;

    // 128 random bits as 32 lower-case hexadecimal digits (account ids, session tokens).
    static std::string NewId();
    // A transfer code: kCodeLength letters of kCodeAlphabet, each equally likely.
    static std::string NewTransferCode();
    // The first 12 hexadecimal digits of the SHA-256 of `secret`: enough to tell log lines of
    // one account apart, useless for finding the account.
    static std::string ShortHash(std::string_view secret);
};

}  // namespace tg::server
