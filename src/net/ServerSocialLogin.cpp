/*
 * Signs the player in through two preference entries, the account id and a signed-in flag.
 * Authenticate reuses a valid kept id or posts for a new account, while RedeemTransferCode posts a
 * typed code. Both posts end in SignInAnswer, which checks the id before keeping it and records
 * the problem before calling back. Signing out clears the flag alone.
 */
#include "net/ServerSocialLogin.h"

#include <nlohmann/json.hpp>

#include "engine/automation/StateDump.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/BackupSettings.h"

namespace tg {

namespace {

// The string member `name` of a reply, or empty.
std::string Member(const nlohmann::json& reply, const char* name) {
    // A member of another type, such as a number, reads as empty instead of throwing.
    auto it = reply.find(name);
    return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string AccountsUrl(const char* path) {
    return BackupSettings::Current().AccountsBase() + path;
}

}  // namespace

void ServerSocialLogin::Initialize() {
    StateDump::HidePref(kAccountKey);
}

bool ServerSocialLogin::IsAccountId(const std::string& id) {
    // The same test guards ids from replies and ids read back from the preferences, so a damaged
    // stored value counts as no account.
    if (id.empty() || id.size() > 128) return false;
    for (char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

// Letter case is kept and the length is measured after the separators go: "ab-12 Cd" gives
// "ab12Cd", while "ab_12" gives an empty text. Input of separators alone is empty too.
std::string ServerSocialLogin::CleanCode(const std::string& typed) {
    std::string code;
    for (char c : typed) {
        if (c == ' ' || c == '-' || c == '\t') continue;
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!plain) return "";
        code += c;
    }
    return code.size() <= kMaxCodeLength ? code : "";
}

void ServerSocialLogin::KeepAccount(const std::string& id) {
    // This replaces any id kept before, so after a redeemed code the earlier account's id is gone
    // from this store.
    PlayerPrefs::SetString(kAccountKey, id);
    PlayerPrefs::SetInt(kSignedInKey, 1);
}

AccountRequest::Answer ServerSocialLogin::SignInAnswer(AuthenticateCallback callback) {
    // The handler captures this, so the service must outlive the exchange.
    return [this, callback](const nlohmann::json* reply, AccountRequest::Problem problem) {
        const std::string id = reply ? Member(*reply, "account") : "";
        if (reply && !IsAccountId(id))
            Debug::LogError("Social login: the server answered without an account id");
        const bool ok = IsAccountId(id);
        if (ok) KeepAccount(id);
        // A reply without a valid id arrives with the request's problem None and therefore falls
        // through to Refused. The field is set before the callback, which can then read
        // LastProblem().
        _lastProblem = ok                                                ? Problem::None
                       : problem == AccountRequest::Problem::Unreachable ? Problem::NoServer
                       : problem == AccountRequest::Problem::RateLimited ? Problem::TooManyTries
                                                                         : Problem::Refused;
        if (callback) callback(ok);
    };
}

void ServerSocialLogin::Authenticate(AuthenticateCallback callback) {
    const std::string kept = PlayerPrefs::GetString(kAccountKey, "");
    if (IsAccountId(kept)) {
        // No request is sent for a kept id. The flag changes only inside the answer, so after a
        // sign-out IsAuthenticated() stays false until the next frame.
        AccountRequest::AnswerNextFrame([this, callback](const nlohmann::json*, auto) {
            PlayerPrefs::SetInt(kSignedInKey, 1);
            _lastProblem = Problem::None;
            if (callback) callback(true);
        });
        return;
    }
    AccountRequest::Post(AccountsUrl("/account"), "{}", "creating an account",
                         SignInAnswer(std::move(callback)));
}

bool ServerSocialLogin::IsAuthenticated() const {
    // Both entries must agree: a set flag with a missing or malformed id is still signed out.
    return PlayerPrefs::GetInt(kSignedInKey, 0) != 0 &&
           IsAccountId(PlayerPrefs::GetString(kAccountKey, ""));
}

std::string ServerSocialLogin::AccountId() const {
    return IsAuthenticated() ? PlayerPrefs::GetString(kAccountKey, "") : std::string();
}

void ServerSocialLogin::SignOut() {
    PlayerPrefs::SetInt(kSignedInKey, 0);
}

std::string ServerSocialLogin::Address() const {
    // "https://host:port" without its scheme.
    const std::string base = BackupSettings::Current().AccountsBase();
    const auto scheme = base.find("://");
    return scheme == std::string::npos ? base : base.substr(scheme + 3);
}

void ServerSocialLogin::RequestTransferCode(TransferCodeCallback callback) {
    const std::string account = AccountId();
    // Here the callback runs before this method returns, unlike the posted case, which answers on
    // a later frame.
    if (account.empty()) {
        Debug::LogWarning("Social login: no transfer code without a signed-in account");
        if (callback) callback("");
        return;
    }
    AccountRequest::Post(AccountsUrl("/account/transfer"),
                         nlohmann::json{{"account", account}}.dump(), "asking for a transfer code",
                         [callback](const nlohmann::json* reply, auto) {
                             // An empty code stands for a failed exchange and for a reply without
                             // a string "code" alike; _lastProblem is not touched.
                             if (callback) callback(reply ? Member(*reply, "code") : "");
                         });
}

void ServerSocialLogin::RedeemTransferCode(const std::string& typed,
                                           AuthenticateCallback callback) {
    const std::string code = CleanCode(typed);
    if (code.empty()) {
        Debug::LogWarning("Social login: the typed transfer code cannot be one");
        // Answering a frame later gives the caller the same order of events as a real exchange.
        AccountRequest::AnswerNextFrame([this, callback](const nlohmann::json*, auto) {
            _lastProblem = Problem::Refused;
            if (callback) callback(false);
        });
        return;
    }
    // A failed redeem leaves the kept account and the flag as they were, since SignInAnswer stores
    // nothing without a valid id.
    AccountRequest::Post(AccountsUrl("/account/redeem"), nlohmann::json{{"code", code}}.dump(),
                         "redeeming a transfer code", SignInAnswer(std::move(callback)));
}

}  // namespace tg
