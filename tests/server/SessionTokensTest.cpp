// Signed protocol sessions: any server with the key accepts them until they end, and nothing
// else passes.
#include "server/SessionTokens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tg::server {
namespace {

const std::string kKey = "3f9c2a7be1d04c58a6e2b9f07d13c4e8";

TEST(SessionTokens, AcceptedByEveryHolderOfTheKeyUntilTheyEnd) {
    const SessionTokens issuer(kKey);
    const SessionTokens otherServer(kKey);
    const std::string token = issuer.Issue(1000);
    EXPECT_NE(token, issuer.Issue(1000)) << "two sessions of one second differ";
    // The game keeps the first 100 characters of the cookie "auth=<token>".
    EXPECT_LE(issuer.Issue(1'800'000'000).size(), 95u);
    EXPECT_TRUE(otherServer.Valid(token, 999));
    EXPECT_FALSE(otherServer.Valid(token, 1000));
    EXPECT_FALSE(SessionTokens(kKey + "x").Valid(token, 999)) << "another key";
    EXPECT_FALSE(SessionTokens().Valid(token, 999)) << "a process's own random key";
}

TEST(SessionTokens, RefusesEveryAlteredOrMalformedToken) {
    const SessionTokens tokens(kKey);
    const std::string good = tokens.Issue(5000);
    const auto firstDot = good.find('.');
    const auto lastDot = good.rfind('.');
    std::string flipped = good;
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    const std::string cases[] = {
        "",
        "...",
        "9" + good,                                              // a later expiry
        "9999999999" + good.substr(firstDot),                    // expiry swapped
        good.substr(0, firstDot) + ".x" + good.substr(lastDot),  // nonce swapped
        good.substr(0, lastDot),                                 // no mac
        good.substr(0, good.size() - 1),                         // mac cut short
        flipped,
        "-1" + good.substr(firstDot),
        "1234567890123" + good.substr(firstDot),  // too long an expiry to read
        good.substr(firstDot + 1),
    };
    for (const std::string& token : cases) {
        SCOPED_TRACE(token);
        EXPECT_FALSE(tokens.Valid(token, 10));
    }
    EXPECT_TRUE(tokens.Valid(good, 10));
}

TEST(SessionTokens, RefusesAShortKey) {
    EXPECT_THROW(SessionTokens(std::string(31, 'k')), std::invalid_argument);
    EXPECT_NO_THROW(SessionTokens(std::string(32, 'k')));
}

}  // namespace
}  // namespace tg::server
