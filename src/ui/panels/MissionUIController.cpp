/*
 * Shows and hides the mission list and passes redraws on to its entries, which read their own
 * slots. Create builds the layout on an inactive root, hands the parts to the component and then
 * activates it, so Awake and Start find every field set; Start attaches the presses and hides the
 * panel. SetOnUI and CloseUI are a pair: the first shows the panel, redraws all entries and
 * installs the back-key handler, the second hides the panel and takes that handler away again.
 */
#include "ui/panels/MissionUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/panels/MissionItemUIController.h"

namespace tg {
namespace {

constexpr const char* kClickSound = "Sounds/SFX/UI_button";

// Both SetOnUI and CloseUI get their handler here, so the one removed is bound to the same method
// and object as the one installed.
AndroidBackButtonManager::VoidCallback BackHandler(MissionUIController* panel) {
    return BoundAction::Bind<&MissionUIController::BackButtonEvent>(panel);
}

}  // namespace

void MissionUIController::Awake() {
    _instance = this;
}

void MissionUIController::OnDestroy() {
    // A newer list may have registered itself by now; its pointer is left alone.
    if (_instance == this) _instance = nullptr;
}

void MissionUIController::Start() {
    if (_okButton)
        _okButton->AddListener([this] {
            PlaySimpleSound(kClickSound);
            CloseUI();
        });
    // Both buttons toggle: the icon on the card brings the explanation up, and the explanation
    // itself, being a button, puts it away.
    for (Button* info : {_infoButton, _missionInfoButton})
        if (info)
            info->AddListener([this] {
                PlaySimpleSound(kClickSound);
                InfoButtonEvent();
            });
    // ClosePanel and not CloseUI, as no back-key handler has been installed yet.
    ClosePanel();
}

void MissionUIController::SetOnUI() {
    SetOnPanel(true);
    for (int i = 0; i < kSlotCount; ++i) SetMissionInfo(i);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void MissionUIController::SetMissionInfo(int missionIndex) {
    // An index outside 0 to 2 is ignored, so callers may pass one unchecked; an entry that was
    // never set is skipped as well.
    if (missionIndex < 0 || missionIndex >= kSlotCount) return;
    if (MissionItemUIController* entry = _missionItem[static_cast<std::size_t>(missionIndex)])
        entry->Redraw();
}

void MissionUIController::CloseUI() {
    ClosePanel();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void MissionUIController::BackButtonEvent() {
    CloseUI();
}

void MissionUIController::InfoButtonEvent() {
    if (_missionInfoObj) _missionInfoObj->SetActive(!_missionInfoObj->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using namespace UiKit;

// Within the narrowest screens' width (the canvas keeps its height).
constexpr Vec2 kCardSize{560, 1000};
constexpr float kEntryGap = 240;

}  // namespace

MissionUIController* MissionUIController::Create(Transform* canvas) {
    GameObject* root = GameObject::CreateUI("MissionUI", canvas);
    Stretch(root);
    MakeBackdrop(root->transform());
    Image* card = MakePanel(root->transform(), "Card", {0, 0}, kCardSize, kPaper);
    Transform* t = card->transform();
    Text* title = MakeLabel(t, "TitleText", "", {0, 430}, {400, 70}, 44, kInk);
    title->SetFontStyle(FontStyle::Bold);
    Localize(title, TextKeys::Mission_List_Title);
    Button* info = MakeIconButton(t, "InfoButton", "info", {0, 0}, 64, kPaper, kCalm);
    Place(info->gameObject(), {1, 1}, {1, 1}, {-56, -70}, {64, 64});

    std::array<MissionItemUIController*, kSlotCount> entries{};
    // Entry centres run down the card at y = 230, -10 and -250.
    for (int i = 0; i < kSlotCount; ++i)
        entries[static_cast<std::size_t>(i)] =
            MissionItemUIController::Create(t, i, {0, 230 - kEntryGap * static_cast<float>(i)});

    Button* ok = MakeButton(t, "OkButton", "", {0, -420}, {300, 92});
    ok->SetPrimary(true);
    Localize(ButtonLabel(ok), TextKeys::Button_Ok);

    // The explanation covers the entries; a press anywhere on it hides it again.
    Image* infoCover = MakePanel(t, "MissionInfoObj", {0, 0}, {kCardSize.x, kCardSize.y}, kInk);
    auto* infoButton = infoCover->gameObject()->AddComponent<Button>();
    Text* infoText =
        MakeLabel(infoCover->transform(), "InfoText", "", {0, 0}, {460, 600}, 32, kWhite);
    Localize(infoText, TextKeys::Mission_Info);
    // Hidden from the start, so the first press on the info button shows it.
    infoCover->gameObject()->SetActive(false);

    PanelController::AddPanelAnimation(root);
    root->SetActive(false);  // the layout is complete before the panel wakes
    auto* panel = root->AddComponent<MissionUIController>();
    panel->_okButton = ok;
    panel->_missionItem = entries;
    panel->_infoButton = info;
    panel->_missionInfoButton = infoButton;
    panel->_missionInfoObj = infoCover->gameObject();
    root->SetActive(true);
    return panel;
}

}  // namespace tg
