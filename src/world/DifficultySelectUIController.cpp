/*
 * Builds and runs the strip of three difficulty cards for one country. SetOnUI fills the cards
 * from the stored difficulty state, picks the starting card and takes the back key; CloseUI gives
 * the key back and returns to the map screen and its camera. Taps, arrow keys and finished drags
 * end in SelectCard, which holds _selectedIndex between 0 and 2 and moves strip and camera
 * together. Drags are measured in canvas units, so the pixel ratio is taken before the pointer is
 * read. Neighbouring screens are reached through their _instance pointers and skipped when absent.
 */
#include "world/DifficultySelectUIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/PopupUIController.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "ui/play/PanelKit.h"
#include "world/DifficultySelectItemController.h"
#include "world/SwipeArea.h"
#include "world/WorldMainUIController.h"
#include "world/WorldManager.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

// SetOnUI registers this callback and CloseUI removes it; building both here keeps them bound to
// the same method and panel.
AndroidBackButtonManager::VoidCallback BackHandler(DifficultySelectUIController* panel) {
    return BoundAction::Bind<&DifficultySelectUIController::BackButtonEvent>(panel);
}

// With no player record, or a country beyond its table, the answer is None, so callers need no
// check of their own.
DifficultyState StateOf(Country country) {
    const auto i = static_cast<std::size_t>(country);
    if (!GameData::_playerStat || i >= GameData::_playerStat->_countryDifficulty.size())
        return DifficultyState::None;
    return GameData::_playerStat->_countryDifficulty[i];
}

}  // namespace

DifficultySelectUIController* DifficultySelectUIController::Create(Transform* canvas) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("DifficultySelectUI", canvas);
    Stretch(root);
    // The cards stand low on the screen, the landmark the camera looks at above them.
    SwipeArea* swipe = SwipeArea::Create(root->transform(), {0, -230}, {4000, 820});
    // The cards are children of this small anchor, so moving its x carries all three. Card i
    // stands at 560 * i, which gives 0, 560 and 1120.
    GameObject* strip = GameObject::CreateUI("DifficultyUIAnchor", root->transform());
    Place(strip, {0.5f, 0.5f}, {0.5f, 0.5f}, kStripEntry, {10, 10});
    std::array<DifficultySelectItemController*, 3> cards{};
    for (int i = 0; i < 3; ++i)
        cards[static_cast<std::size_t>(i)] = DifficultySelectItemController::Create(
            strip->transform(), "DifficultyItem_" + std::to_string(i),
            {kCardSpacing * static_cast<float>(i), -215});
    Image* found = MakePanel(root->transform(), "FoundRibbon", {0, 0}, {420, 76}, kInk, 38);
    Place(found->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -90}, {420, 76});
    Text* findText = MakeLabel(found->transform(), "Text", "", {0, 0}, {400, 64}, 34, kWhite);
    Localize(findText, TextKeys::Difficulty_Found);
    Button* close = MakeIconButton(root->transform(), "CloseButton", "close", {0, 0}, 88);
    Place(close->gameObject(), {1, 1}, {1, 1}, {-70, -90}, {88, 88});

    PanelController::AddPanelAnimation(root);
    // The root sleeps while the component is added and its fields are filled, so Awake runs at the
    // later SetActive(true) with the parts in place.
    root->SetActive(false);
    auto* panel = root->AddComponent<DifficultySelectUIController>();
    panel->_foundRibbonObj = found->gameObject();
    panel->_findText = findText;
    panel->_difficultyUIAnchor = static_cast<RectTransform*>(strip->transform());
    panel->_difficultyItemUI = cards;
    panel->_closeButton = close;
    // A drag moves the strip wherever it starts, on a card too (even on its play button, which
    // then does not play); a card keeps only its tap, which brings it to the middle.
    auto follow = [panel](SwipeArea* area) {
        // The backdrop and the cards get the same three handlers, so they feed one drag state
        // wherever the finger lands.
        area->_onBeginDrag = [panel] { panel->StartDrag(); };
        area->_onDrag = [panel] { panel->OnDrag(); };
        area->_onEndDrag = [panel] { panel->DragEnd(); };
    };
    follow(swipe);
    for (int i = 0; i < 3; ++i) {
        DifficultySelectItemController* card = cards[static_cast<std::size_t>(i)];
        follow(card->gameObject()->AddComponent<SwipeArea>());
        // The index is captured by value, so each card still reports its own number after the loop
        // has ended.
        card->_onTap = [panel, i] { panel->SelectCard(i); };
    }
    root->SetActive(true);
    return panel;
}

void DifficultySelectUIController::Awake() {
    _instance = this;
    // Left and right step the cards while they are shown and nothing is asked over them.
    FocusNavigation::ClaimArrows(this, [this] {
        // The claim is a test and not a fixed value: a hidden panel or an open popup answers
        // kNoArrows.
        PopupUIController* popup = PopupUIController::_instance;
        const bool asking = popup && popup->gameObject()->activeInHierarchy();
        return isActiveAndEnabled() && !asking ? FocusNavigation::kHorizontal
                                               : FocusNavigation::kNoArrows;
    });
}

void DifficultySelectUIController::OnDestroy() {
    FocusNavigation::ReleaseArrows(this);
    // Cleared only while it still names this panel, so destroying an old panel after a new one has
    // woken leaves the new one reachable.
    if (_instance == this) _instance = nullptr;
}

void DifficultySelectUIController::Start() {
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySimpleSound(PanelKit::kClickSound);
            CloseUI();
        });
    if (_foundRibbonObj) _foundRibbonObj->SetActive(false);
    TakeScreenWidthRatio();
    // The panel has to be active for Start to run, so it is hidden here and not in Create.
    ClosePanel();
}

// The pointer is read in pixels while the strip is placed in canvas units. A canvas 750 wide on a
// 1500 pixel screen gives 0.5, so a 40 pixel move counts as 20 units. Without a RectTransform
// parent 750 is assumed, and max keeps a zero screen width out of the division.
void DifficultySelectUIController::TakeScreenWidthRatio() {
    auto* rect = dynamic_cast<RectTransform*>(transform()->parent());
    const float canvasWidth = rect ? rect->rect().width : 750.0f;
    _screenWidthRatio = canvasWidth / static_cast<float>(std::max(1, Screen::width()));
}

// Enter on the map opens this panel from the other controller's Update. The same press can still
// read as down here, and without the frame check it would start a game at once.
void DifficultySelectUIController::Update() {
    // The keyboard steps the cards as a fast swipe does, and plays the middle one.
    if (Time::frameCount() == _openedFrame) return;
    // While a popup is open the keys do nothing here, so Enter cannot also start a game from the
    // card behind it.
    if (PopupUIController* popup = PopupUIController::_instance;
        popup && popup->gameObject()->activeInHierarchy())
        return;
    // Right wins if both arrows go down in one frame. At either end the clamp selects the same
    // card again.
    const int step = Input::GetKeyDown(KeyCode::RightArrow)  ? 1
                     : Input::GetKeyDown(KeyCode::LeftArrow) ? -1
                                                             : 0;
    if (step != 0) {
        SelectCard(std::clamp(_selectedIndex + step, 0, 2));
    } else if (Input::GetKeyDown(KeyCode::Return)) {
        if (DifficultySelectItemController* card =
                _difficultyItemUI[static_cast<std::size_t>(_selectedIndex)])
            card->PlayButtonEvent();
    }
}

void DifficultySelectUIController::SetOnUI(Country country) {
    SetOnPanel(true);
    _openedFrame = Time::frameCount();
    _country = country;
    // The state counts one ahead of the cards: 3 gives two landmarks found and starts on index 2,
    // while 0 is held to none found and index 0. A value of 4 would count three found and still
    // start on index 2.
    const int s = static_cast<int>(StateOf(country));
    if (_findText)
        if (auto* binding = _findText->gameObject()->GetComponent<TextLocalizationController>())
            binding->SetLocalizationStringWithReplace(TextKeys::Difficulty_Found, "*",
                                                      std::to_string(std::max(0, s - 1)));
    if (_foundRibbonObj) _foundRibbonObj->SetActive(true);
    // Card i stands for state i + 1, the same mapping SelectCard uses for the camera.
    for (int i = 0; i < 3; ++i)
        if (DifficultySelectItemController* card = _difficultyItemUI[static_cast<std::size_t>(i)])
            card->SetUI(country, static_cast<DifficultyState>(i + 1));
    _selectedIndex = std::clamp(s - 1, 0, 2);
    // Put back at the entry point first; otherwise the slide would start from wherever the last
    // visit left the strip.
    if (_difficultyUIAnchor) _difficultyUIAnchor->SetAnchoredPosition(kStripEntry);
    CentreSelected(0.5f);
    if (WorldManager* world = WorldManager::_instance)
        world->SetDifficultyCameraAction(country, static_cast<DifficultyState>(s), 1.0f);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

// The strip goes to the negative of the card's own x: card 2 at 1120 needs the strip at -1120. The
// y is kept. A running tween is killed first, since two on one anchor would pull it to different
// places.
void DifficultySelectUIController::CentreSelected(float duration) {
    if (!_difficultyUIAnchor) return;
    DifficultySelectItemController* card =
        _difficultyItemUI[static_cast<std::size_t>(_selectedIndex)];
    if (!card) return;
    auto* rect = static_cast<RectTransform*>(card->transform());
    Tween::Kill(_difficultyUIAnchor);
    Tween::AnchorPos(_difficultyUIAnchor,
                     Vec2(-rect->anchoredPosition().x, _difficultyUIAnchor->anchoredPosition().y),
                     duration, Ease::OutQuad);
}

// The close button and the back key both end here, so whatever SetOnUI takes over has to be given
// back in this method.
void DifficultySelectUIController::CloseUI() {
    ClosePanel();
    if (_foundRibbonObj) _foundRibbonObj->SetActive(false);
    if (WorldMainUIController* main = WorldMainUIController::_instance) main->SetOnOffUI(true);
    if (WorldManager* world = WorldManager::_instance)
        world->WorldStartCameraAction(0.7f, Ease::InOutQuad);
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void DifficultySelectUIController::BackButtonEvent() {
    CloseUI();
}

float DifficultySelectUIController::PointerX() const {
    return Input::mousePosition().x * _screenWidthRatio;
}

void DifficultySelectUIController::StartDrag() {
    TakeScreenWidthRatio();  // the window may have changed shape since the last drag
    // The first OnDrag measures from this point; without it the strip would jump by the distance
    // from the previous drag's end.
    _oldPosX = PointerX();
}

void DifficultySelectUIController::OnDrag() {
    const float x = PointerX();
    // Positive when the pointer moves left: from 300 to 270 it is 30 and the strip shifts by -30,
    // staying under the finger. Only the latest step is kept, so DragEnd judges the movement at
    // release, not the length of the drag.
    _deltaX = _oldPosX - x;
    if (_difficultyUIAnchor) {
        // A slide still running would go on writing the position against the finger.
        Tween::Kill(_difficultyUIAnchor);
        _difficultyUIAnchor->SetAnchoredPosition(_difficultyUIAnchor->anchoredPosition() +
                                                 Vec2(-_deltaX, 0));
    }
    _oldPosX = x;
}

// A last step of 30 moves one card on, -30 one card back, and -20 to 20 picks by position. The
// step counts from the card selected before the drag, however far the strip was pulled.
void DifficultySelectUIController::DragEnd() {
    if (_deltaX < -kSwipeThreshold) {
        _selectedIndex = std::max(0, _selectedIndex - 1);
    } else if (_deltaX > kSwipeThreshold) {
        _selectedIndex = std::min(2, _selectedIndex + 1);
    } else {
        // A slow release settles on the card nearest the panel's middle.
        float nearest = 1000000.0f;
        const float middle = static_cast<RectTransform*>(transform())->CanvasBounds().center().x;
        for (int i = 0; i < 3; ++i) {
            DifficultySelectItemController* card = _difficultyItemUI[static_cast<std::size_t>(i)];
            if (!card) continue;
            const auto* rect = static_cast<RectTransform*>(card->transform());
            // Canvas bounds take in the strip's offset, which the card's own anchored position
            // does not.
            const float distance = std::abs(rect->CanvasBounds().center().x - middle);
            // The strict comparison leaves a tie to the lower index, and with no cards the
            // selection stays as it was.
            if (distance < nearest) {
                nearest = distance;
                _selectedIndex = i;
            }
        }
    }
    SelectCard(_selectedIndex);
}

// Runs in full even when the index is unchanged, which is what brings a dragged strip back into
// line.
void DifficultySelectUIController::SelectCard(int index) {
    _selectedIndex = std::clamp(index, 0, 2);
    CentreSelected(0.2f);
    if (WorldManager* world = WorldManager::_instance)
        world->SetDifficultyCameraAction(_country, static_cast<DifficultyState>(_selectedIndex + 1),
                                         0.3f);
}

}  // namespace tg
