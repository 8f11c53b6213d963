#include "server/Accounts.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "server/Tokens.h"

namespace tg::server {

namespace {

// The string member `name` of a JSON object body, or nothing.
std::optional<std::string> StringMember(const std::string& body, const char* name) {
    // The false turns exceptions off: malformed input yields a discarded value, so a bad body ends
    // in a 400 reply and not a throw.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto it = json.find(name);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Draws are retried this often on a clash; with 128 random bits or 31^8 codes a clash is
// already near impossible.
constexpr int kDraws = 8;

// The answer to an address over its limit.
Reply TooMany() {
    // The header repeats the minute named in the message, in seconds, for clients that read only
    // headers.
    Reply reply = ErrorReply(429, "too many attempts; wait a minute");
    reply.headers.emplace_back("Retry-After", "60");
    return reply;
}

}  // namespace

Reply Accounts::Create(const std::string& clientAddress, std::string& logLine) {
    // Checked before an id is drawn, so a refused address adds nothing to the store.
    if (!_createLimiter.Allow(clientAddress, _now())) {
        logLine = "account refused: rate limit";
        return TooMany();
    }
    for (int draw = 0; draw < kDraws; ++draw) {
        std::string account = Tokens::NewId();
        if (_store.CreateAccount(account, _now())) {
            logLine = "account created, " + Tokens::ShortHash(account);
            return Reply{200, nlohmann::json{{"account", account}}.dump(), "application/json", {}};
        }
    }
    logLine = "account not created: every id drawn was taken";
    return ErrorReply(503, "no account id was free; try again");
}

Reply Accounts::Transfer(const std::string& body, std::string& logLine) {
    auto account = StringMember(body, "account");
    if (!account) {
        logLine = "transfer refused: malformed body";
        return ErrorReply(400, "the body must be a JSON object with the string \"account\"");
    }
    if (!_store.HasAccount(*account)) {
        logLine = "transfer refused: unknown account";
        return ErrorReply(404, "unknown account");
    }
    for (int draw = 0; draw < kDraws; ++draw) {
        std::string code = Tokens::NewTransferCode();
        // The store gets an absolute expiry while the reply carries the lifetime alone, so the
        // client needs no clock in step with the server's.
        if (_store.PutTransferCode(*account, code, _now() + kCodeLifetime)) {
            logLine = "transfer code issued, " + Tokens::ShortHash(*account);
            return Reply{200,
                         nlohmann::json{{"code", code}, {"expires_in", kCodeLifetime}}.dump(),
                         "application/json",
                         {}};
        }
    }
    logLine = "transfer code not issued: every code drawn was taken";
    return ErrorReply(503, "no transfer code was free; try again");
}

Reply Accounts::Delete(const std::string& body, std::string& logLine) {
    auto account = StringMember(body, "account");
    if (!account) {
        logLine = "delete refused: malformed body";
        return ErrorReply(400, "the body must be a JSON object with the string \"account\"");
    }
    if (!_store.DeleteAccount(*account)) {
        logLine = "delete refused: unknown account";
        return ErrorReply(404, "unknown account");
    }
    logLine = "account deleted, " + Tokens::ShortHash(*account);
    return Reply{200, R"({"deleted":true})", "application/json", {}};
}

Reply Accounts::Redeem(const std::string& body, const std::string& clientAddress,
                       std::string& logLine) {
    // Comes before the body is parsed, so malformed requests pass the limiter too.
    if (!_redeemLimiter.Allow(clientAddress, _now())) {
        logLine = "redeem refused: rate limit";
        return TooMany();
    }
    auto code = StringMember(body, "code");
    if (!code) {
        logLine = "redeem refused: malformed body";
        return ErrorReply(400, "the body must be a JSON object with the string \"code\"");
    }
    // Players may type the code in lower case.
    for (char& c : *code) {
        // Only ASCII letters change, whatever the locale; digits and other characters stay as
        // typed.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    // A code of the wrong length skips the store and gets the same 404 as an unknown or expired
    // one.
    auto account = code->size() == Tokens::kCodeLength ? _store.RedeemTransferCode(*code, _now())
                                                       : std::nullopt;
    if (!account) {
        logLine = "redeem refused: unknown or expired code";
        return ErrorReply(404, "unknown or expired code");
    }
    logLine = "code redeemed, " + Tokens::ShortHash(*account);
    return Reply{200, nlohmann::json{{"account", *account}}.dump(), "application/json", {}};
}

}  // namespace tg::server
