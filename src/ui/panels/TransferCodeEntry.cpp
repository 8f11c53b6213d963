/*
 * Builds the transfer code button and its hidden field, and carries a typed code to the sign-in
 * service. Create wires the parts together, Start connects the two buttons, and from then on Open,
 * Redeem and Close move between the closed and the open state. The service answers through a
 * callback: success closes the field and then calls `_onRedeemed`, failure leaves the field
 * showing.
 */
#include "ui/panels/TransferCodeEntry.h"

#include "app/AudioManager.h"
#include "app/LoadingUIController.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SocialLoginService.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/panels/SignInFlow.h"

namespace tg {

namespace {

constexpr const char* kClickSound = "Sounds/SFX/UI_button";
// Transfer codes are short; the field takes a little more for spaces and dashes.
constexpr int kCodeFieldLimit = 16;
constexpr Vec2 kGroupSize{500, 90};

}  // namespace

TransferCodeEntry* TransferCodeEntry::Create(Transform* parent, const Vec2& buttonPos,
                                             const Vec2& buttonSize, const Vec2& groupPos) {
    using namespace UiKit;
    Button* open =
        MakeButton(parent, "TransferCodeButton", "", buttonPos, buttonSize, kPaper, kCalm);
    Localize(ButtonLabel(open), TextKeys::Login_TransferCode, false);
    GameObject* group = MakeGroup(parent, "TransferCodeGroup", groupPos, kGroupSize);
    InputField* field = MakeInputField(group->transform(), "TransferCodeField",
                                       TextKeys::Login_TransferCode_Hint, {-80, 0}, {320, 80});
    field->SetCharacterLimit(kCodeFieldLimit);
    Button* redeem = MakeButton(group->transform(), "RedeemButton", "", {170, 0}, {150, 80});
    Localize(ButtonLabel(redeem), TextKeys::Login_Redeem, false);
    group->SetActive(false);
    // On the button, which shows whenever the entry can be used.
    auto* entry = open->gameObject()->AddComponent<TransferCodeEntry>();
    entry->_openButton = open;
    entry->_group = group;
    entry->_field = field;
    entry->_redeemButton = redeem;
    // The match is exact: only a group given the very position of the button hides it on opening;
    // one set a single unit aside leaves the button showing.
    entry->_groupCoversButton = groupPos.x == buttonPos.x && groupPos.y == buttonPos.y;
    return entry;
}

void TransferCodeEntry::Start() {
    if (_openButton)
        _openButton->AddListener([this] {
            PlaySimpleSound(kClickSound);
            Open();
        });
    if (_redeemButton)
        _redeemButton->AddListener([this] {
            PlaySimpleSound(kClickSound);
            Redeem();
        });
}

void TransferCodeEntry::Open() {
    // The field is a child of the group, so the group is shown before the field is given the
    // keyboard.
    if (_group) _group->SetActive(true);
    if (_groupCoversButton && _openButton) _openButton->gameObject()->SetActive(false);
    if (_field) _field->ActivateInputField();
}

void TransferCodeEntry::Close() {
    if (_field) _field->DeactivateInputField();
    if (_group) _group->SetActive(false);
    // Done whether or not Open hid the button; for a group placed elsewhere it changes nothing.
    if (_openButton) _openButton->gameObject()->SetActive(true);
}

void TransferCodeEntry::Redeem() {
    SocialLoginService* login = SocialLoginService::Active();
    const std::string code = _field ? _field->text() : std::string();
    // Checked before the loading indicator opens, so this early return leaves none behind. Only an
    // empty text is stopped here; a code of spaces goes on to the service.
    if (!login || code.empty()) {
        SignInFlow::ShowNotice(TextKeys::Login_Code_Failed);
        return;
    }
    if (_field) _field->DeactivateInputField();
    if (LoadingUIController* loading = LoadingUIController::_instance) loading->SetOnUI();
    // The answer may come after the screen is gone, so the callback holds a Ref it can test
    // instead of a bare `this`.
    Ref<TransferCodeEntry> self = this;
    login->RedeemTransferCode(code, [self](bool success) {
        // Comes before the test of `self`, since the indicator is shared and would otherwise stay
        // open when the entry no longer exists.
        if (LoadingUIController* loading = LoadingUIController::_instance) loading->CloseUI();
        if (!self) return;
        if (!success) {
            SignInFlow::ShowFailure(TextKeys::Login_Code_Failed);
            return;
        }
        // The entry is back in its closed state before the screen is told, so `_onRedeemed` may
        // open other panels or leave the scene.
        self->Close();
        if (self->_onRedeemed) self->_onRedeemed();
    });
}

}  // namespace tg
