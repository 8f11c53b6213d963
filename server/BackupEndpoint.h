#pragma once
// BackupEndpoint: "/live", where the game saves (order 0) and loads (order 1) the player record
// as Base64 text under its account id. A save joins the record into the one kept (progress only
// goes up) and answers with the result. Nothing malformed is ever stored.
#include <string>

#include "server/Reply.h"
#include "server/Store.h"

namespace tg::server {

class BackupEndpoint {
public:
    // Account ids are 1 to this many letters, digits, '-', '_' or '.'.
    static constexpr std::size_t kMaxUsernameLength = 128;

    BackupEndpoint(Store& store, std::string appKey) : _store(store), _appKey(std::move(appKey)) {}

    // Answers one request body. `logLine` is told what happened, with the account shown only
    // as a short hash.
    Reply Handle(const std::string& body, std::string& logLine);

    // Why `username` is not an account id we keep records under, or empty when it is one.
    static std::string UsernameProblem(const std::string& username);
    // Why `data` is not the Base64 text of a player record, or empty when it is one.
    static std::string RecordProblem(const std::string& data);

private:
    Store& _store;
    std::string _appKey;
};

}  // namespace tg::server
