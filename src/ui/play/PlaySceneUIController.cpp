#include "ui/play/PlaySceneUIController.h"

#include <algorithm>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/SpriteChangeController.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/render/LayerMask.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "ui/panels/MissionUIController.h"
#include "ui/play/BlockInfoUIController.h"
#include "ui/play/HudBuildingPreview.h"
#include "ui/play/HudSprites.h"
#include "ui/play/InGamePauseUIController.h"
#include "ui/play/PlayBackdrop.h"
#include "ui/play/PlaySceneManager.h"
#include "ui/play/ShareUIController.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;
using DifficultyState = Enums::DifficultyState;

constexpr int kMissionSlotCount = 3;
// Look of a disabled item button: the whole button fades.
constexpr float kDisabledItemAlpha = 0.4f;

std::size_t Index(ItemType itemType) {
    return static_cast<std::size_t>(itemType);
}

bool IsItem(ItemType itemType) {
    const auto i = static_cast<int>(itemType);
    return i >= 0 && i < PlaySceneUIController::kItemCount;
}

PlayerStatistics* Record() {
    return GameData::_playerStat ? &*GameData::_playerStat : nullptr;
}

// Interface objects are placed by their anchored position; the 3D local position follows
// so both read the same.
void Park(GameObject* go, const Vec3& position) {
    go->transform()->SetLocalPosition(position);
    if (RectTransform* r = go->rectTransform()) r->SetAnchoredPosition({position.x, position.y});
}

AndroidBackButtonManager::VoidCallback SkillBackHandler(PlaySceneUIController* hud) {
    return BoundAction::Bind<&PlaySceneUIController::SkillButtonAndroidBackButtonEvent>(hud);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and start

void PlaySceneUIController::Awake() {
    _instance = this;
    CreateBuildingInfoBlock();
}

void PlaySceneUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void PlaySceneUIController::CreateBuildingInfoBlock() {
    if (BlockController* block =
            HudBuildingPreview::MakeBlock(_blockTemplates, _blockAnchor, "PlaySceneUIController"))
        _buildingInfoBlock = block;
}

void PlaySceneUIController::Start() {
    const std::array<void (PlaySceneUIController::*)(), kItemCount> itemEvents = {
        &PlaySceneUIController::UndoItemButtonEvent, &PlaySceneUIController::CleanerItemButtonEvent,
        &PlaySceneUIController::ClearLowTierItemButtonEvent,
        &PlaySceneUIController::TierUpItemButtonEvent};
    for (std::size_t i = 0; i < _itemButtons.size(); ++i)
        if (_itemButtons[i])
            _itemButtons[i]->AddListener([this, fn = itemEvents[i]] { (this->*fn)(); });
    if (_settingButton) _settingButton->AddListener([this] { SettingButtonEvent(); });
    if (_buildingInfoButton)
        _buildingInfoButton->AddListener([this] { BuildingInfoButtonEvent(); });
    if (_missionButton) _missionButton->AddListener([this] { MissionButtonEvent(); });
    if (_skillCancelButton) _skillCancelButton->AddListener([this] { SkillCancelButtonClick(); });
    if (_timeCheckButton) _timeCheckButton->AddListener([this] { TimeCheckButtonEvent(); });
    if (_timeSlider)
        _timeSlider->onValueChanged().AddListener([this](float v) { TimeSliderEvent(v); });

    SetItemCounts();
    if (_maxTierText) _maxTierText->SetText("/ " + std::to_string(LandmarkTier()));
    SetBuildingInfoButtonState(FoundTier());
    SetMissionNotiUIState();

    AndroidBackButtonManager* back = AndroidBackButtonManager::GetSharedInstance();
    back->ClearBackButtonEvent();
    back->SetBackButtonEvent(BoundAction::Bind<&PlaySceneUIController::BackButtonEvent>(this));
}

int PlaySceneUIController::LandmarkTier() {
    return LandmarkTierOfSelection(GameData::_playerStat);
}

int PlaySceneUIController::FoundTier() {
    return FoundTierOfSelection(GameData::_playerStat);
}

// ---------------------------------------------------------------------------------------------
// Item buttons

void PlaySceneUIController::SetItemCounts() {
    const PlayerStatistics* record = Record();
    if (!record) return;
    SetItemCount(ItemType::Undo, record->_undoItemCount);
    SetItemCount(ItemType::Cleaner, record->_cleanerItemCount);
    SetItemCount(ItemType::ClearLowTier, record->_clearLowTierItemCount);
    SetItemCount(ItemType::TierUp, record->_magicStickItemCount);
}

void PlaySceneUIController::SetItemCount(ItemType itemType, int count) {
    if (!IsItem(itemType)) return;
    if (Text* label = _itemCountText[Index(itemType)]) label->SetText(std::to_string(count));
}

void PlaySceneUIController::SetItemButtonInteractable(ItemType itemType, bool interactable) {
    if (!IsItem(itemType)) return;
    Button* button = _itemButtons[Index(itemType)];
    if (!button) return;
    button->SetInteractable(interactable);
    if (auto* group = button->GetComponent<CanvasGroup>())
        group->SetAlphaValue(interactable ? 1.0f : kDisabledItemAlpha);
}

// The item buttons make no click sound: the targeted items sound through the banner.

namespace {
// The driver when it takes input: no item acts while a swipe settles, the broom rests the
// input or the win plays, so every board is one that a sequence of moves and items makes.
PlaySceneManager* DriverTakingInput() {
    PlaySceneManager* driver = PlaySceneManager::_instance;
    return driver && driver->_isInputEnable ? driver : nullptr;
}
}  // namespace

// Each press checks its item's rule again: the button's state may be older than the board.

void PlaySceneUIController::UndoItemButtonEvent() {
    PlayerStatistics* record = Record();
    PlayBoardController* board = PlayBoardController::_instance;
    if (!record || record->_undoItemCount <= 0 || !board || !DriverTakingInput()) return;
    // Without a move to go back to the undo would do nothing; the stock stays.
    if (!board->CheckPossibleUndoItem()) return;
    board->UndoPlayBoard();  // refreshes the four buttons
    --record->_undoItemCount;
    GameData::SaveData(false);
    SetItemCount(ItemType::Undo, record->_undoItemCount);
    Analytics::LogEvent("use_item", "item_name", "undo");
}

void PlaySceneUIController::CleanerItemButtonEvent() {
    const PlayerStatistics* record = Record();
    PlayBoardController* board = PlayBoardController::_instance;
    PlaySceneManager* driver = DriverTakingInput();
    if (!record || record->_cleanerItemCount <= 0 || !board || !driver) return;
    if (!board->CheckPossibleCleanerItem()) return;
    // The stock is taken when the target is tapped.
    driver->SetOnOffDestroyMode(true);
    board->SetOnCleanerItemBoard();
    SetOnSkillInfoUI(ItemType::Cleaner);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(SkillBackHandler(this));
}

void PlaySceneUIController::ClearLowTierItemButtonEvent() {
    PlayerStatistics* record = Record();
    PlayBoardController* board = PlayBoardController::_instance;
    if (!record || record->_clearLowTierItemCount <= 0 || !board || !DriverTakingInput()) return;
    // The broom never empties the board: a block above tier 2 must stay.
    if (!board->CheckPossibleClearLowTierItem()) return;
    --record->_clearLowTierItemCount;
    SetItemCount(ItemType::ClearLowTier, record->_clearLowTierItemCount);
    GameData::SaveData(false);
    board->ClearTier1_Tier2();  // refreshes the four buttons
    Analytics::LogEvent("use_item", "item_name", "cleaner");
}

void PlaySceneUIController::TierUpItemButtonEvent() {
    const PlayerStatistics* record = Record();
    PlayBoardController* board = PlayBoardController::_instance;
    PlaySceneManager* driver = DriverTakingInput();
    if (!record || record->_magicStickItemCount <= 0 || !board || !driver) return;
    if (!board->CheckPossibleTierUpItem()) return;
    // The stock is taken when the target is tapped.
    board->SetOnPlusItemBoard();
    driver->SetOnOffEvolveMode(true);
    SetOnSkillInfoUI(ItemType::TierUp);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(SkillBackHandler(this));
}

void PlaySceneUIController::SettingButtonEvent() {
    PlaySimpleSound("Sounds/SFX/UI_button");
    if (InGamePauseUIController::_instance) InGamePauseUIController::_instance->SetOnUI();
}

void PlaySceneUIController::BuildingInfoButtonEvent() {
    PlaySimpleSound("Sounds/SFX/UI_button");
    // Before anything is built the viewer still opens on the first building.
    if (BlockInfoUIController* viewer = BlockInfoUIController::_instance)
        viewer->SetOnUI(std::max(1, FoundTier()));
}

void PlaySceneUIController::MissionButtonEvent() {
    PlaySimpleSound("Sounds/SFX/UI_button");
    if (MissionUIController* list = MissionUIController::_instance) list->SetOnUI();
}

void PlaySceneUIController::OnApplicationFocus(bool focused) {
    // The player went to another program: the game waits for them in the pause panel.
    if (!focused && !AndroidBackButtonManager::IsScreenOverMain()) BackButtonEvent();
}

void PlaySceneUIController::BackButtonEvent() {
    if (PlaySceneManager* driver = PlaySceneManager::_instance; driver && driver->IsOpening())
        return;
    if (InGamePauseUIController::_instance) InGamePauseUIController::_instance->SetOnUI();
}

// ---------------------------------------------------------------------------------------------
// Banner and cancel

void PlaySceneUIController::SetOnSkillInfoUI(ItemType itemType) {
    PlaySimpleSound("Sounds/SFX/UI_popup");
    if (itemType != ItemType::TierUp && itemType != ItemType::Cleaner) return;
    if (_skillInfoUIAnchor) {
        _skillInfoUIAnchor->SetActive(true);
        Park(_skillInfoUIAnchor, Vec3(0.0f));
    }
    if (_skillInfoText)
        _skillInfoText->SetLocalizationString(
            itemType == ItemType::TierUp ? TextKeys::Item_Magic_Use : TextKeys::Item_Hammer_Use);
    SetOnOffMainUI(false);
}

void PlaySceneUIController::SetOffSkillInfoUI() {
    if (_skillInfoUIAnchor) {
        _skillInfoUIAnchor->SetActive(false);
        Park(_skillInfoUIAnchor, kSkillInfoParkedPosition);
    }
    // No item waits any more: after a target tap the next back key must pause again, not
    // cancel an item that is already used. (The back key and the cancel have removed it.)
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(SkillBackHandler(this));
    SetOnOffMainUI(true);
}

void PlaySceneUIController::SkillCancelButtonEvent() {
    if (PlaySceneManager* driver = PlaySceneManager::_instance) {
        driver->SetOnOffEvolveMode(false);
        driver->SetOnOffDestroyMode(false);
    }
    if (PlayBoardController* board = PlayBoardController::_instance) board->SetOffMode();
    SetOffSkillInfoUI();
}

void PlaySceneUIController::SkillButtonAndroidBackButtonEvent() {
    SkillCancelButtonEvent();
}

void PlaySceneUIController::SkillCancelButtonClick() {
    PlaySimpleSound("Sounds/SFX/UI_button");
    SkillCancelButtonEvent();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(SkillBackHandler(this));
}

// ---------------------------------------------------------------------------------------------
// Main UI slide

void PlaySceneUIController::SetOnOffMainUI(bool isOn) {
    const struct {
        RectTransform* group;
        Vec2 out;
    } groups[] = {{_topUIAnchor, kTopOutPosition},
                  {_centerUIAnchor, kCenterOutPosition},
                  {_bottomUIAnchor, kBottomOutPosition}};
    for (const auto& g : groups) {
        if (!g.group) continue;
        // A slide still under way gives way to the new one, which starts from where it is.
        Tween::Kill(g.group);
        Tween::AnchorPos(g.group, isOn ? Vec2(0.0f) : g.out, kSlideSeconds, Ease::OutBack);
    }
}

// ---------------------------------------------------------------------------------------------
// Progress readout

void PlaySceneUIController::SetBuildingInfoButtonState(int tier) {
    const int t = std::min(LandmarkTier(), std::max(1, tier));
    if (_buildingInfoBlock) _buildingInfoBlock->SetTierImmediate(t);
    if (_nextTierText) _nextTierText->SetText(std::to_string(t));
    if (_buildingPreview) _buildingPreview->FrameBuilding();
}

// ---------------------------------------------------------------------------------------------
// Mission badge

void PlaySceneUIController::SetMissionNotiUIState() {
    if (!_missionButton) return;
    Transform* notice = _missionButton->transform()->Find("Notice");
    int count = 0;
    bool anyComplete = false;
    for (int slot = 0; slot < kMissionSlotCount; ++slot) {
        if (GameData::GetMissionType(slot) == Enums::MissionType::None) continue;
        ++count;
        if (GameData::GetMissionProgress(slot) >= GameData::GetMaxMissionProgress(slot))
            anyComplete = true;
    }
    if (count == 0) {
        if (notice) notice->gameObject()->SetActive(false);
        return;
    }
    if (notice) notice->gameObject()->SetActive(true);
    if (_notiImage) _notiImage->SetSprite(anyComplete ? 1 : 0, true);
    if (_notiCountText) _notiCountText->SetText(anyComplete ? "" : std::to_string(count));
}

// ---------------------------------------------------------------------------------------------
// Time of day

bool PlaySceneUIController::IsManualTime() const {
    if (!_timeCheckButton) return false;
    Transform* on = _timeCheckButton->transform()->Find("OnImage");
    const Image* image = on ? on->gameObject()->GetComponent<Image>() : nullptr;
    return image && image->enabled();
}

void PlaySceneUIController::TimeCheckButtonEvent() {
    PlaySimpleSound("Sounds/SFX/UI_button");
    Transform* on = _timeCheckButton ? _timeCheckButton->transform()->Find("OnImage") : nullptr;
    Image* onImage = on ? on->gameObject()->GetComponent<Image>() : nullptr;
    if (!onImage) return;
    const bool manual = !onImage->enabled();
    onImage->SetEnabled(manual);
    if (_timeSlider) _timeSlider->gameObject()->SetActive(manual);
    // Held while the slider sets the time, running again when the player lets it go.
    if (PlayBackdrop* backdrop = PlayBackdrop::_current)
        backdrop->SetDayNightAniSpeed(manual ? 0.0f : kDayNightSpeed);
}

void PlaySceneUIController::TimeSliderEvent(float value) {
    if (PlayBackdrop* backdrop = PlayBackdrop::_current) backdrop->SetDayNightValue(value);
}

// ---------------------------------------------------------------------------------------------
// Keys (where a keyboard exists)

namespace {

struct ItemKey {
    ItemType type;
    KeyCode key;
    PadButton pad;
};

constexpr ItemKey kItemKeys[] = {
    {ItemType::Undo, KeyCode::Alpha1, PadButton::LeftShoulder},
    {ItemType::Cleaner, KeyCode::Alpha2, PadButton::X},
    {ItemType::ClearLowTier, KeyCode::Alpha3, PadButton::RightShoulder},
    {ItemType::TierUp, KeyCode::Alpha4, PadButton::Y},
};

}  // namespace

void PlaySceneUIController::Update() {
    // Each item has a key (1 to 4, in the order of their buttons) and a pad button (the
    // shoulders for the two that act at once, X and Y for the two that wait for a tile); each
    // presses the item's button, so the rules of a tap hold.
    for (const ItemKey& item : kItemKeys)
        if (Input::GetKeyDown(item.key) || Input::GetPadButtonDown(item.pad))
            if (Button* b = _itemButtons[static_cast<int>(item.type)]) b->ClickIfReachable();
    // Testing aids only: every desktop player has a keyboard, and Z would win any game.
    if (!PlaySceneManager::_testingKeys) return;
    if (Input::GetKeyUp(KeyCode::Z)) {
        PlayBoardController* board = PlayBoardController::_instance;
        const int landmark = LandmarkTier();
        if (board && landmark > 0) board->Respawn(landmark);
    } else if (Input::GetKeyUp(KeyCode::X)) {
        if (ShareUIController* share = ShareUIController::_instance) share->SetOnUI();
    }
}

// ---------------------------------------------------------------------------------------------
// Layout (canvas units; 1334 high, 750 wide at 9:16 and down to about 570 on the tallest
// phones, so rows are kept narrower than that)

namespace {

using namespace UiKit;

constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTopCentre{0.5f, 1}, kBottomCentre{0.5f, 0};
constexpr float kCornerButton = 104;
constexpr float kTimeButton = 84;
constexpr float kItemButton = 116;
constexpr float kItemStep = 132;
constexpr float kItemRowY = 112;
constexpr Color kBadgeDone{0.30f, 0.72f, 0.42f, 1};
constexpr Color kBanner{0.13f, 0.20f, 0.26f, 0.88f};

// Re-anchors an object made centred by UiKit.
void Pin(GameObject* go, const Vec2& anchor, const Vec2& pos, const Vec2& size) {
    Place(go, anchor, anchor, pos, size);
}

GameObject* MakeStretchedGroup(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Stretch(go);
    return go;
}

// A round icon button of a group, the HUD field it fills and its place on the screen's edge.
struct IconButtonLook {
    Button* PlaySceneUIController::*field;
    const char* name;
    const char* icon;
    Vec2 anchor;
    float x, y;
    float diameter;
};

// The top group's buttons: mission list at the left, pause and time of day at the right.
const IconButtonLook kTopButtons[] = {
    {&PlaySceneUIController::_missionButton, "MissionButton", "assignment", kTopLeft, 82, -88,
     kCornerButton},
    {&PlaySceneUIController::_settingButton, "SettingButton", "pause", kTopRight, -82, -88,
     kCornerButton},
    {&PlaySceneUIController::_timeCheckButton, "TimeCheckButton", "brightness_6", kTopRight, -82,
     -206, kTimeButton},
};

// The bottom group's item buttons, in ItemType order.
const std::array<std::pair<const char*, const char*>, PlaySceneUIController::kItemCount>
    kItemLooks = {{{"UndoItemButton", "undo"},
                   {"CleanerItemButton", "gavel"},
                   {"ClearLowTierItemButton", "cleaning_services"},
                   {"TierUpItemButton", "auto_fix_high"}}};

Button* MakeIconButtonAt(Transform* parent, const IconButtonLook& look) {
    Button* button =
        MakeIconButton(parent, look.name, look.icon, {0, 0}, look.diameter, kPaper, kInk);
    Pin(button->gameObject(), look.anchor, {look.x, look.y}, {look.diameter, look.diameter});
    return button;
}

// An item button: a round button with the item's icon and a bubble with the stock.
Button* MakeItemButton(Transform* parent, const std::string& name, std::string_view icon, float x,
                       Text*& countText) {
    Button* button = MakeIconButton(parent, name, icon, {0, 0}, kItemButton, kPaper, kInk);
    Pin(button->gameObject(), kBottomCentre, {x, kItemRowY}, {kItemButton, kItemButton});
    // Disabled buttons fade as a whole (see SetItemButtonInteractable), not by the tint.
    ColorBlock colors = button->colors();
    colors.disabledColor = Color::White();
    button->SetColors(colors);
    button->gameObject()->AddComponent<CanvasGroup>();
    Image* bubble = MakePanel(button->transform(), "CountBg", {40, -40}, {60, 40}, kAccent, 20);
    bubble->SetRaycastTarget(false);
    countText = MakeLabel(bubble->transform(), "CountText", "0", {0, 0}, {60, 40}, 26, kWhite);
    Stretch(countText->gameObject());
    return button;
}

Slider* MakeTimeSlider(Transform* parent) {
    Image* track = MakePanel(parent, "TimeSlider", {0, 0}, {360, 44}, kShade, 22);
    Pin(track->gameObject(), kTopCentre, {0, -296}, {360, 44});
    GameObject* fillArea = GameObject::CreateUI("FillArea", track->transform());
    Stretch(fillArea, 6);
    Image* fill = MakePanel(fillArea->transform(), "Fill", {0, 0}, {0, 0}, kCalm, 16);
    fill->SetRaycastTarget(false);
    // The knob's centre travels between the track's rounded ends.
    GameObject* handleArea = GameObject::CreateUI("HandleArea", track->transform());
    Place(handleArea, {0, 0}, {1, 1}, {0, 0}, {-44, 0});
    Image* handle = MakePanel(handleArea->transform(), "Handle", {0, 0}, {44, 44}, kPaper, 22);
    handle->SetRaycastTarget(false);
    Place(handle->gameObject(), {0, 0}, {0, 1}, {0, 0}, {44, 0});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill->rectTransform());
    slider->SetHandleRect(handle->rectTransform());
    slider->SetValueWithoutNotify(0.5f);
    return slider;
}

// The mission button's badge: a count bubble, or a tick once a mission is complete.
void BuildMissionBadge(PlaySceneUIController* hud) {
    GameObject* notice = GameObject::CreateUI("Notice", hud->_missionButton->transform());
    Place(notice, {0.5f, 0.5f}, {0.5f, 0.5f}, {38, 38}, {44, 44});
    auto* noticeImage = notice->AddComponent<Image>();
    noticeImage->SetRaycastTarget(false);
    auto* noticeSprites = notice->AddComponent<SpriteChangeController>();
    noticeSprites->_sprite = {HudSprites::CountBadge(44, kAccent),
                              HudSprites::DoneBadge(50, kBadgeDone)};
    noticeSprites->SetSprite(0, true);
    Text* noticeCount =
        MakeLabel(notice->transform(), "CountText", "", {0, 0}, {44, 44}, 24, kWhite);
    Stretch(noticeCount->gameObject());
    notice->SetActive(false);
    hud->_notiImage = noticeSprites;
    hud->_notiCountText = noticeCount;
}

// Top: the corner buttons, the mission badge and the time-of-day ring and slider.
void BuildTopGroup(PlaySceneUIController* hud, Transform* top) {
    for (const IconButtonLook& look : kTopButtons) hud->*look.field = MakeIconButtonAt(top, look);
    BuildMissionBadge(hud);
    GameObject* onImage = GameObject::CreateUI("OnImage", hud->_timeCheckButton->transform());
    Stretch(onImage);
    auto* ring = onImage->AddComponent<Image>();
    ring->SetSprite(HudSprites::Ring(kTimeButton, 6, kAccent));
    ring->SetRaycastTarget(false);
    // Manual time starts off: the day runs by itself.
    ring->SetEnabled(false);
    hud->_timeSlider = MakeTimeSlider(top);
    hud->_timeSlider->gameObject()->SetActive(false);
}

// Centre: the progress readout - the best building found, its tier and the goal; returns the
// image that shows the preview building's picture.
RawImage* BuildCentreGroup(PlaySceneUIController* hud, Transform* center) {
    Image* infoCard = MakePanel(center, "BuildingInfoButton", {0, 0}, {270, 150});
    Pin(infoCard->gameObject(), kTopCentre, {0, -104}, {270, 150});
    hud->_buildingInfoButton = infoCard->gameObject()->AddComponent<Button>();
    GameObject* previewObject = GameObject::CreateUI("BuildingPreview", infoCard->transform());
    // Square, and kept clear of the card's rounded corners.
    Place(previewObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {-66, 0}, {120, 120});
    auto* previewImage = previewObject->AddComponent<RawImage>();
    previewImage->SetColor(Color::Clear());  // until the picture exists
    previewImage->SetRaycastTarget(false);
    // The picture darkens while pressed; tinting the card would leave the opaque square bright.
    hud->_buildingInfoButton->SetTargetGraphic(previewImage);
    hud->_nextTierText = MakeLabel(infoCard->transform(), "NextTierText", "1", {34, 6}, {70, 90},
                                   62, kInk, TextAnchor::MiddleRight);
    hud->_nextTierText->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    hud->_maxTierText = MakeLabel(infoCard->transform(), "MaxTierText", "/ ", {105, -8}, {60, 60},
                                  32, kMuted, TextAnchor::MiddleLeft);
    hud->_maxTierText->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return previewImage;
}

// Bottom: the four items in one row, in ItemType order.
void BuildBottomGroup(PlaySceneUIController* hud, Transform* bottom) {
    for (std::size_t i = 0; i < kItemLooks.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * kItemStep;
        hud->_itemButtons[i] = MakeItemButton(bottom, kItemLooks[i].first, kItemLooks[i].second, x,
                                              hud->_itemCountText[i]);
    }
}

// The banner of an item that waits for its target, with its cancel button, parked until needed.
void BuildSkillBanner(PlaySceneUIController* hud, Transform* root) {
    GameObject* skillInfo = MakeStretchedGroup(root, "SkillInfoUI");
    Image* banner =
        MakePanel(skillInfo->transform(), "SkillInfoPanel", {0, 0}, {540, 150}, kBanner);
    Pin(banner->gameObject(), kTopCentre, {0, -150}, {540, 150});
    Text* bannerText =
        MakeLabel(banner->transform(), "SkillInfoText", "", {0, 0}, {492, 120}, 34, kWhite);
    Stretch(bannerText->gameObject(), 24);
    hud->_skillInfoText = Localize(bannerText, TextKeys::Item_Hammer_Use);
    Button* cancel = MakeButton(skillInfo->transform(), "SkillCancelButton", "", {0, 0}, {300, 96});
    Pin(cancel->gameObject(), kBottomCentre, {0, 130}, {300, 96});
    Localize(ButtonLabel(cancel), TextKeys::Button_Cancel);
    hud->_skillCancelButton = cancel;
    skillInfo->SetActive(false);
    Park(skillInfo, PlaySceneUIController::kSkillInfoParkedPosition);
    hud->_skillInfoUIAnchor = skillInfo;
}

// The preview building of each country is the board's block of that country.
void FillBlockTemplates(PlaySceneUIController* hud) {
    for (std::size_t c = 0; c < hud->_blockTemplates.size(); ++c) {
        const auto country = static_cast<Country>(c);
        hud->_blockTemplates[c] = [country](const std::string& name, Transform* parent) {
            return BlockController::CreateBlock(name, parent, country);
        };
    }
}

}  // namespace

PlaySceneUIController* PlaySceneUIController::Create(Transform* canvas) {
    GameObject* root = GameObject::CreateUI("PlaySceneUI", canvas);
    Stretch(root);
    // The HUD wakes when the root is switched on again, with its layout complete, as it would
    // in a stored scene.
    root->SetActive(false);
    auto* hud = root->AddComponent<PlaySceneUIController>();
    GameObject* top = MakeStretchedGroup(root->transform(), "TopUI");
    GameObject* center = MakeStretchedGroup(root->transform(), "CenterUI");
    GameObject* bottom = MakeStretchedGroup(root->transform(), "BottomUI");
    hud->_topUIAnchor = top->rectTransform();
    hud->_centerUIAnchor = center->rectTransform();
    hud->_bottomUIAnchor = bottom->rectTransform();
    BuildTopGroup(hud, top->transform());
    RawImage* previewImage = BuildCentreGroup(hud, center->transform());
    BuildBottomGroup(hud, bottom->transform());
    BuildSkillBanner(hud, root->transform());
    hud->_buildingPreview = HudBuildingPreview::Create(
        root->transform(), previewImage, hud->_buildingInfoButton->GetComponent<Image>()->color());
    hud->_blockAnchor = hud->_buildingPreview->_anchor;
    FillBlockTemplates(hud);
    root->SetActive(true);
    return hud;
}

}  // namespace tg
