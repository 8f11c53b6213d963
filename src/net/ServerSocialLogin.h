#pragma once
// ServerSocialLogin: the desktop's sign-in, served by the accounts of the game's server. The
// first sign-in on a machine creates an account and keeps its id in the preference store (never
// in a log or a dump); later sign-ins use the kept id. A transfer code, asked for on one machine
// and typed on another, carries the account across.
#include <string>

#include "engine/platform/SocialLoginService.h"
#include "net/AccountRequest.h"

namespace tg {

class ServerSocialLogin : public SocialLoginService {
public:
    // The account id, and whether the player is signed in (1) or signed out (0).
    static inline const std::string kAccountKey = "SocialAccountId";
    static inline const std::string kSignedInKey = "SocialSignedIn";
    // The longest transfer code the player may type; real ones are much shorter.
    static constexpr std::size_t kMaxCodeLength = 32;

    // Keeps the account id out of state dumps.
    void Initialize() override;
    // Signs in with the kept account (answered on the next frame) or creates one.
    void Authenticate(AuthenticateCallback callback) override;
    bool IsAuthenticated() const override;
    std::string AccountId() const override;
    // Signs out; the account id is kept, so signing in again finds the same backup.
    void SignOut() override;
    void RequestTransferCode(TransferCodeCallback callback) override;
    // Redeems the code; the account it names becomes this machine's, signed in.
    void RedeemTransferCode(const std::string& code, AuthenticateCallback callback) override;
    Problem LastProblem() const override { return _lastProblem; }
    // The accounts server's "host:port".
    std::string Address() const override;

    // Whether `id` is an account id the server hands out (and the backup keeps records under).
    static bool IsAccountId(const std::string& id);
    // The code as the player typed it, without spaces and dashes; empty when it cannot be one.
    static std::string CleanCode(const std::string& typed);

private:
    static void KeepAccount(const std::string& id);
    // The answer handler of a sign-in exchange: keeps the account a reply names, notes why
    // none came, and tells `callback`.
    AccountRequest::Answer SignInAnswer(AuthenticateCallback callback);

    Problem _lastProblem = Problem::None;
};

}  // namespace tg
