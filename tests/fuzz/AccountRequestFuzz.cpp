// Fuzz target for the account bodies of "/account/transfer" and "/account/redeem": no body may
// crash them or get an answer that is not JSON; a transfer is only issued to a known account as
// a code the player can type, and a code redeems to its own account once, never when expired.
#include <nlohmann/json.hpp>

#include <string>

#include "FuzzCheck.h"
#include "MemoryStore.h"
#include "server/Accounts.h"
#include "server/Tokens.h"

namespace {

using tg::fuzz::Require;
using tg::server::Reply;

constexpr std::int64_t kNow = 1'000'000;
// The one account the store holds, a live code of it and an expired one of another.
constexpr const char* kAccount = "0123456789abcdef0123456789abcdef";
constexpr const char* kLiveCode = "ABCD2345";
constexpr const char* kOtherAccount = "fedcba9876543210fedcba9876543210";
constexpr const char* kExpiredCode = "WXYZ6789";

// The answer as JSON; the fuzz run stops when it is not JSON or a refusal does not say why.
nlohmann::json Answer(const Reply& reply) {
    auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    Require(answer.is_object(), "the answer is a JSON object");
    if (reply.status != 200) {
        Require(reply.status == 400 || reply.status == 404, "a refusal is 400 or 404");
        Require(answer.contains("error") && answer["error"].is_string(), "a refusal says why");
    }
    return answer;
}

bool IsTransferCode(const std::string& code) {
    if (code.size() != tg::server::Tokens::kCodeLength) return false;
    for (char c : code) {
        if (tg::server::Tokens::kCodeAlphabet.find(c) == std::string_view::npos) return false;
    }
    return true;
}

void CheckTransfer(const std::string& body) {
    tg::fuzz::MemoryStore store;
    store.CreateAccount(kAccount, 0);
    tg::server::Accounts accounts(
        store, [] { return kNow; }, 1000, 1000);
    std::string logLine;
    const Reply reply = accounts.Transfer(body, logLine);
    Require(!logLine.empty(), "every transfer is logged");
    const auto answer = Answer(reply);
    if (reply.status != 200) {
        Require(store.codes.empty(), "a refused transfer issues no code");
        return;
    }
    Require(answer.contains("code") && answer["code"].is_string(), "a transfer answers a code");
    const std::string code = answer["code"].get<std::string>();
    Require(IsTransferCode(code), "an issued code has only the letters a player can type");
    Require(store.codes.size() == 1 && store.codes.begin()->first == code &&
                store.codes.begin()->second.first == kAccount,
            "the code is kept for the known account");
}

void CheckRedeem(const std::string& body) {
    tg::fuzz::MemoryStore store;
    store.CreateAccount(kAccount, 0);
    store.CreateAccount(kOtherAccount, 0);
    store.PutTransferCode(kAccount, kLiveCode, kNow + 1);
    store.PutTransferCode(kOtherAccount, kExpiredCode, kNow);
    tg::server::Accounts accounts(
        store, [] { return kNow; }, 1000, 1000);
    std::string logLine;
    const Reply reply = accounts.Redeem(body, "203.0.113.7", logLine);
    Require(!logLine.empty(), "every redeem is logged");
    const auto answer = Answer(reply);
    if (reply.status != 200) return;
    Require(answer.contains("account") && answer["account"] == kAccount,
            "only the live code redeems, to its own account");
    Require(!store.codes.contains(kLiveCode), "a redeemed code is gone");
    Require(accounts.Redeem(body, "203.0.113.7", logLine).status == 404, "a code redeems once");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    CheckTransfer(body);
    CheckRedeem(body);
    return 0;
}
