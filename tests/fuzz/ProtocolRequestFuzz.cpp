// Fuzz target for the protocol endpoint's form field "request", plain and encrypted: no request
// may crash it; every answer is the envelope {"code", "data"} (encrypted when the endpoint is);
// the encrypted endpoint decides on a request exactly as the plain one does on its decrypted
// text; the cipher gives back what it encrypted, and what it decrypts encrypts to the same text.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "server/Cipher.h"
#include "server/ProtocolEndpoint.h"

namespace {

using tg::fuzz::Require;
using tg::server::Cipher;
using tg::server::ProtocolEndpoint;

const Cipher kCipher("0123456789abcdef0123456789abcdef", "fedcba9876543210");

// The envelope's code of an answer; the fuzz run stops when the answer is no envelope.
int CodeOf(const tg::server::Reply& reply, bool encrypted) {
    Require(reply.status == 200, "the endpoint answers 200 with its own codes");
    std::string text = reply.body;
    if (encrypted) {
        auto plain = kCipher.Decrypt(text);
        Require(plain.has_value(), "an encrypted endpoint's answer decrypts");
        text = *plain;
    }
    const auto answer = nlohmann::json::parse(text, nullptr, false);
    Require(answer.is_object() && answer.size() == 2 && answer.contains("data") &&
                answer.contains("code") && answer["code"].is_number_integer(),
            "the answer is the envelope {\"code\", \"data\"}");
    const int code = answer["code"].get<int>();
    Require(code >= ProtocolEndpoint::kOk && code <= ProtocolEndpoint::kBadSession,
            "the code is one of the endpoint's");
    const bool cookie = !reply.headers.empty() && reply.headers.front().first == "Set-Cookie";
    Require(cookie == (code == ProtocolEndpoint::kOk),
            "without a session only an authorize succeeds, and it sets the cookie");
    return code;
}

// The code `endpoint` answers `request` with, sent without a cookie.
int Ask(ProtocolEndpoint& endpoint, const std::string& request, bool encrypted) {
    std::string logLine;
    const auto reply = endpoint.Handle(request, "", logLine);
    Require(!logLine.empty(), "every request is logged");
    return CodeOf(reply, encrypted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto now = [] { return std::int64_t{1'000'000}; };
    ProtocolEndpoint plain(std::nullopt, true, now);
    ProtocolEndpoint sealed(kCipher, true, now);

    const std::string encrypted = kCipher.Encrypt(text);
    Require(kCipher.Decrypt(encrypted) == text, "the cipher gives back what it encrypted");
    const int plainCode = Ask(plain, text, false);
    Require(Ask(sealed, encrypted, true) == plainCode,
            "the encrypted endpoint decides as the plain one");

    // The same input taken as the encrypted field itself.
    const int sealedCode = Ask(sealed, text, true);
    if (auto opened = kCipher.Decrypt(text)) {
        Require(kCipher.Encrypt(*opened) == text, "decrypted text encrypts to the same field");
        Require(sealedCode == Ask(plain, *opened, false),
                "the encrypted endpoint decides on the decrypted text");
    } else {
        Require(sealedCode == ProtocolEndpoint::kUndecryptable, "undecryptable input says so");
    }
    return 0;
}
