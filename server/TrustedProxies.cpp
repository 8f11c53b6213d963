/*
 * Decides which address a request counts as coming from. The constructor turns each network text
 * into 16 bytes and a prefix length, Contains compares an address with them bit by bit, and Client
 * uses Contains to walk back through the forwarded addresses. IPv4 is held in its IPv6-mapped
 * form, so one comparison serves both families.
 */
#include "server/TrustedProxies.h"

#include <boost/asio/ip/address.hpp>
#include <optional>
#include <stdexcept>

namespace tg::server {

namespace {

// The 16 bytes of an address text (IPv4 as IPv4-mapped IPv6), and whether it was IPv4.
std::optional<std::pair<std::array<std::uint8_t, 16>, bool>> Parsed(const std::string& text) {
    boost::system::error_code failed;
    auto address = boost::asio::ip::make_address(text, failed);
    if (failed) return std::nullopt;
    if (address.is_v4()) {
        auto v6 = boost::asio::ip::make_address_v6(boost::asio::ip::v4_mapped, address.to_v4());
        return std::pair{v6.to_bytes(), true};
    }
    return std::pair{address.to_v6().to_bytes(), false};
}

std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

TrustedProxies::TrustedProxies(const std::vector<std::string>& networks) {
    for (const std::string& text : networks) {
        auto slash = text.find('/');
        auto address = Parsed(text.substr(0, slash));
        if (!address) throw std::invalid_argument("not an address or network: \"" + text + "\"");
        const int width = address->second ? 32 : 128;
        int prefix = width;
        if (slash != std::string::npos) {
            const std::string length = text.substr(slash + 1);
            // Limiting the text to one to three digits first means std::stoi cannot throw.
            if (length.empty() || length.size() > 3 ||
                length.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(length) > width) {
                throw std::invalid_argument("not an address or network: \"" + text + "\"");
            }
            prefix = std::stoi(length);
        }
        _networks.push_back({address->first, prefix + (128 - width)});
    }
}

bool TrustedProxies::Contains(const std::string& address) const {
    auto parsed = Parsed(address);
    if (!parsed) return false;
    for (const Network& network : _networks) {
        int bits = network.prefix;
        std::size_t i = 0;
        for (; bits >= 8; bits -= 8, ++i) {
            if (parsed->first[i] != network.bytes[i]) break;
        }
        // Eight or more bits left means the loop stopped at a differing byte.
        if (bits >= 8) continue;
        const auto mask = static_cast<std::uint8_t>(0xff << (8 - bits));
        // A /12 for IPv4 is 108 bits: 13 whole bytes, then mask 0xf0. Testing for 0 first avoids
        // reading byte 16 after a full 128-bit match.
        if (bits == 0 || (parsed->first[i] & mask) == (network.bytes[i] & mask)) return true;
    }
    return false;
}

std::string TrustedProxies::Client(const std::string& peer, const std::string& forwardedFor) const {
    std::string client = peer;
    std::size_t end = forwardedFor.size();
    while (Contains(client) && end > 0) {
        auto comma = forwardedFor.rfind(',', end - 1);
        std::size_t start = comma == std::string::npos ? 0 : comma + 1;
        std::string hop = Trimmed(forwardedFor.substr(start, end - start));
        if (!Parsed(hop)) break;
        client = hop;
        if (comma == std::string::npos) break;
        end = comma;
    }
    return client;
}

}  // namespace tg::server
