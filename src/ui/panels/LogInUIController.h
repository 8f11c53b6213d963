#pragma once
// LogInUIController: the first start's choice of how to play - signed in, with the record
// backed up on the game's server and an earlier backup restored, or as a guest on this device
// only. A player who moves from another machine types the transfer code shown there instead.
// The choice is stored as the login kind and not asked again; the opener's completion action
// runs once it is made.
#include <functional>

#include "app/PanelController.h"
#include "engine/core/Object.h"

namespace tg {

class Button;
class Transform;
class TransferCodeEntry;

class LogInUIController : public PanelController {
public:
    using VoidCallback = std::function<void()>;

    static inline LogInUIController* _instance = nullptr;

    // The social sign-in; the first on every platform but the iPhone, the second there.
    Ref<Button> _googleLogInButton;
    Ref<Button> _appleLogInButton;
    // Play as a guest (asks first).
    Ref<Button> _guestLogInButton;
    // "I have a transfer code", its field and its redeem button.
    Ref<TransferCodeEntry> _transferCode;
    // Given by the opener; called once the choice is done.
    VoidCallback _onLogInComplete;

    // Builds the screen under `canvas` and returns it; it hides itself at once.
    static LogInUIController* Create(Transform* canvas);

    // Opens the screen (no back-key handler: the world screen's own stays in charge).
    void SetOnUI(VoidCallback onLogIn);
    void CloseUI();
    // Both social buttons: sign in, then restore a backup if the server holds one.
    void SocialLoginButtonCallback();
    // The guest button: the question, whose second button signs in instead.
    void GuestLoginButtonCallback();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Signed in (`redeemed`: with another machine's transfer code): the login kind, the
    // backup joined in (asked first when a redeem meets progress on this machine), then the
    // completion.
    void OnSignedIn(bool redeemed);
    void Complete();
};

}  // namespace tg
