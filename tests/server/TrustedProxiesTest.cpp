// Whose "X-Forwarded-For" is believed, and which address it makes the client.
#include "server/TrustedProxies.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tg::server {
namespace {

// Each case is a connection from `peer` carrying `forwardedFor`, with the address that must come
// out. A proxy appends the address it heard from, so only the end of the list was written by hops
// we trust, and reading goes backwards from there.
TEST(TrustedProxies, TheClientIsTheFirstUntrustedHopFromTheEnd) {
    const TrustedProxies proxies({"10.0.0.0/8", "192.0.2.1", "fd00::/8", "172.16.0.0/12"});
    struct Case {
        const char* why;
        const char* peer;
        const char* forwardedFor;
        const char* client;
    };
    const Case cases[] = {
        {"an untrusted peer's header is ignored", "203.0.113.9", "198.51.100.1", "203.0.113.9"},
        {"one trusted proxy", "10.1.2.3", "198.51.100.1", "198.51.100.1"},
        {"the client's own entries before it are ignored", "10.1.2.3",
         "1.1.1.1, 2.2.2.2,198.51.100.1", "198.51.100.1"},
        {"a chain of trusted proxies", "192.0.2.1", "198.51.100.1, 10.9.9.9 , 172.20.0.1",
         "198.51.100.1"},
        {"a proxy without the header", "10.1.2.3", "", "10.1.2.3"},
        {"something that is no address stops at the hop that wrote it", "10.1.2.3",
         "198.51.100.1, 10.0.0.7, evil", "10.1.2.3"},
        {"IPv6 network", "fd12::1", "2001:db8::5", "2001:db8::5"},
        {"an IPv4-mapped peer", "::ffff:10.0.0.1", "198.51.100.1", "198.51.100.1"},
        {"just outside a /12", "172.32.0.1", "198.51.100.1", "172.32.0.1"},
        {"a single trusted address, its neighbour not", "192.0.2.2", "198.51.100.1", "192.0.2.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(proxies.Client(c.peer, c.forwardedFor), c.client);
    }
    EXPECT_EQ(TrustedProxies().Client("10.1.2.3", "198.51.100.1"), "10.1.2.3");
}

TEST(TrustedProxies, RefusesWhatIsNoNetwork) {
    for (const char* bad : {"", "10.0.0.0/33", "::/129", "10.0.0.0/", "10.0.0.0/x", "host.example",
                            "10.0.0.0/8/8", "300.0.0.1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TrustedProxies({bad}), std::invalid_argument);
    }
    // The prefix lengths at both ends, /0 and /32, are valid; /33 and /129 above are one past the
    // address width.
    EXPECT_NO_THROW(TrustedProxies({"0.0.0.0/0", "::/0", "127.0.0.1/32"}));
}

}  // namespace
}  // namespace tg::server
