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
#include "board/PlaySceneManager.h"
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
#include "ui/play/HudBuildingPreview.h"
#include "ui/play/HudSprites.h"
#include "ui/play/InGamePauseUIController.h"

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
    const PlayerStatistics* record = Record();
    if (!record) {
        Debug::LogWarning("PlaySceneUIController: no player record, so no preview building");
        return;
    }
    const auto country = static_cast<std::size_t>(record->_selectedCountry);
    if (country >= _blockTemplates.size() || !_blockTemplates[country] || !_blockAnchor) {
        Debug::LogWarning("PlaySceneUIController: no block template for country " +
                          std::to_string(country) + ", so no preview building");
        return;
    }
    BlockController* block = _blockTemplates[country]("BuildingInfoBlock", _blockAnchor);
    if (!block) return;
    Transform* t = block->transform();
    t->SetLocalPosition(Vec3(0.0f));
    t->SetLocalRotation(Quat(1, 0, 0, 0));
    t->SetLocalScale(Vec3(1.0f));
    // Only the preview camera draws the "UI" layer.
    block->gameObject()->SetLayer(LayerMask::NameToLayer("UI"), true);
    _buildingInfoBlock = block;
    block->InitTierAnchorForUI();
    block->SetOnOffLightObject(false);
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

    if (const PlayerStatistics* record = Record()) {
        SetItemCount(ItemType::Undo, record->_undoItemCount);
        SetItemCount(ItemType::Cleaner, record->_cleanerItemCount);
        SetItemCount(ItemType::ClearLowTier, record->_clearLowTierItemCount);
        SetItemCount(ItemType::TierUp, record->_magicStickItemCount);
    }
    if (_maxTierText) _maxTierText->SetText("/ " + std::to_string(LandmarkTier()));
    SetBuildingInfoButtonState(FoundTier());
    SetMissionNotiUIState();

    AndroidBackButtonManager* back = AndroidBackButtonManager::GetSharedInstance();
    back->ClearBackButtonEvent();
    back->SetBackButtonEvent(BoundAction::Bind<&PlaySceneUIController::BackButtonEvent>(this));
}

int PlaySceneUIController::LandmarkTier() {
    const PlayerStatistics* record = Record();
    if (!record) return 0;
    const auto country = static_cast<int>(record->_selectedCountry);
    const auto difficulty = static_cast<int>(record->_selectedDifficulty);
    // The table refuses anything else; a record without a game selected has no goal.
    if (country < 0 || country >= Constants::_countryCount ||
        difficulty < static_cast<int>(DifficultyState::Normal) ||
        difficulty > static_cast<int>(DifficultyState::Master))
        return 0;
    return Constants::GetCountryLandmarkTier(record->_selectedCountry, record->_selectedDifficulty);
}

int PlaySceneUIController::FoundTier() {
    const PlayerStatistics* record = Record();
    if (!record) return 0;
    const auto country = static_cast<std::size_t>(record->_selectedCountry);
    return country < record->_countryFoundTier.size() ? record->_countryFoundTier[country] : 0;
}

// ---------------------------------------------------------------------------------------------
// Item buttons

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

void PlaySceneUIController::UndoItemButtonEvent() {
    PlayerStatistics* record = Record();
    PlayBoardController* board = PlayBoardController::_instance;
    if (!record || record->_undoItemCount <= 0 || !board) return;
    // Without a move to go back to the undo would do nothing; the stock stays.
    if (board->GetPrevStateCount() < 2) return;
    board->UndoPlayBoard();
    --record->_undoItemCount;
    GameData::SaveData(false);
    SetItemCount(ItemType::Undo, record->_undoItemCount);
    if (board->GetPrevStateCount() == 1) SetItemButtonInteractable(ItemType::Undo, false);
    Analytics::LogEvent("use_item", "item_name", "undo");
}

void PlaySceneUIController::CleanerItemButtonEvent() {
    const PlayerStatistics* record = Record();
    PlayBoardController* board = PlayBoardController::_instance;
    PlaySceneManager* driver = PlaySceneManager::_instance;
    if (!record || record->_cleanerItemCount <= 0 || !board || !driver) return;
    // The stock is taken when the target is tapped.
    driver->SetOnOffDestroyMode(true);
    board->SetOnCleanerItemBoard();
    SetOnSkillInfoUI(ItemType::Cleaner);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(SkillBackHandler(this));
}

void PlaySceneUIController::ClearLowTierItemButtonEvent() {
    PlayerStatistics* record = Record();
    PlayBoardController* board = PlayBoardController::_instance;
    if (!record || record->_clearLowTierItemCount <= 0 || !board) return;
    --record->_clearLowTierItemCount;
    SetItemCount(ItemType::ClearLowTier, record->_clearLowTierItemCount);
    GameData::SaveData(false);
    board->ClearTier1_Tier2();
    // Nothing of tier 1 or 2 is left to sweep until the next move.
    SetItemButtonInteractable(ItemType::ClearLowTier, false);
    Analytics::LogEvent("use_item", "item_name", "cleaner");
}

void PlaySceneUIController::TierUpItemButtonEvent() {
    const PlayerStatistics* record = Record();
    PlayBoardController* board = PlayBoardController::_instance;
    PlaySceneManager* driver = PlaySceneManager::_instance;
    if (!record || record->_magicStickItemCount <= 0 || !board || !driver) return;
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
    // The collection viewer opens here (BlockInfoUIController.SetOnUI(found tier)) once it
    // exists.
}

void PlaySceneUIController::MissionButtonEvent() {
    PlaySimpleSound("Sounds/SFX/UI_button");
    // The mission list opens here (MissionUIController.SetOnUI()) once missions exist.
}

void PlaySceneUIController::BackButtonEvent() {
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
    // The backdrop's cycle follows here once it exists: BackgroundManager.SetDayNightAniSpeed
    // with 0 while manual (the slider moves it) and kDayNightSpeed while it runs by itself.
}

void PlaySceneUIController::TimeSliderEvent(float /*value*/) {
    // The backdrop's cycle moves here once it exists: BackgroundManager.SetDayNightValue(value).
}

// ---------------------------------------------------------------------------------------------
// Keys (where a keyboard exists)

void PlaySceneUIController::Update() {
    if (Input::GetKeyUp(KeyCode::Z)) {
        PlayBoardController* board = PlayBoardController::_instance;
        const int landmark = LandmarkTier();
        if (board && landmark > 0) board->Respawn(landmark);
    } else if (Input::GetKeyUp(KeyCode::X)) {
        // The share screen opens here (ShareUIController.SetOnUI()) once sharing exists.
        Debug::Log("PlaySceneUIController: no share screen in this scene yet");
    }
}

// ---------------------------------------------------------------------------------------------
// Layout (canvas units; 1334 high, 750 wide at 9:16 and down to about 570 on the tallest
// phones, so rows are kept narrower than that)

namespace {

using namespace UiKit;

constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTopCentre{0.5f, 1}, kBottomCentre{0.5f, 0};
constexpr float kCornerButton = 104;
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

TextLocalizationController* Localize(Text* label, std::string_view key, bool regular) {
    auto* binding = label->gameObject()->AddComponent<TextLocalizationController>();
    binding->_localizationId = std::string(key);
    binding->_isRegular = regular;
    return binding;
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

}  // namespace

PlaySceneUIController* PlaySceneUIController::Create(Transform* canvas) {
    GameObject* root = GameObject::CreateUI("PlaySceneUI", canvas);
    Stretch(root);
    GameObject* top = MakeStretchedGroup(root->transform(), "TopUI");
    GameObject* center = MakeStretchedGroup(root->transform(), "CenterUI");
    GameObject* bottom = MakeStretchedGroup(root->transform(), "BottomUI");

    // Top: mission list on the left, pause and time of day on the right.
    Button* mission = MakeIconButton(top->transform(), "MissionButton", "assignment", {0, 0},
                                     kCornerButton, kPaper, kInk);
    Pin(mission->gameObject(), kTopLeft, {82, -88}, {kCornerButton, kCornerButton});
    GameObject* notice = GameObject::CreateUI("Notice", mission->transform());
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

    Button* setting = MakeIconButton(top->transform(), "SettingButton", "pause", {0, 0},
                                     kCornerButton, kPaper, kInk);
    Pin(setting->gameObject(), kTopRight, {-82, -88}, {kCornerButton, kCornerButton});
    Button* timeCheck = MakeIconButton(top->transform(), "TimeCheckButton", "brightness_6", {0, 0},
                                       84, kPaper, kInk);
    Pin(timeCheck->gameObject(), kTopRight, {-82, -206}, {84, 84});
    GameObject* onImage = GameObject::CreateUI("OnImage", timeCheck->transform());
    Stretch(onImage);
    auto* ring = onImage->AddComponent<Image>();
    ring->SetSprite(HudSprites::Ring(84, 6, kAccent));
    ring->SetRaycastTarget(false);
    // Manual time starts off: the day runs by itself.
    ring->SetEnabled(false);
    Slider* timeSlider = MakeTimeSlider(top->transform());
    timeSlider->gameObject()->SetActive(false);

    // Centre: the progress readout - the best building found, its tier and the goal.
    Image* infoCard = MakePanel(center->transform(), "BuildingInfoButton", {0, 0}, {270, 150});
    Pin(infoCard->gameObject(), kTopCentre, {0, -104}, {270, 150});
    auto* buildingInfo = infoCard->gameObject()->AddComponent<Button>();
    GameObject* previewObject = GameObject::CreateUI("BuildingPreview", infoCard->transform());
    // Square, and kept clear of the card's rounded corners.
    Place(previewObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {-66, 0}, {120, 120});
    auto* previewImage = previewObject->AddComponent<RawImage>();
    previewImage->SetColor(Color::Clear());  // until the picture exists
    previewImage->SetRaycastTarget(false);
    // The picture darkens while pressed; tinting the card would leave the opaque square bright.
    buildingInfo->SetTargetGraphic(previewImage);
    Text* nextTier = MakeLabel(infoCard->transform(), "NextTierText", "1", {34, 6}, {70, 90}, 62,
                               kInk, TextAnchor::MiddleRight);
    nextTier->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Text* maxTier = MakeLabel(infoCard->transform(), "MaxTierText", "/ ", {105, -8}, {60, 60}, 32,
                              kMuted, TextAnchor::MiddleLeft);
    maxTier->SetHorizontalOverflow(HorizontalWrapMode::Overflow);

    // Bottom: the four items, in ItemType order.
    std::array<Button*, kItemCount> items{};
    std::array<Text*, kItemCount> counts{};
    const std::array<std::pair<const char*, const char*>, kItemCount> itemLooks = {
        {{"UndoItemButton", "undo"},
         {"CleanerItemButton", "gavel"},
         {"ClearLowTierItemButton", "cleaning_services"},
         {"TierUpItemButton", "auto_fix_high"}}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * kItemStep;
        items[i] = MakeItemButton(bottom->transform(), itemLooks[i].first, itemLooks[i].second, x,
                                  counts[i]);
    }

    // The banner of an item that waits for its target, parked until needed.
    GameObject* skillInfo = MakeStretchedGroup(root->transform(), "SkillInfoUI");
    Image* banner =
        MakePanel(skillInfo->transform(), "SkillInfoPanel", {0, 0}, {540, 150}, kBanner);
    Pin(banner->gameObject(), kTopCentre, {0, -150}, {540, 150});
    Text* bannerText =
        MakeLabel(banner->transform(), "SkillInfoText", "", {0, 0}, {492, 120}, 34, kWhite);
    Stretch(bannerText->gameObject(), 24);
    TextLocalizationController* bannerBinding =
        Localize(bannerText, TextKeys::Item_Hammer_Use, true);
    Button* cancel = MakeButton(skillInfo->transform(), "SkillCancelButton", "", {0, 0}, {300, 96});
    Pin(cancel->gameObject(), kBottomCentre, {0, 130}, {300, 96});
    Localize(ButtonLabel(cancel), TextKeys::Button_Cancel, true);
    skillInfo->SetActive(false);
    Park(skillInfo, kSkillInfoParkedPosition);

    HudBuildingPreview* preview =
        HudBuildingPreview::Create(root->transform(), previewImage, infoCard->color());

    // The layout is complete before the HUD wakes, as it would be in a stored scene.
    root->SetActive(false);
    auto* hud = root->AddComponent<PlaySceneUIController>();
    hud->_topUIAnchor = top->rectTransform();
    hud->_centerUIAnchor = center->rectTransform();
    hud->_bottomUIAnchor = bottom->rectTransform();
    hud->_itemButtons = items;
    hud->_itemCountText = counts;
    hud->_settingButton = setting;
    hud->_buildingInfoButton = buildingInfo;
    for (std::size_t c = 0; c < hud->_blockTemplates.size(); ++c) {
        const auto country = static_cast<Country>(c);
        hud->_blockTemplates[c] = [country](const std::string& name, Transform* parent) {
            return BlockController::CreateBlock(name, parent, country);
        };
    }
    hud->_blockAnchor = preview->_anchor;
    hud->_buildingPreview = preview;
    hud->_nextTierText = nextTier;
    hud->_maxTierText = maxTier;
    hud->_missionButton = mission;
    hud->_notiImage = noticeSprites;
    hud->_notiCountText = noticeCount;
    hud->_skillInfoUIAnchor = skillInfo;
    hud->_skillInfoText = bannerBinding;
    hud->_skillCancelButton = cancel;
    hud->_timeSlider = timeSlider;
    hud->_timeCheckButton = timeCheck;
    root->SetActive(true);
    return hud;
}

}  // namespace tg
