/*
 * Builds the credits screen in code and runs it: a fixed list of blocks becomes a column of
 * labels, and each frame moves that column up and sends a block that left at the top back to the
 * bottom. Opening and closing swap this screen with the settings and tell the current
 * CreditsStage, if there is one, to put the scene's screens away or bring them back. The back
 * button takes the same way out as the close button. Three invisible corner buttons drive a small
 * state machine that ends in the stage's testing shortcut.
 */
#include "ui/panels/CreditUIController.h"

#include <string>
#include <string_view>

#include "app/AndroidBackButtonManager.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/panels/CreditsStage.h"
#include "ui/panels/SettingUIController.h"

namespace tg {
namespace {

// Blocks are this far apart, centre to centre; the first starts just above the screen, so
// the loop closes evenly: six blocks cover the 1700-unit climb with one block to spare.
constexpr float kBlockStep = 320;
constexpr Vec2 kBlockSize{560, 280};
constexpr float kAreaSize = 150;

// SetOnUI registers and CloseUI removes through this one helper, so both name the same method on
// the same object.
AndroidBackButtonManager::VoidCallback BackHandler(CreditUIController* screen) {
    return BoundAction::Bind<&CreditUIController::BackButtonEvent>(screen);
}

// One credit block: a heading from the text tables and the names under it.
struct CreditBlock {
    // A key of the text tables, not the shown text. The view owns nothing, so the key's characters
    // must outlive the block.
    std::string_view heading;
    // Shown exactly as written; only the heading goes through the localization.
    std::vector<std::string> lines;
};

// The "Thanks" block goes first: it starts off the screen and follows the last one round.
std::vector<CreditBlock> Blocks() {
    return {
        {TextKeys::Credit_Thanks, {"Everyone who played along"}},
        {TextKeys::Credit_Title, {"Terraglob", SettingUIController::VersionLine()}},
        {TextKeys::Credit_Design, {"Brimvale Studio"}},
        {TextKeys::Credit_Program, {"Brimvale Studio"}},
        {TextKeys::Credit_Art, {"Brimvale Studio"}},
        {TextKeys::Credit_Sound, {"Brimvale Studio"}},
    };
}

// The anchors sit on the parent's bottom edge, so y counts up from there. Index 0 starts at 1700 -
// 320 = 1380 and index 5 at 1700 - 1920 = -220.
RectTransform* MakeBlock(Transform* parent, int index, const CreditBlock& block) {
    GameObject* go = GameObject::CreateUI("Contents" + std::to_string(index), parent);
    RectTransform* rect = go->rectTransform();
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetSizeDelta(kBlockSize);
    rect->SetAnchoredPosition(
        {0, CreditUIController::kWrapHeight - kBlockStep * static_cast<float>(index + 1)});
    Text* heading =
        UiKit::MakeLabel(go->transform(), "Heading", "", {0, 90}, {520, 64}, 40, UiKit::kWhite);
    heading->SetShadow({0, 0, 0, 0.5f}, {2, -2});
    UiKit::Localize(heading, block.heading, false);
    float y = 20;
    // Lines go down 56 units at a time: the title block, which has two, puts them at 20 and -36.
    for (std::size_t i = 0; i < block.lines.size(); ++i, y -= 56) {
        Text* line = UiKit::MakeLabel(go->transform(), "Line" + std::to_string(i), block.lines[i],
                                      {0, y}, {520, 52}, 32, UiKit::kWhite);
        line->SetShadow({0, 0, 0, 0.5f}, {2, -2});
    }
    return rect;
}

// A touch area that shows nothing.
Button* MakeHiddenArea(Transform* parent, const std::string& name, const Vec2& anchor) {
    GameObject* go = GameObject::CreateUI(name, parent);
    UiKit::Place(go, anchor, anchor, {0, 0}, {kAreaSize, kAreaSize}, anchor);
    go->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    return go->AddComponent<Button>();
}

}  // namespace

CreditUIController* CreditUIController::Create(Transform* canvas) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("CreditUI", canvas);
    Stretch(root);
    // A light veil: the scenery shows through and the white lines stay readable; it also
    // keeps the pointer off the scene behind.
    MakeBackdrop(root->transform())->SetColor({0.05f, 0.07f, 0.1f, 0.25f});
    std::vector<RectTransform*> blocks;
    const std::vector<CreditBlock> content = Blocks();
    for (std::size_t i = 0; i < content.size(); ++i)
        blocks.push_back(MakeBlock(root->transform(), static_cast<int>(i), content[i]));

    // The corners are top left, top right and bottom left, in the order the shortcut expects them.
    Button* cheat0 = MakeHiddenArea(root->transform(), "CheatButton0", {0, 1});
    Button* cheat1 = MakeHiddenArea(root->transform(), "CheatButton1", {1, 1});
    Button* cheat2 = MakeHiddenArea(root->transform(), "CheatButton2", {0, 0});
    Button* close =
        MakeButton(root->transform(), "CloseButton", "", {0, 0}, {300, 84}, kPaper, kInk);
    Place(close->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 80}, {300, 84});
    Localize(ButtonLabel(close), TextKeys::Button_Close);
    close->SetPrimary(true);

    PanelController::AddPanelAnimation(root);
    // Inactive while the component is added and its fields are filled, so Awake and Start run with
    // the buttons and blocks already in place.
    root->SetActive(false);
    auto* screen = root->AddComponent<CreditUIController>();
    screen->_closeButton = close;
    screen->_cheatButton0 = cheat0;
    screen->_cheatButton1 = cheat1;
    screen->_cheatButton2 = cheat2;
    screen->_contentsTransform = blocks;
    // Read before anything scrolls, and it needs at least one block. With six blocks it is y =
    // -220, a full 1920 units below the wrap height, which is six steps of 320; another block
    // would lower it by one more step and keep the spacing.
    screen->_contentsPos = blocks.back()->anchoredPosition();
    root->SetActive(true);
    return screen;
}

void CreditUIController::Awake() {
    _instance = this;
}

// Cleared only if it still points here, since a newer screen may have taken the pointer in its own
// Awake.
void CreditUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void CreditUIController::Start() {
    // The close button has no click of its own: the settings' pop-up sound follows at once.
    if (_closeButton) _closeButton->AddListener([this] { CloseUI(); });
    if (_cheatButton0) _cheatButton0->AddListener([this] { CheatButton0Event(); });
    if (_cheatButton1) _cheatButton1->AddListener([this] { CheatButton1Event(); });
    if (_cheatButton2) _cheatButton2->AddListener([this] { CheatButton2Event(); });
    ClosePanel();
}

// At 50 units a second a new block comes round about every 6.4 seconds, and the whole loop of 1920
// units takes about 38.4.
void CreditUIController::Update() {
    const float step = kScrollSpeed * Time::deltaTime();
    for (RectTransform* block : _contentsTransform) {
        Vec2 pos = block->anchoredPosition() + Vec2(0, step);
        if (pos.y > kWrapHeight) pos = _contentsPos;
        block->SetAnchoredPosition(pos);
    }
}

// The shortcut starts afresh on each opening, which is the one way out of the broken phase -1.
void CreditUIController::SetOnUI() {
    SetOnPanel(true);
    _cheatPhase = 0;
    if (CreditsStage* stage = CreditsStage::_current) stage->SetOnCredits();
    if (SettingUIController* settings = SettingUIController::_instance) settings->CloseUI();
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void CreditUIController::CloseUI() {
    ClosePanel();
    if (CreditsStage* stage = CreditsStage::_current) stage->SetOffCredits();
    if (SettingUIController* settings = SettingUIController::_instance) settings->SetOnUI();
    // Reads the field directly: with no manager there is no handler to take off, and the step is
    // skipped.
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(BackHandler(this));
}

void CreditUIController::BackButtonEvent() {
    CloseUI();
}

// Counts only as the first press. Pressing areas 0, 0, 1, 2 gives phases 1, -1, -1, -1, so one
// wrong press spoils the rest of the attempt.
void CreditUIController::CheatButton0Event() {
    _cheatPhase = _cheatPhase == 0 ? 1 : -1;
}

void CreditUIController::CheatButton1Event() {
    _cheatPhase = _cheatPhase == 1 ? 2 : -1;
}

void CreditUIController::CheatButton2Event() {
    if (_cheatPhase != 2) {
        _cheatPhase = -1;
        return;
    }
    // Back to the start before the shortcut runs, so the sequence can be entered again without
    // reopening the credits.
    _cheatPhase = 0;
    if (CreditsStage* stage = CreditsStage::_current) stage->RunTestingShortcut();
}

}  // namespace tg
