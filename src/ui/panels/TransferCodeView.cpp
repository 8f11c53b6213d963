#include "ui/panels/TransferCodeView.h"

#include "app/AudioManager.h"
#include "app/LoadingUIController.h"
#include "app/LocalizationManager.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SocialLoginService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tg {

namespace {

std::string Localized(std::string_view key) {
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetLocalizedString(key) : std::string();
}

}  // namespace

TransferCodeView* TransferCodeView::Create(Transform* parent, const Vec2& pos, float width) {
    using namespace UiKit;
    GameObject* root = MakeGroup(parent, "TransferCodeView", pos, {width, 200});
    Button* show =
        MakeButton(root->transform(), "TransferCodeButton", "", {0, 55}, {width * 0.8f, 80}, kCalm);
    Localize(ButtonLabel(show), TextKeys::Setting_TransferCode, false);
    Text* code = MakeLabel(root->transform(), "CodeText", "", {0, -45}, {width, 110}, 26);
    auto* view = root->AddComponent<TransferCodeView>();
    view->_showButton = show;
    view->_codeText = code;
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
    auto show = [](const Ref<Text>& label, const std::string& code) {
        if (!label) return;
        if (code.empty()) {
            label->SetText(Localized(TextKeys::Setting_TransferCode_Failed));
            return;
        }
        std::string text = Localized(TextKeys::Setting_TransferCode_Text);
        const std::size_t mark = text.find('*');
        if (mark == std::string::npos)
            text += " " + code;
        else
            text.replace(mark, 1, code);
        label->SetText(text);
    };
    if (!login || !login->IsAuthenticated()) {
        show(_codeText, "");
        return;
    }
    if (LoadingUIController* loading = LoadingUIController::_instance) loading->SetOnUI();
    Ref<Text> label = _codeText;
    login->RequestTransferCode([label, show](const std::string& code) {
        if (LoadingUIController* loading = LoadingUIController::_instance) loading->CloseUI();
        show(label, code);
    });
}

}  // namespace tg
