/*
 * Checks the two ends of a protocol exchange: how a request's type name becomes the api name sent
 * to the server, and which reply bodies are accepted as an envelope.
 */
#include "net/WebProtocol.h"

#include <gtest/gtest.h>

#include "net/ResponseEnvelope.h"

namespace tg {
namespace {

TEST(WebProtocol, ApiNameIsTheLastNameLowerCasedAndCutBeforeItsLastV) {
    // The cut falls at the last "v" wherever it stands: "getitemv2" gives "getitem", and "review"
    // is cut to "re".
    const std::pair<const char*, const char*> cases[] = {
        {"WebProtocol.ToServer.Authorize", "authorize"},
        {"WebProtocol.ToServer.Test", "test"},
        {"WebProtocol.ToServer.GetItemV2", "getitem"},
        {"WebProtocol.ToServer.Save_v1", "save_"},
        {"WebProtocol.ToServer.Review", "re"},
        // A "v" only as the first letter stays.
        {"WebProtocol.ToServer.Vote", "vote"},
        {"Plain", "plain"},
    };
    for (auto [type, api] : cases) EXPECT_EQ(WebProtocol::ApiName(type), api) << type;
}

TEST(ResponseEnvelope, NeedsAnObjectWithAnIntegerCodeAndData) {
    // 99999999999 is a whole number but too large for an int, so it is refused rather than
    // wrapped. The last body is cut off in the middle.
    const char* refused[] = {
        "",
        "[]",
        "\"text\"",
        "{\"code\":0}",
        "{\"data\":{}}",
        "{\"code\":\"0\",\"data\":{}}",
        "{\"code\":1.5,\"data\":{}}",
        "{\"code\":99999999999,\"data\":{}}",
        "{\"code\":0,",
    };
    for (const char* body : refused) EXPECT_FALSE(ResponseEnvelope::Parse(body)) << body;
    auto ok = ResponseEnvelope::Parse(R"({"code":3,"data":"unknown api"})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->code, 3);
    EXPECT_EQ(ok->data, "unknown api");
}

}  // namespace
}  // namespace tg
