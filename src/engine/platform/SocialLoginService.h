#pragma once
// SocialLoginService: the sign-in that backs the player record up under an account. The game
// uses only these operations; the desktop's service creates and keeps an account on the game's
// server, and a transfer code carries it to another machine.
#include <functional>
#include <string>

namespace tg {

class SocialLoginService {
public:
    // The answer of a sign-in: true when the local user is now signed in.
    using AuthenticateCallback = std::function<void(bool success)>;
    // Why the last sign-in or redeem failed, for the player's message.
    enum class Problem {
        None,
        Refused,      // the service said no (an unknown or expired code, a cancelled sign-in)
        NoServer,     // nothing answered at the service's address
        TooManyTries  // the service refuses for a while after many tries
    };

    virtual ~SocialLoginService() = default;
    // Prepares the service with its default configuration; called once at application start.
    virtual void Initialize() = 0;
    // Signs the local user in and answers later, on the main thread, from the frame loop.
    virtual void Authenticate(AuthenticateCallback callback) = 0;
    // Whether the local user is signed in now.
    virtual bool IsAuthenticated() const = 0;
    // The signed-in account's id; empty when nobody is signed in. Never written to a log.
    virtual std::string AccountId() const = 0;
    // Signs the local user out; the stored login kind is not the service's business.
    virtual void SignOut() = 0;
    // Why the last sign-in or redeem that answered false failed.
    virtual Problem LastProblem() const { return Problem::Refused; }
    // Where the service is reached, as the player may be told it ("host:port"); empty when it
    // has no address of its own.
    virtual std::string Address() const { return {}; }

    // The answer of a transfer-code request: the code, or empty when none could be had.
    using TransferCodeCallback = std::function<void(const std::string& code)>;
    // Asks for a one-time code that carries the signed-in account to another machine. A
    // service without transfer codes answers empty.
    virtual void RequestTransferCode(TransferCodeCallback callback) {
        if (callback) callback("");
    }
    // Signs in with the account a transfer code carries, in place of this machine's own. A
    // service without transfer codes answers false.
    virtual void RedeemTransferCode(const std::string& /*code*/, AuthenticateCallback callback) {
        if (callback) callback(false);
    }

    // The service in use: the one given to Set, or null when none is installed.
    static SocialLoginService* Active();
    // Makes `service` the active one (the application at start, tests); null removes it.
    static void SetActive(SocialLoginService* service);
};

}  // namespace tg
