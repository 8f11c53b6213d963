// Fuzz target for the "/live" body the game saves and loads with: no body may crash the endpoint
// or get an answer that is not JSON; what it stores is always an account id within the bounds
// under the canonical Base64 of a player record, and a save it accepts loads back unchanged.
#include <nlohmann/json.hpp>

#include <cctype>
#include <string>

#include "FuzzCheck.h"
#include "MemoryStore.h"
#include "model/Base64.h"
#include "model/RecordSerializer.h"
#include "server/BackupEndpoint.h"

namespace {

using tg::fuzz::Require;

// The app key the seed bodies carry.
constexpr const char* kAppKey = "terraglob";

bool IsAccountId(const std::string& username) {
    if (username.empty() || username.size() > tg::server::BackupEndpoint::kMaxUsernameLength)
        return false;
    for (unsigned char c : username) {
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

bool IsRecordText(const std::string& text) {
    auto bytes = tg::Base64::Decode(text, tg::RecordSerializer::kMaxRecordBytes);
    return bytes && tg::Base64::Encode(bytes.value()) == text &&
           tg::RecordSerializer::ReadPlayerStatistics(bytes.value()).ok();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    tg::fuzz::MemoryStore store;
    // The account the seed bodies use is one the server issued; others are refused.
    store.accounts.insert("player-1");
    tg::server::BackupEndpoint endpoint(
        store, kAppKey, [] { return std::int64_t{1'000'000}; }, 1'000'000, 1'000'000);
    std::string logLine;
    const tg::server::Reply reply = endpoint.Handle(body, "fuzz", logLine);
    Require(!logLine.empty(), "every request is logged");
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    Require(!answer.is_discarded(), "the answer is JSON");
    if (reply.status != 200) {
        Require(reply.status == 400 || reply.status == 403, "a refusal is 400 or 403");
        Require(answer.is_object() && answer.contains("error") && answer["error"].is_string(),
                "a refusal says why");
        Require(store.records.empty(), "a refused body stores nothing");
        return 0;
    }
    Require(store.records.size() <= 1, "one body stores one record at most");
    if (store.records.empty()) {
        Require(answer == "error", "a load of an empty store answers \"error\"");
        return 0;
    }
    const auto& [username, text] = *store.records.begin();
    Require(IsAccountId(username), "a stored username is an account id");
    Require(store.accounts.contains(username), "records are kept only for issued accounts");
    Require(IsRecordText(text), "stored data is the Base64 of a player record");
    const std::string load =
        nlohmann::json{{"appkey", kAppKey}, {"username", username}, {"order", 1}}.dump();
    const tg::server::Reply loaded = endpoint.Handle(load, "fuzz", logLine);
    const auto back = nlohmann::json::parse(loaded.body, nullptr, false);
    Require(loaded.status == 200 && back.is_string() && back.get<std::string>() == text,
            "a saved record loads back unchanged");
    return 0;
}
