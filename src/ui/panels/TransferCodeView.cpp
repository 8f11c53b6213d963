/*
 * Puts up one button that fetches an account transfer code and shows it in the shared pop-up. A
 * tap runs ShowTransferCode, which either reports failure at once or raises the loading screen and
 * waits for the sign-in service's callback. Both paths end in the same local function, where an
 * empty code means failure.
 */
#include "ui/panels/TransferCodeView.h"

#include "app/AudioManager.h"
#include "app/LoadingUIController.h"
#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SocialLoginService.h"
#include "engine/ui/Button.h"

namespace tg {

namespace {

std::string Localized(std::string_view key) {
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetLocalizedString(key) : std::string();
}

}  // namespace

TransferCodeView* TransferCodeView::Create(Transform* parent, const Vec2& pos, const Vec2& size) {
    using namespace UiKit;
    GameObject* root = MakeGroup(parent, "TransferCodeView", pos, size);
    Button* show =
        MakeButton(root->transform(), "TransferCodeButton", "", {0, 0}, size, kCalm, kWhite);
    Localize(ButtonLabel(show), TextKeys::Setting_TransferCode, false);
    auto* view = root->AddComponent<TransferCodeView>();
    view->_showButton = show;
    return view;
}

void TransferCodeView::Start() {
    if (_showButton)
        _showButton->AddListener([this] {
            PlaySimpleSound("Sounds/SFX/UI_button");
            ShowTransferCode();
        });
}

void TransferCodeView::ShowTransferCode() {
    SocialLoginService* login = SocialLoginService::Active();
    // The answer can arrive after this view is gone, so the callback holds a Ref and tests it
    // before touching the view.
    Ref<TransferCodeView> self = this;
    auto show = [self](const std::string& code) {
        if (!self) return;
        std::string text;
        if (code.empty()) {
            text = Localized(TextKeys::Setting_TransferCode_Failed);
        } else {
            text = Localized(TextKeys::Setting_TransferCode_Text);
            // The first star marks the code's place: "Code: *" with AB12 gives "Code: AB12", and a
            // text without a star gets a space and the code at its end.
            const std::size_t mark = text.find('*');
            if (mark == std::string::npos)
                text += " " + code;
            else
                text.replace(mark, 1, code);
        }
        self->_shownText = text;
        if (PopupUIController* popup = PopupUIController::_instance)
            popup->SetOnPopupUI(Localized(TextKeys::Setting_TransferCode), text,
                                Localized(TextKeys::Button_Ok), nullptr);
    };
    if (!login || !login->IsAuthenticated()) {
        show("");
        return;
    }
    // Raised before the request, so that even an immediate answer finds it up and closes it. The
    // callback closes it before the pop-up opens, whether or not the view still exists.
    if (LoadingUIController* loading = LoadingUIController::_instance) loading->SetOnUI();
    login->RequestTransferCode([show](const std::string& code) {
        if (LoadingUIController* loading = LoadingUIController::_instance) loading->CloseUI();
        show(code);
    });
}

}  // namespace tg
