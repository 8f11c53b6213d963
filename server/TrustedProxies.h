#pragma once
// TrustedProxies: the networks whose "X-Forwarded-For" is believed. A request from anyone else
// has the address it came from, whatever the header says, so a client cannot dodge a rate
// limit or fill its table by making addresses up.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tg::server {

class TrustedProxies {
public:
    // Each of `networks` is an address with an optional prefix length ("10.0.0.0/8",
    // "::1", "fd00::/8"). Throws std::invalid_argument naming one that does not read.
    explicit TrustedProxies(const std::vector<std::string>& networks = {});

    // Whether `address` (as the transport gives it) is in one of the networks.
    bool Contains(const std::string& address) const;
    // The client behind `peer`: the peer itself unless it is trusted; then, reading
    // `forwardedFor` from its end, the first address not trusted (each trusted hop vouches for
    // the one before it). Something that is no address stops the walk at the hop that wrote it.
    std::string Client(const std::string& peer, const std::string& forwardedFor) const;
    bool Empty() const { return _networks.empty(); }

private:
    struct Network {
        // IPv4 addresses are kept as IPv4-mapped IPv6, so one comparison serves both.
        std::array<std::uint8_t, 16> bytes{};
        int prefix = 0;
    };
    std::vector<Network> _networks;
};

}  // namespace tg::server
