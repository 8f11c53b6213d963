#include "server/BackupEndpoint.h"

#include <nlohmann/json.hpp>

#include "model/Base64.h"
#include "model/RecordMerge.h"
#include "model/RecordSerializer.h"
#include "server/Tokens.h"

namespace tg::server {

namespace {

constexpr int kSave = 0;
constexpr int kLoad = 1;

// The record a Base64 text holds, when it holds one.
std::optional<PlayerStatistics> Decoded(const std::string& text) {
    auto bytes = Base64::Decode(text, RecordSerializer::kMaxRecordBytes);
    if (!bytes) return std::nullopt;
    auto record = RecordSerializer::ReadPlayerStatistics(bytes.value());
    if (!record) return std::nullopt;
    return std::move(record.value());
}

// What to keep when `incoming` (checked already) is saved over `stored`: the two joined, so a
// save from a machine that is behind takes no clear away. A stored text this server cannot read
// (never written by it) gives way to the incoming record.
std::string Joined(const std::optional<std::string>& stored, const std::string& incoming) {
    if (!stored) return incoming;
    const std::optional<PlayerStatistics> kept = Decoded(*stored);
    const std::optional<PlayerStatistics> sent = Decoded(incoming);
    if (!kept || !sent) return incoming;
    auto bytes = RecordSerializer::Write(MergeRecords(*kept, *sent));
    return bytes ? Base64::Encode(bytes.value()) : incoming;
}

}  // namespace

std::string BackupEndpoint::UsernameProblem(const std::string& username) {
    if (username.empty() || username.size() > kMaxUsernameLength) {
        return "\"username\" must have 1 to " + std::to_string(kMaxUsernameLength) + " characters";
    }
    // Works on bytes, so a letter outside ASCII is refused at its first byte and the length limit
    // counts bytes as well.
    for (char c : username) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.';
        if (!plain) return "\"username\" may hold only letters, digits, '-', '_' and '.'";
    }
    return "";
}

// Decodes and parses the text just to prove it is a record; the parsed result is dropped, and
// Handle stores the original text.
std::string BackupEndpoint::RecordProblem(const std::string& data) {
    auto bytes = Base64::Decode(data, RecordSerializer::kMaxRecordBytes);
    if (!bytes) return "\"data\" is not Base64: " + bytes.error();
    auto record = RecordSerializer::ReadPlayerStatistics(bytes.value());
    if (!record) return "\"data\" is not a player record: " + record.error();
    return "";
}

Reply BackupEndpoint::Handle(const std::string& body, const std::string& clientAddress,
                             std::string& logLine) {
    auto request = nlohmann::json::parse(body, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        logLine = "refused: not a JSON object";
        return ErrorReply(400, "the body must be a JSON object");
    }
    auto member = [&](const char* name) {
        auto it = request.find(name);
        return it == request.end() ? nullptr : &*it;
    };
    const auto* appKey = member("appkey");
    const auto* username = member("username");
    const auto* order = member("order");
    const auto* data = member("data");
    if (!appKey || !appKey->is_string() || !username || !username->is_string() || !order ||
        !order->is_number_integer() || (data && !data->is_string())) {
        logLine = "refused: missing or mistyped members";
        return ErrorReply(400,
                          "\"appkey\" and \"username\" must be strings, \"order\" an integer "
                          "and \"data\", when given, a string");
    }
    if (appKey->get<std::string>() != _appKey) {
        logLine = "refused: wrong appkey";
        return ErrorReply(403, "unknown \"appkey\"");
    }
    std::string user = username->get<std::string>();
    if (std::string problem = UsernameProblem(user); !problem.empty()) {
        logLine = "refused: bad username";
        return ErrorReply(400, problem);
    }
    std::string shown = "account " + Tokens::ShortHash(user);
    auto orderValue = order->get<std::int64_t>();
    if (orderValue == kSave) {
        if (!data) {
            logLine = "refused save: no data, " + shown;
            return ErrorReply(400, "a save needs \"data\"");
        }
        std::string text = data->get<std::string>();
        if (std::string problem = RecordProblem(text); !problem.empty()) {
            logLine = "refused save: bad record, " + shown;
            return ErrorReply(400, problem);
        }
        if (!_store.HasAccount(user)) {
            logLine = "refused save: account not issued here, " + shown;
            return ErrorReply(403, "unknown account");
        }
        // Both counts move on every save, so neither one account from many addresses nor many
        // accounts from one address get round them.
        const std::int64_t now = _now();
        const bool accountAllowed = _accountLimiter.Allow(user, now);
        if (!_addressLimiter.Allow(clientAddress, now) || !accountAllowed) {
            logLine = "refused save: rate limit, " + shown;
            Reply reply = ErrorReply(429, "too many saves; wait a minute");
            reply.headers.emplace_back("Retry-After", "60");
            return reply;
        }
        const std::string kept = _store.UpdateRecord(
            user, [&](const std::optional<std::string>& stored) { return Joined(stored, text); });
        if (kept != text) ++_merged;
        logLine = (kept == text ? "saved, " : "saved merged, ") + shown;
        // The answer is the record as now kept, as a load gives it: a machine that was behind
        // catches up with what other machines saved.
        return Reply{200, nlohmann::json(kept).dump(), "application/json", {}};
    }
    if (orderValue == kLoad) {
        if (data) {
            logLine = "refused load: data given, " + shown;
            return ErrorReply(400, "a load takes no \"data\"");
        }
        if (!_store.HasAccount(user)) {
            logLine = "refused load: account not issued here, " + shown;
            return ErrorReply(403, "unknown account");
        }
        auto stored = _store.GetRecord(user);
        logLine = (stored ? "loaded, " : "nothing stored, ") + shown;
        return Reply{
            200, nlohmann::json(stored ? *stored : "error").dump(), "application/json", {}};
    }
    logLine = "refused: unknown order";
    return ErrorReply(400, "\"order\" must be 0 (save) or 1 (load)");
}

}  // namespace tg::server
