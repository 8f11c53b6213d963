#pragma once
// Metrics: what the server counts for "/metrics", in the Prometheus text format: requests by
// endpoint and status, their latency as a histogram, open connections, store errors and saves
// that joined a kept record. Labels come from a fixed list, so no client can grow them.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace tg::server {

class Metrics {
public:
    // Counts one answered request to `path` (any path outside the endpoints counts as
    // "other") with its status and how long it took.
    void Request(const std::string& path, int status, double seconds);
    void StoreError();
    // Everything counted, with the connections open now and the saves merged so far.
    std::string Text(int openConnections, std::uint64_t savesMerged) const;

private:
    // Upper bounds of the latency buckets, in seconds.
    static constexpr std::array<double, 11> kBuckets = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                        0.1,   0.25,   0.5,   1,    2.5};
    struct Latency {
        std::array<std::uint64_t, kBuckets.size()> buckets{};
        std::uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex _mutex;
    std::map<std::pair<std::string, int>, std::uint64_t> _requests;
    std::map<std::string, Latency> _latency;
    std::uint64_t _storeErrors = 0;
};

}  // namespace tg::server
