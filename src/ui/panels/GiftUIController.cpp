/*
 * Runs the gift panel from a press to the granted item. A press only asks through the pop-up; a
 * yes leads to AdFinishCallback, which adds the item, raises the stored count, saves, and calls
 * the callbacks of the scene. The count lives in GameData and not in the panel, so
 * SetButtonUIState redraws everything from it after each opening and each grant. Update separately
 * keeps the countdown text fresh from the stored end of the window. The second half builds the
 * layout, whose child names and sprite order the first half relies on.
 */
#include "ui/panels/GiftUIController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/SpriteChangeController.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "model/Utility.h"

namespace tg {
namespace {

constexpr const char* kClickSound = "Sounds/SFX/UI_button";
// The number drawn below this bound is cast straight to Enums::ItemType, so the two have to stay
// in step.
constexpr int kItemKinds = 4;

AndroidBackButtonManager::VoidCallback BackHandler(GiftUIController* panel) {
    return BoundAction::Bind<&GiftUIController::BackButtonEvent>(panel);
}

// Without a localization manager the text is empty, and the pop-up is still opened.
std::string Localized(std::string_view key) {
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetLocalizedString(key) : std::string();
}

}  // namespace

void GiftUIController::Awake() {
    _instance = this;
}

void GiftUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void GiftUIController::Start() {
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySimpleSound(kClickSound);
            CloseUI();
        });
    for (int i = 0; i < kGiftCount; ++i)
        if (Button* button = _giftButton[static_cast<std::size_t>(i)]) AddListener(button, i);
    ClosePanel();
}

void GiftUIController::AddListener(Button* bt, int /*index*/) {
    // A bare `this` is enough here because the buttons are children of the panel's own root; the
    // pop-up's answer in OnGiftButton needs a Ref instead.
    bt->AddListener([this] { OnGiftButton(); });
}

void GiftUIController::SetOnUI() {
    SetOnPanel(true);
    // The count may have changed since the last opening, so the buttons are redrawn from the store
    // each time.
    SetButtonUIState();
    AndroidBackButtonManager* back = AndroidBackButtonManager::GetSharedInstance();
    back->RemoveBackButtonEvent(BackHandler(this));  // once, however often it is opened
    back->SetBackButtonEvent(BackHandler(this));
}

void GiftUIController::CloseUI() {
    ClosePanel();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void GiftUIController::BackButtonEvent() {
    CloseUI();
}

// Gifts fill up from the left, whichever one was pressed. With a count of 2, gifts 0 and 1 are
// taken and locked while 2, 3 and 4 stay open; pressing gift 4 then raises the count to 3 and
// marks gift 2.
void GiftUIController::SetButtonUIState() {
    const int taken = GameData::GetAdGiftCount();
    for (int i = 0; i < kGiftCount; ++i) {
        Button* button = _giftButton[static_cast<std::size_t>(i)];
        if (!button) continue;
        const bool isTaken = i < taken;
        // Looked up by the names MakeGift gives; a renamed child is skipped silently and keeps its
        // old look.
        if (Transform* frame = button->transform()->Find("Image_Frame"))
            if (auto* look = frame->gameObject()->GetComponent<SpriteChangeController>())
                look->SetSprite(isTaken ? 0 : 1, false);
        if (Transform* label = button->transform()->Find("Text"))
            if (auto* binding = label->gameObject()->GetComponent<TextLocalizationController>())
                binding->SetLocalizationString(isTaken ? TextKeys::Gift_Got : TextKeys::Gift_Get);
        button->SetInteractable(!isTaken);
    }
    // True from a count of 5 on. The icon and the time share one place on the card, so exactly one
    // of them is switched on.
    const bool allTaken = taken > kGiftCount - 1;
    if (_iconImageObj) _iconImageObj->SetActive(!allTaken);
    if (_remainTimeObj) _remainTimeObj->SetActive(allTaken);
}

void GiftUIController::SetRemainTimeUI(const std::string& hour, const std::string& minute,
                                       const std::string& second) {
    if (_remainTime) _remainTime->SetText(hour + ":" + minute + ":" + second);
}

// For 3725 seconds left this shows 01:02:05. Hours do not wrap at a day: 90000 seconds read
// 25:00:00.
void GiftUIController::ShowRemainTime(const DateTime& refresh, const DateTime& now) {
    // In the play scene nobody starts the next window, so an ended one reads 00:00:00.
    const std::int64_t left = std::max<std::int64_t>(0, refresh.seconds - now.seconds);
    SetRemainTimeUI(Utility::GetLeadingZerosNumber(static_cast<int>(left / 3600)),
                    Utility::GetLeadingZerosNumber(static_cast<int>(left / 60 % 60)),
                    Utility::GetLeadingZerosNumber(static_cast<int>(left % 60)));
}

// The statics belong to the function and not to a panel, so the parsed time is shared by all
// callers and outlives a change of scene.
DateTime GiftUIController::StoredRefreshTime() {
    // Keyed on the store's revision, which never repeats, so nothing here needs a reset.
    static std::uint64_t revision = 0;
    static DateTime refresh;
    static bool read = false;
    // The `read` flag forces the first read even if the store's revision happens to equal the
    // initial 0.
    if (!read || revision != PlayerPrefs::Revision()) {
        refresh = GameData::GetAdGiftRefreshTime();
        // Taken after the read, so a change of revision during the read itself would not cause
        // another one next time.
        revision = PlayerPrefs::Revision();
        read = true;
    }
    return refresh;
}

// The timer starts at 0, so the first frame with any time passed writes the text at once, and
// later writes come at least a tenth of a second apart. It also writes while gifts are left and
// the time is hidden.
void GiftUIController::Update() {
    _refreshTime -= Time::deltaTime();
    if (_refreshTime < 0) {
        _refreshTime = kRemainTimeInterval;
        ShowRemainTime(StoredRefreshTime(), Clock::Now());
    }
}

void GiftUIController::OnGiftButton() {
    PlaySimpleSound(kClickSound);
    PopupUIController* popup = PopupUIController::_instance;
    if (!popup) return;
    // The pop-up can still be open when this panel is gone; the Ref then tests false and the
    // answer does nothing.
    Ref<GiftUIController> self = this;
    popup->SetOnPopupUI(
        Localized(TextKeys::Gift_Title), Localized(TextKeys::Pop_Gift_Gift02),
        Localized(TextKeys::Button_Yes), Localized(TextKeys::Button_No),
        [self] {
            if (self) self->AdFinishCallback();
        },
        nullptr);
}

void GiftUIController::AdFinishCallback() {
    // With no player record there is nowhere to put the item, so the count stays untouched too.
    if (!GameData::_playerStat) return;
    // A press that reaches here past the fifth gift (a pop-up left open) gives nothing.
    if (GameData::GetAdGiftCount() >= kGiftCount) {
        // The buttons on show may be out of date in this case, so they are brought in line with
        // the count.
        SetButtonUIState();
        return;
    }
    const auto item = static_cast<Enums::ItemType>(Random::Range(0, kItemKinds));
    ++ItemCountOf(*GameData::_playerStat, item);
    if (_showItemsReceived) _showItemsReceived({RewardItem(item, 1)});
    GameData::SetAdGiftCount(GameData::GetAdGiftCount() + 1);
    // Saved once the item and the count have both changed, so this save does not come between the
    // two.
    GameData::SaveData(false);
    // An unset callback and one that returns false both count as the play scene in the event
    // below.
    const bool inWorld = _refreshWorldGiftBadge && _refreshWorldGiftBadge();
    Analytics::LogEvent("ad_gift", "show_place", inWorld ? "world" : "ingame");
    // Must follow the new count: going from 4 to 5 locks the last gift and swaps the icon for the
    // time.
    SetButtonUIState();
    if (_refreshPlayScreens) _refreshPlayScreens();
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using namespace UiKit;

constexpr Vec2 kCardSize{560, 720};
constexpr Vec2 kGiftSize{96, 150};
// Each gift is 96 wide, which leaves 6 between neighbours; five of them span 504 of the card's
// 560.
constexpr float kGiftSpacing = 102;
constexpr float kGiftRowY = -110;

Button* MakeGift(Transform* parent, int index, const std::shared_ptr<Sprite>& takenFrame,
                 const std::shared_ptr<Sprite>& openFrame, Text** label) {
    // Puts the middle gift, index 2, at 0 and the others at -204, -102, 102 and 204. The 2 belongs
    // to a row of five, so another gift count needs another centre.
    const float x = kGiftSpacing * (static_cast<float>(index) - 2.0f);
    Image* plate = MakePanel(parent, "GiftButton_" + std::to_string(index), {x, kGiftRowY},
                             kGiftSize, kWhite, 22);
    auto* button = plate->gameObject()->AddComponent<Button>();
    Image* frame = MakePanel(plate->transform(), "Image_Frame", {0, 22}, {76, 76}, kWhite, 38);
    // The frame and its glyph let the pointer through to the plate, which carries the button.
    frame->SetRaycastTarget(false);
    auto* look = frame->gameObject()->AddComponent<SpriteChangeController>();
    // The order is fixed by SetButtonUIState, which picks 0 for taken and 1 for available.
    look->_sprite = {takenFrame, openFrame};
    look->SetSprite(1, false);
    if (Text* glyph = MaterialIcons::Create("Icon", "redeem", frame->transform(), 44, kWhite))
        glyph->SetRaycastTarget(false);
    Text* text = MakeLabel(plate->transform(), "Text", "", {0, -46}, {90, 40}, 22, kInk);
    // A long translation shrinks, down to size 12, to stay within the small label.
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(12, 22);
    Localize(text, TextKeys::Gift_Get);
    *label = text;
    return button;
}

}  // namespace

GiftUIController* GiftUIController::Create(Transform* canvas, std::shared_ptr<Sprite> takenFrame,
                                           std::shared_ptr<Sprite> openFrame) {
    GameObject* root = GameObject::CreateUI("GiftUI", canvas);
    Stretch(root);
    MakeBackdrop(root->transform());
    Image* card = MakePanel(root->transform(), "Card", {0, 20}, kCardSize);
    Transform* c = card->transform();
    Text* title = MakeLabel(c, "TitleText", "", {0, 300}, {500, 70}, 44, kInk);
    title->SetFontStyle(FontStyle::Bold);
    Localize(title, TextKeys::Gift_Title);
    Text* info = MakeLabel(c, "InfoText", "", {0, 225}, {500, 80}, 26, {0.25f, 0.31f, 0.37f, 1});
    info->SetResizeTextForBestFit(true);
    info->SetResizeTextSizes(16, 26);
    Localize(info, TextKeys::Gift_Info);

    // While gifts are left: a big gift. Once all are taken: the time until the next ones.
    GameObject* icon = GameObject::CreateUI("IconImage", c);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {180, 180});
    Image* disc = MakePanel(icon->transform(), "Disc", {0, 0}, {180, 180}, kAccent, 90);
    disc->SetRaycastTarget(false);
    if (Text* glyph =
            MaterialIcons::Create("Icon", "card_giftcard", disc->transform(), 110, kWhite))
        glyph->SetRaycastTarget(false);
    GameObject* remain = GameObject::CreateUI("RemainTime", c);
    Place(remain, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {480, 180});
    Text* next = MakeLabel(remain->transform(), "NextText", "", {0, 45}, {460, 50}, 30, kMuted);
    Localize(next, TextKeys::Gift_Next);
    // The zeros stand only until the first Update writes the real time.
    Text* time =
        MakeLabel(remain->transform(), "TimeText", "00:00:00", {0, -25}, {460, 100}, 80, kCalm);
    time->SetFontStyle(FontStyle::Bold);
    remain->SetActive(false);

    std::array<Button*, kGiftCount> gifts{};
    std::array<Text*, kGiftCount> labels{};
    for (int i = 0; i < kGiftCount; ++i)
        gifts[static_cast<std::size_t>(i)] =
            MakeGift(c, i, takenFrame, openFrame, &labels[static_cast<std::size_t>(i)]);

    Button* close = MakeButton(c, "CloseButton", "", {0, -285}, {280, 92});
    close->SetPrimary(true);
    Localize(ButtonLabel(close), TextKeys::Button_Close);

    PanelController::AddPanelAnimation(root);
    root->SetActive(false);  // wakes with its layout complete
    // The scene's three callbacks are not set here; each is tested before use, so the panel also
    // works without them.
    auto* panel = root->AddComponent<GiftUIController>();
    panel->_iconImageObj = icon;
    panel->_remainTimeObj = remain;
    panel->_remainTime = time;
    panel->_giftButton = gifts;
    panel->_giftStateText = labels;
    panel->_closeButton = close;
    root->SetActive(true);
    return panel;
}

}  // namespace tg
