#pragma once
// MemoryStore: the server's store kept in maps, so a fuzz target runs an endpoint without a
// database and can look at everything it wrote.
#include <map>
#include <set>
#include <utility>

#include "server/Store.h"

namespace tg::fuzz {

class MemoryStore : public server::Store {
public:
    std::string UpdateRecord(const std::string& username, const RecordUpdate& update) override {
        return records[username] = update(GetRecord(username));
    }
    std::optional<std::string> GetRecord(const std::string& username) override {
        auto it = records.find(username);
        if (it == records.end()) return std::nullopt;
        return it->second;
    }
    bool CreateAccount(const std::string& account, std::int64_t) override {
        return accounts.insert(account).second;
    }
    bool HasAccount(const std::string& account) override { return accounts.contains(account); }
    bool PutTransferCode(const std::string& account, const std::string& code,
                         std::int64_t expires) override {
        auto taken = codes.find(code);
        if (taken != codes.end() && taken->second.first != account) return false;
        std::erase_if(codes, [&](const auto& entry) { return entry.second.first == account; });
        codes[code] = {account, expires};
        return true;
    }
    std::optional<std::string> RedeemTransferCode(const std::string& code,
                                                  std::int64_t now) override {
        auto it = codes.find(code);
        if (it == codes.end()) return std::nullopt;
        auto [account, expires] = it->second;
        codes.erase(it);
        if (now >= expires) return std::nullopt;
        return account;
    }

    bool DeleteAccount(const std::string& account) override {
        std::erase_if(codes, [&](const auto& entry) { return entry.second.first == account; });
        records.erase(account);
        return accounts.erase(account) > 0;
    }

    // Account id to its record text.
    std::map<std::string, std::string> records;
    std::set<std::string> accounts;
    // Transfer code to its account and the time it ends.
    std::map<std::string, std::pair<std::string, std::int64_t>> codes;
};

}  // namespace tg::fuzz
