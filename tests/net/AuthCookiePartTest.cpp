/*
 * Checks which part of a Set-Cookie header AuthCookiePart keeps: the header is split at semicolons
 * and the first part that starts with the given name, in upper or lower case, is returned.
 */
#include "net/AuthCookiePart.h"

#include <gtest/gtest.h>

namespace tg {
namespace {

struct CookieCase {
    std::string header;
    std::optional<std::string> kept;
};

class AuthCookiePartCases : public ::testing::TestWithParam<CookieCase> {};

TEST_P(AuthCookiePartCases, KeepsTheFirstAuthPartUntrimmed) {
    EXPECT_EQ(AuthCookiePart(GetParam().header, "auth"), GetParam().kept);
}

// Matching is by prefix, so "authz" and a bare "auth" count. The result is cut at 100 characters:
// "auth=" takes 5, which leaves 95 of the 200 x's.
INSTANTIATE_TEST_SUITE_P(
    SetCookie, AuthCookiePartCases,
    ::testing::Values(CookieCase{"sid=1;auth=abc;Path=/", "auth=abc"},
                      CookieCase{"auth=abc; Path=/; HttpOnly", "auth=abc"},
                      CookieCase{"AUTH_token=X;auth=second", "AUTH_token=X"},
                      // A leading blank is not trimmed, so that part does not match.
                      CookieCase{"sid=1; auth=abc", std::nullopt},
                      CookieCase{"sid=1; auth=abc;authz", "authz"},
                      CookieCase{"aut;au;a;;", std::nullopt}, CookieCase{"auth", "auth"},
                      CookieCase{"", std::nullopt}, CookieCase{";;;", std::nullopt},
                      CookieCase{"auth=" + std::string(200, 'x') + ";Path=/",
                                 "auth=" + std::string(95, 'x')}));

}  // namespace
}  // namespace tg
