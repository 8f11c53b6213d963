#include "app/LoadingUIController.h"

#include <string>

#include "app/LocalizationManager.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tg {

void LoadingUIController::Awake() {
    _instance = this;
}

void LoadingUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void LoadingUIController::Start() {
    ShowDots();
    CloseUI();
}

void LoadingUIController::SetOnUI() {
    SetOnPanel(false);
}

void LoadingUIController::CloseUI() {
    ClosePanel();
}

void LoadingUIController::Update() {
    _refreshTime -= Time::deltaTime();
    if (_refreshTime >= 0) return;
    _index = _index == kMaxDots ? 0 : _index + 1;
    ShowDots();
    _refreshTime = kStepTime;
}

void LoadingUIController::ShowDots() {
    if (!_loadingText) return;
    const LocalizationManager* loc = LocalizationManager::_instance;
    const std::string text = loc ? loc->GetLocalizedString(TextKeys::Loading_Text) : "";
    _loadingText->SetText(text + std::string(static_cast<std::size_t>(_index), '.'));
    if (loc) _loadingText->SetFont(loc->GetRegularFont());
}

LoadingUIController* LoadingUIController::Create() {
    using namespace UiKit;
    GameObject* canvas = MakeCanvas("LoadingUI", kSortingOrder);
    GameObject* root = GameObject::CreateUI("LoadingPanel", canvas->transform());
    Stretch(root);
    // The dim layer takes the pointer: nothing under it reacts while the next scene loads.
    MakeBackdrop(root->transform());
    Image* card = MakePanel(root->transform(), "Card", {0, 0}, {360, 120}, kInk, 60);
    // Left-aligned, so the word stays put while the dots come and go.
    Text* label = MakeLabel(card->transform(), "LoadingText", "", {30, 0}, {260, 70}, 36, kWhite,
                            TextAnchor::MiddleLeft);

    // No appear clip: the indicator is often seen for one frame only, and must be whole in it.
    root->SetActive(false);
    auto* loading = root->AddComponent<LoadingUIController>();
    loading->_loadingText = label;
    root->SetActive(true);
    return loading;
}

}  // namespace tg
