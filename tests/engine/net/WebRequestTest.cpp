/*
 * Runs WebRequest against a local HTTP server and checks both ends: what the server recorded and
 * what the request reports. Tests set the server's answer first, send, then call
 * WebRequest::PollAll in a loop until the request is done or a condition holds. The running count
 * is shared by all requests in the process, so tests that send compare it with an earlier reading.
 * The last group runs one test body over several URLs that cannot yield an HTTP answer.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/LocalHttpServer.h"

namespace tg {
namespace {

using namespace std::chrono_literals;

// A safety net against a hung test, not a speed target.
constexpr auto kDeadline = 20s;

// Polls as the frame loop would until the request ends or the deadline passes.
bool PollUntilDone(const WebRequest& request) {
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    // The sleep keeps the loop from spinning. On a timeout the result is false, which the callers
    // turn into a failed assertion instead of a hang.
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(2ms);
    }
    return request.isDone();
}

// The same loop for conditions other than one request's end, such as the server having read a
// request. The condition is evaluated once more after the loop, so one that turns true during the
// last sleep still counts.
bool PollUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(2ms);
    }
    return condition();
}

class WebRequestTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so answers, stall mode and the recorded
    // request do not carry over.
    LocalHttpServer server;
};

TEST_F(WebRequestTest, FormPostSendsEscapedFieldAndReadsTheAnswer) {
    // The token header is sent twice with different values to pin down which one a lookup returns.
    server.SetResponse(200, "saved",
                       {{"X-Backup-Token", "first"},
                        {"X-Backup-Token", "last"},
                        {"Set-Cookie", "sid=abc; Path=/"}});
    auto request = WebRequest::PostForm(server.Url("/backup/save"), "data", "a b&c=d/+\xC3\xA9");
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));

    auto seen = server.LastRequest();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/backup/save");
    EXPECT_EQ(seen.headers["content-type"], "application/x-www-form-urlencoded");
    // Space becomes %20, & becomes %26, = becomes %3D, / becomes %2F and + becomes %2B, while the
    // two UTF-8 bytes of the accented letter become %C3%A9. A bare & or = in the value would be
    // read as field syntax.
    EXPECT_EQ(seen.body, "data=a%20b%26c%3Dd%2F%2B%C3%A9");

    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->downloadText(), "saved");
    // Lookup ignores letter case, the last of the repeated headers wins, and a header that was not
    // sent reads as an empty string.
    EXPECT_EQ(request->GetResponseHeader("x-BACKUP-token"), "last");
    EXPECT_EQ(request->GetResponseHeader("SET-COOKIE"), "sid=abc; Path=/");
    EXPECT_EQ(request->GetResponseHeader("X-Not-Sent"), "");
}

TEST_F(WebRequestTest, RawPostSendsBodyContentTypeAndCustomHeaders) {
    server.SetResponse(201, "{\"ok\":true}", {{"Content-Type", "application/json"}});
    std::string body = "{\"record\":\"\\u00e9\",\"n\":1}\n";
    auto request = WebRequest::PostRaw(server.Url("/api"), body, "application/json");
    request->SetRequestHeader("Cookie", "session=s3cr3t");
    request->SetRequestHeader("X-Version", "1");
    request->SetRequestHeader("x-version", "2");  // same header, later value wins
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));

    auto seen = server.LastRequest();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.headers["content-type"], "application/json");
    EXPECT_EQ(seen.headers["cookie"], "session=s3cr3t");
    EXPECT_EQ(seen.headers["x-version"], "2");
    EXPECT_EQ(request->responseCode(), 201);
    EXPECT_EQ(request->downloadText(), "{\"ok\":true}");
    EXPECT_EQ(request->GetResponseHeader("content-type"), "application/json");
}

TEST_F(WebRequestTest, GetSendsNoBody) {
    server.SetResponse(200, "pong");
    auto request = WebRequest::Get(server.Url("/ping?x=1"));
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));
    auto seen = server.LastRequest();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.path, "/ping?x=1");
    EXPECT_EQ(seen.body, "");
    EXPECT_EQ(request->downloadText(), "pong");
}

// A 500 is still a complete HTTP exchange: error() stays empty and the status and body reach the
// caller. Only a failure to get an answer sets the error text.
TEST_F(WebRequestTest, HttpErrorStatusIsNotATransportError) {
    server.SetResponse(500, "server broke");
    auto request = WebRequest::PostForm(server.Url(), "data", "x");
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 500);
    EXPECT_EQ(request->downloadText(), "server broke");
}

TEST_F(WebRequestTest, RedirectIsNotFollowed) {
    server.SetResponse(302, "", {{"Location", server.Url("/elsewhere")}});
    auto request = WebRequest::Get(server.Url("/start"));
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->responseCode(), 302);
    // The server keeps just the latest request, so a followed redirect would show here as
    // /elsewhere.
    EXPECT_EQ(server.LastRequest().path, "/start");
    EXPECT_EQ(request->GetResponseHeader("location"), server.Url("/elsewhere"));
}

TEST_F(WebRequestTest, RequestKeepsRunningWhenTheCallerLetsGo) {
    server.SetResponse(200, "ok");
    // Taken as a baseline because the count covers the whole process, not this test alone.
    int before = WebRequest::RunningCount();
    {
        auto request = WebRequest::PostForm(server.Url("/fire-and-forget"), "data", "1");
        request->Send();
    }
    // The caller's handle is gone and no poll has run since Send, so the request must still be
    // counted.
    EXPECT_EQ(WebRequest::RunningCount(), before + 1);
    ASSERT_TRUE(PollUntil([&] { return WebRequest::RunningCount() == before; }));
    ASSERT_TRUE(server.HasRequest());
    EXPECT_EQ(server.LastRequest().path, "/fire-and-forget");
}

TEST_F(WebRequestTest, StalledServerLeavesRequestRunningUntilAborted) {
    server.SetStall(true);
    auto request = WebRequest::PostForm(server.Url("/slow"), "data", "1");
    request->Send();
    // Waits until the server has read the whole request, so the abort below hits one that is
    // waiting for its answer, not one still connecting.
    ASSERT_TRUE(PollUntil([&] { return server.HasRequest(); }));

    // Each poll must come back at once even though no answer ever arrives.
    for (int frame = 0; frame < 100; ++frame) {
        auto start = std::chrono::steady_clock::now();
        WebRequest::PollAll();
        // The bound is loose so that a busy machine does not fail the test; a poll that waited for
        // the answer would exceed it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(request->isDone());
    EXPECT_GE(WebRequest::RunningCount(), 1);

    int running = WebRequest::RunningCount();
    request->Abort();
    // No poll comes between Abort and these checks: the done state, the error text and the lower
    // count must all be in place when Abort returns.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(WebRequest::RunningCount(), running - 1);
    WebRequest::PollAll();  // nothing left of it for curl to report
    EXPECT_EQ(request->error(), "aborted");
}

// Send is never called, so nothing contacts the address. The exact count of 0 also relies on
// earlier tests in the process leaving no request running.
TEST(WebRequestUnsent, AbortBeforeSendEndsIt) {
    auto request = WebRequest::Get("http://127.0.0.1:1/");
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(WebRequest::RunningCount(), 0);
}

struct TransportFailure {
    const char* name;
    // A function and not a string, because some URLs need the port of a server that exists only
    // once the fixture is built.
    std::function<std::string(const LocalHttpServer&)> url;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TransportFailure. Failure messages then show the name instead of raw bytes.
void PrintTo(const TransportFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class WebRequestTransportFailure : public ::testing::TestWithParam<TransportFailure> {
protected:
    LocalHttpServer server;
};

TEST_P(WebRequestTransportFailure, EndsWithErrorTextAndNoStatus) {
    // Set so that a request that did get through would give itself away by its status and text.
    server.SetResponse(200, "must not be seen");
    auto request = WebRequest::PostForm(GetParam().url(server), "data", "x");
    request->Send();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_FALSE(request->error().empty());
    // Abort also leaves an error text, so this makes sure the failure came from the transfer
    // itself.
    EXPECT_NE(request->error(), "aborted");
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->downloadText(), "");
}

// The last argument turns each case name into the test name's suffix, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Url, WebRequestTransportFailure,
    ::testing::Values(
        TransportFailure{"ClosedPort",
                         [](const LocalHttpServer&) {
                             return "http://127.0.0.1:" +
                                    std::to_string(LocalHttpServer::ClosedPort()) + "/";
                         }},
        // Certificate and TLS checks are on: plain HTTP behind an https address fails.
        TransportFailure{"HttpsToPlainServer",
                         [](const LocalHttpServer& s) {
                             return "https://127.0.0.1:" + std::to_string(s.port()) + "/";
                         }},
        TransportFailure{"MalformedUrl", [](const LocalHttpServer&) { return "http://[::1/x"; }},
        TransportFailure{"NotAnAddress", [](const LocalHttpServer&) { return "no address"; }},
        TransportFailure{"EmptyUrl", [](const LocalHttpServer&) { return ""; }},
        TransportFailure{"OtherProtocol",
                         [](const LocalHttpServer&) { return "file:///etc/hostname"; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tg
