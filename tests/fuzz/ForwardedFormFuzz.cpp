// Fuzz target for the request parts the server reads itself: the protocol's form field (query,
// urlencoded or multipart body) and the client address behind trusted proxies. No input may
// crash either; the client is always the peer or one of the addresses the header lists; an
// escaped value reads back as itself.
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "server/Form.h"
#include "server/TrustedProxies.h"

namespace {

using tg::fuzz::Require;

const tg::server::TrustedProxies kProxies({"10.0.0.0/8", "127.0.0.1", "fd00::/8"});

std::string Escaped(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += '%';
        out += kDigits[c >> 4];
        out += kDigits[c & 0x0f];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first line is a content type, the rest a body, and the whole a query too.
    const auto newline = text.find('\n');
    const std::string type = text.substr(0, newline);
    const std::string body = newline == std::string::npos ? "" : text.substr(newline + 1);
    (void)tg::server::Form::Field("request", text, type, body);
    Require(tg::server::Form::Unescaped(Escaped(text)) == text, "escaping reads back");
    const auto field = tg::server::Form::Field("request", "request=" + Escaped(text), "", "");
    Require(field == text, "a query field reads back as sent");

    for (const char* peer : {"10.1.2.3", "203.0.113.9", "127.0.0.1"}) {
        const std::string client = kProxies.Client(peer, text);
        Require(client == peer || (!client.empty() && text.find(client) != std::string::npos),
                "the client is the peer or an address from the header");
        if (std::string_view(peer) == "203.0.113.9") {
            Require(client == peer, "an untrusted peer's header is ignored");
        }
    }
    return 0;
}
