// "/metrics" in the Prometheus text format: what it counts, and who may read it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "server/FreePort.h"
#include "server/TestRecords.h"
#include "server/TestServer.h"

namespace tg::server::test {
namespace {

// The value of the sample line that starts with `series` (name and labels), or -1.
double Sample(const std::string& text, const std::string& series) {
    // The trailing space makes the name and labels match in full, so a series whose name merely
    // begins with `series` is passed over. Lines starting with `#` never match a series name
    // either.
    const std::string start = series + " ";
    for (std::size_t at = 0; at < text.size();) {
        const auto end = text.find('\n', at);
        // On a last line without a newline `end` is npos, and substr cuts the oversized length
        // down to the rest of the text. The break below is then needed, as npos + 1 wraps to 0 and
        // would start the scan again.
        const std::string line = text.substr(at, end - at);
        if (line.starts_with(start)) return std::stod(line.substr(start.size()));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return -1;
}

std::string SaveBody(const std::string& user, const std::string& data) {
    return nlohmann::json{{"appkey", "terraglob"}, {"username", user}, {"order", 0}, {"data", data}}
        .dump();
}

TEST(Metrics, CountRequestsLatencyConnectionsAndMergedSaves) {
    TestServer server;
    const std::string player = server.NewAccount();
    ASSERT_EQ(server.Post("/live", SaveBody(player, TextOf(FoundRecord({5, 0, 0}))))->status, 200);
    // Behind on one country, ahead on another: joined, so the kept record differs.
    ASSERT_EQ(server.Post("/live", SaveBody(player, TextOf(FoundRecord({1, 4, 0}))))->status, 200);
    // Two different unknown paths, so that the count of 2 under "other" shows them sharing one
    // series.
    ASSERT_EQ(server.Client().Get("/no-such-path")->status, 404);
    ASSERT_EQ(server.Client().Get("/no-such-path-either")->status, 404);
    auto answer = server.Client().Get("/metrics");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "text/plain; version=0.0.4");
    const std::string& text = answer->body;
    EXPECT_EQ(Sample(text, R"(terraglob_requests_total{endpoint="/live",status="200"})"), 2);
    EXPECT_EQ(Sample(text, R"(terraglob_requests_total{endpoint="/account",status="200"})"), 1);
    // Paths outside the endpoints share one label, so no client grows the set.
    EXPECT_EQ(Sample(text, R"(terraglob_requests_total{endpoint="other",status="404"})"), 2);
    // Histogram buckets are cumulative, so the "+Inf" bucket holds both saves and must equal the
    // `_count` series.
    EXPECT_EQ(
        Sample(text, R"(terraglob_request_duration_seconds_bucket{endpoint="/live",le="+Inf"})"),
        2);
    EXPECT_EQ(Sample(text, R"(terraglob_request_duration_seconds_count{endpoint="/live"})"), 2);
    // How many of the two saves took under a millisecond depends on the machine, so just the range
    // 0 to 2 is checked. The lower bound also fails when the bucket is absent, since Sample then
    // gives -1.
    const double fastest =
        Sample(text, R"(terraglob_request_duration_seconds_bucket{endpoint="/live",le="0.001"})");
    EXPECT_GE(fastest, 0);
    EXPECT_LE(fastest, 2);
    EXPECT_GE(Sample(text, "terraglob_open_connections"), 1) << "this very request's";
    EXPECT_EQ(Sample(text, "terraglob_store_errors_total"), 0);
    // Of the two saves only the second had a kept record to be joined with: {5, 0, 0} and {1, 4,
    // 0} are each ahead somewhere.
    EXPECT_EQ(Sample(text, "terraglob_saves_merged_total"), 1);
    // Sample finds no comment lines, so the type line is looked up in the text itself.
    EXPECT_NE(text.find("# TYPE terraglob_request_duration_seconds histogram"), std::string::npos);
}

TEST(Metrics, OnTheMainPortOnlyForLoopbackClientsNotProxiedOnes) {
    TestServer server([](ServerConfig& config) { config.trustedProxies = {"127.0.0.0/8"}; });
    auto proxied = server.Client().Get("/metrics", {{"X-Forwarded-For", "198.51.100.7"}});
    ASSERT_TRUE(proxied);
    EXPECT_EQ(proxied->status, 403);
    EXPECT_EQ(server.Client().Get("/metrics")->status, 200);
}

TEST(Metrics, AMetricsListenerOfItsOwnTakesThemOffTheMainPort) {
    const int port = FreePort();
    TestServer server(
        [&](ServerConfig& config) { config.metricsListen = "127.0.0.1:" + std::to_string(port); });
    EXPECT_EQ(server.Client().Get("/metrics")->status, 404);
    httplib::Client metrics("127.0.0.1", port);
    auto answer = metrics.Get("/metrics");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // The health check went to the main port, yet it is counted here: the separate listener
    // reports the main port's requests.
    EXPECT_GE(Sample(answer->body, R"(terraglob_requests_total{endpoint="/health",status="200"})"),
              1)
        << "the test server's own start-up check";
    EXPECT_EQ(metrics.Get("/live")->status, 404);
}

}  // namespace
}  // namespace tg::server::test
