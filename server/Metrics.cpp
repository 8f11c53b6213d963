/*
 * Counts requests by endpoint and status, collects their latencies in a histogram, and renders it
 * all in the Prometheus text format. Request and StoreError update the counters and Text reads
 * them, all under one mutex, so a scrape sees matching numbers. The open connections and merged
 * saves are not kept here; the caller passes them in.
 */
#include "server/Metrics.h"

#include <string_view>

namespace tg::server {

namespace {

constexpr std::string_view kEndpoints[] = {
    "/live", "/account", "/account/transfer", "/account/redeem", "/app.php", "/health", "/metrics"};

// Clients choose the path, so unknown ones share the label "other"; otherwise each invented path
// would add its own series. Labels drawn from this fixed set also need no escaping in Text.
std::string Endpoint(const std::string& path) {
    for (std::string_view endpoint : kEndpoints) {
        if (path == endpoint) return path;
    }
    return "other";
}

// to_string writes six decimals: "0.250000" becomes "0.25", and "10.000000" becomes "10." and then
// "10". The decimal point stops the trimming, so zeros of the whole part survive.
std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void Metrics::Request(const std::string& path, int status, double seconds) {
    const std::string endpoint = Endpoint(path);
    std::lock_guard lock(_mutex);
    ++_requests[{endpoint, status}];
    Latency& latency = _latency[endpoint];
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
        // Buckets are cumulative, as the format requires: a request of 0.3 s counts in every
        // bucket whose bound is 0.3 or more, not just the nearest.
        if (seconds <= kBuckets[i]) ++latency.buckets[i];
    }
    ++latency.count;
    latency.sum += seconds;
}

void Metrics::StoreError() {
    std::lock_guard lock(_mutex);
    ++_storeErrors;
}

std::string Metrics::Text(int openConnections, std::uint64_t savesMerged) const {
    std::lock_guard lock(_mutex);
    std::string text;
    text += "# HELP terraglob_requests_total Requests answered, by endpoint and status.\n";
    text += "# TYPE terraglob_requests_total counter\n";
    // A pair of endpoint and status appears only after its first request.
    for (const auto& [key, count] : _requests) {
        text += "terraglob_requests_total{endpoint=\"" + key.first + "\",status=\"" +
                std::to_string(key.second) + "\"} " + std::to_string(count) + "\n";
    }
    text += "# HELP terraglob_request_duration_seconds Time from a whole request to its answer.\n";
    text += "# TYPE terraglob_request_duration_seconds histogram\n";
    for (const auto& [endpoint, latency] : _latency) {
        const std::string label = "endpoint=\"" + endpoint + "\"";
        for (std::size_t i = 0; i < kBuckets.size(); ++i) {
            text += "terraglob_request_duration_seconds_bucket{" + label + ",le=\"" +
                    Number(kBuckets[i]) + "\"} " + std::to_string(latency.buckets[i]) + "\n";
        }
        // The +Inf bucket is the total count, which includes requests slower than the largest
        // bound.
        text += "terraglob_request_duration_seconds_bucket{" + label + ",le=\"+Inf\"} " +
                std::to_string(latency.count) + "\n";
        text +=
            "terraglob_request_duration_seconds_sum{" + label + "} " + Number(latency.sum) + "\n";
        text += "terraglob_request_duration_seconds_count{" + label + "} " +
                std::to_string(latency.count) + "\n";
    }
    text += "# HELP terraglob_open_connections Client connections open now.\n";
    text += "# TYPE terraglob_open_connections gauge\n";
    text += "terraglob_open_connections " + std::to_string(openConnections) + "\n";
    text += "# HELP terraglob_store_errors_total Requests the store failed.\n";
    text += "# TYPE terraglob_store_errors_total counter\n";
    text += "terraglob_store_errors_total " + std::to_string(_storeErrors) + "\n";
    text += "# HELP terraglob_saves_merged_total Saves joined with a different kept record.\n";
    text += "# TYPE terraglob_saves_merged_total counter\n";
    text += "terraglob_saves_merged_total " + std::to_string(savesMerged) + "\n";
    return text;
}

}  // namespace tg::server
