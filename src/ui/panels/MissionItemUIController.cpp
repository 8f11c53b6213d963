/*
 * Draws one mission slot as a card and turns the card's buttons into changes of the stored slot.
 * The slot kept by Missions is what counts: a press changes it there, then Redraw reads it back
 * and SetMissionItemInfo shows the parts that fit its state. Update touches only the countdown
 * text, working from the refresh time that the last draw left behind. Create builds the card and
 * wires its fields but draws no slot, so a draw has to follow before the card shows real values.
 */
#include "ui/panels/MissionItemUIController.h"

#include <array>
#include <cstdlib>

#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/MissionScreens.h"
#include "app/Missions.h"
#include "app/SpriteChangeController.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/Text.h"
#include "model/GameText.h"
#include "model/Utility.h"
#include "ui/panels/MissionSprites.h"

namespace tg {
namespace {

using MissionType = Enums::MissionType;
using ItemType = Enums::ItemType;

constexpr const char* kClickSound = "Sounds/SFX/UI_button";
constexpr const char* kGetItemSound = "Sounds/SFX/mission_getitem";

// By ItemType: the glyph on the reward's disc, and the disc's colour.
constexpr std::array<const char*, 4> kItemGlyph = {"undo", "gavel", "cleaning_services",
                                                   "auto_fix_high"};
// The position in both tables is the numeric value of ItemType. Create makes one disc per colour
// in this order, and SetReward uses the same number for disc and glyph, so a new item type needs
// an entry in each table and a wider bound in SetReward.
constexpr std::array<Color, 4> kItemColor = {
    Color{0.36f, 0.55f, 0.86f, 1}, Color{0.86f, 0.46f, 0.30f, 1}, Color{0.30f, 0.66f, 0.52f, 1},
    Color{0.62f, 0.42f, 0.82f, 1}};

// Gives an empty string when there is no LocalizationManager, so a mission text then comes out
// blank instead of failing.
std::string Localized(std::string_view key) {
    const LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetLocalizedString(key) : std::string();
}

// A null part is skipped, so a card wired without some of its parts can still be drawn.
void Show(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
// Switches the component's whole object, children included, and not just the component.
void Show(Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

// The button fields must be set before this runs: a null one is skipped here and gets no listener
// later. Create sees to that by filling the fields while the object is inactive.
void MissionItemUIController::Start() {
    if (_collectRewardButton)
        _collectRewardButton->AddListener([this] { CollectRewardButtonEvent(); });
    if (_refillButton) _refillButton->AddListener([this] { RefillButtonEvent(); });
    if (_removeMissionButton)
        _removeMissionButton->AddListener([this] { RemoveMissionButtonEvent(); });
}

// Runs in all three states, even while the countdown is hidden. The timer is set afresh after a
// write and the overrun is not carried over: with frames of 0.03 s it goes 0.07, 0.04, 0.01,
// -0.02, so the text is written every fourth frame, 0.12 s apart. The shown time does not drift,
// because it is worked out from the clock.
void MissionItemUIController::Update() {
    _uiRefreshTime -= Time::deltaTime();
    if (_uiRefreshTime >= 0) return;
    WriteRemainTime();
    _uiRefreshTime = kUiRefreshSeconds;
}

void MissionItemUIController::SetMissionItemInfo(MissionType missionType, int missionParam0,
                                                 int missionParam1, int progress, int maxProgress,
                                                 ItemType rewardItemType, int rewardCount,
                                                 const DateTime& refreshTime) {
    // Stored before the state is chosen, because Update writes the countdown from it whatever the
    // card shows.
    _refreshDate = refreshTime;
    // An empty slot is drawn empty whatever its numbers say: before the first refresh check
    // the stored numbers are the defaults, which would read as a mission already complete.
    const bool empty = missionType == MissionType::None;
    // Progress past the goal counts as complete too, such as 5 of 3. This branch and the two after
    // it each set the visibility of all six parts, since one card passes from state to state; a
    // part left out would keep the look of the state before.
    if (!empty && progress >= maxProgress) {
        if (_clearCheckImage) _clearCheckImage->SetSprite(0, true);
        Show(_missionObj, false);
        SetReward(rewardItemType, rewardCount);
        Show(_collectRewardButton, true);
        Show(_refillObj, false);
        Show(_remainTimeObj, false);
        Show(_removeMissionButton, false);
        return;
    }
    // The empty and the running state share the unticked box.
    if (_clearCheckImage) _clearCheckImage->SetSprite(1, true);
    if (empty) {
        Show(_missionObj, false);
        Show(_rewardObj, false);
        Show(_collectRewardButton, false);
        Show(_refillObj, true);
        Show(_remainTimeObj, true);
        // Written at once, so the old text is not seen until the next tick of Update.
        WriteRemainTime();
        Show(_removeMissionButton, false);
        return;
    }
    Show(_missionObj, true);
    const int kind = static_cast<int>(missionType);
    if (_missionNameText) _missionNameText->SetLocalizationString(TextKeys::MissionTitleKey(kind));
    if (_missionContentsText) {
        // The values are already put into this string, so it is set as plain text and not through
        // a key as the title is. That is why the font is set by hand below, and why a change of
        // language reaches this text only at the next draw.
        _missionContentsText->SetText(
            MissionContents(missionType, missionParam0, missionParam1, maxProgress));
        if (const LocalizationManager* loc = LocalizationManager::_instance)
            _missionContentsText->SetFont(loc->GetRegularFont());
    }
    if (_progressText)
        _progressText->SetText(std::to_string(progress) + "/" + std::to_string(maxProgress));
    // The casts keep the fraction: 3 of 4 fills 0.75, where whole-number division would give 0. A
    // goal of zero or less is not divided by.
    if (_progressGaugeImage)
        _progressGaugeImage->SetFillAmount(
            maxProgress > 0 ? static_cast<float>(progress) / static_cast<float>(maxProgress) : 0);
    SetReward(rewardItemType, rewardCount);
    Show(_collectRewardButton, false);
    Show(_refillObj, false);
    Show(_remainTimeObj, false);
    Show(_removeMissionButton, true);
}

void MissionItemUIController::Redraw() {
    const Missions::Slot s = Missions::Read(_itemIndex);
    SetMissionItemInfo(s.type, s.param0, s.param1, s.progress, s.maxProgress, s.rewardItemType,
                       s.rewardCount, s.refreshTime);
}

// Called straight from the refill press. The slot is filled before the redraw, which would
// otherwise read the empty slot again.
void MissionItemUIController::AdFinishCallback() {
    Missions::RefillMission(_itemIndex);
    Redraw();
}

// Works from the slot as stored now, not from what the card shows, so a second press on a slot
// already emptied pays nothing. The reward is collected before EmptySlot because CollectReward is
// given only the slot's index and needs the mission still in it. Badges and item counts are
// refreshed after both changes.
void MissionItemUIController::CollectRewardButtonEvent() {
    PlaySimpleSound(kGetItemSound);
    const Missions::Slot slot = Missions::Read(_itemIndex);
    if (slot.IsEmpty() || !slot.IsComplete()) return;  // the slot changed under the entry
    // A damaged stored reward pays nothing, but the slot still moves on.
    if (const std::optional<RewardItem> reward = Missions::CollectReward(_itemIndex);
        reward && MissionScreens::_showRewards)
        MissionScreens::_showRewards({*reward});
    Missions::EmptySlot(_itemIndex);
    MissionScreens::RefreshBadges();
    if (MissionScreens::_hudItemCounts) MissionScreens::_hudItemCounts();
    Redraw();
}

void MissionItemUIController::RefillButtonEvent() {
    PlaySimpleSound(kClickSound);
    AdFinishCallback();
}

// The mission goes at the press, with no question asked and no reward paid; the redraw then reads
// the slot as it was left.
void MissionItemUIController::RemoveMissionButtonEvent() {
    PlaySimpleSound(kGetItemSound);
    Missions::EmptySlot(_itemIndex);
    MissionScreens::RefreshBadges();
    Redraw();
}

std::string MissionItemUIController::RemainTimeText(const DateTime& refreshTime,
                                                    const DateTime& now) {
    // The parts of the span each keep its sign, as a clock counting past zero shows them.
    const std::int64_t span = refreshTime.seconds - now.seconds;
    // Division and remainder cut toward zero, so the parts share the span's sign: 3725 s gives 1,
    // 2 and 5, shown as 01:02:05, and -65 s gives 0, -1 and -5. Whole days drop out through the %
    // 24, so the text is exact for spans under 24 hours.
    const auto hours = static_cast<int>(span / 3600 % 24);
    const auto minutes = static_cast<int>(span / 60 % 60);
    const auto seconds = static_cast<int>(span % 60);
    return Utility::GetLeadingZerosNumber(hours) + ":" + Utility::GetLeadingZerosNumber(minutes) +
           ":" + Utility::GetLeadingZerosNumber(seconds);
}

std::string MissionItemUIController::MissionContents(MissionType missionType, int missionParam0,
                                                     int missionParam1, int maxProgress) {
    std::string text = Localized(TextKeys::MissionContentKey(static_cast<int>(missionType)));
    // Looked up for every type, although only the three country missions use it. For ConstructTier
    // the first parameter is a tier, and the name found here is ignored.
    const std::string country = Localized(TextKeys::CountryKey(missionParam0));
    // Each call works on the text the one before it left, so a country name holding "@" or "#"
    // would be changed by the later calls. The names put in must be free of the marks.
    auto replace = [&text](std::string_view mark, const std::string& value) {
        text = LocalizationManager::ReplaceAll(std::move(text), mark, value);
    };
    // The marks change meaning with the type: "*" is the country in the country missions but the
    // goal count for ConstructTier and Adballoon. A translation must use the marks of its own
    // mission type.
    switch (missionType) {
        case MissionType::TierInCountry:
            replace("*", country);
            replace("@", std::to_string(missionParam1));
            replace("#", Localized(GameText::GetBuildingKey(static_cast<Country>(missionParam0),
                                                            missionParam1)));
            break;
        case MissionType::PlayInCountry: {
            replace("*", country);
            // The parameter comes from the stored slot, so it is checked before it is used as an
            // index; -1, for instance, puts in an empty string.
            const bool known = missionParam1 >= 0 &&
                               missionParam1 < static_cast<int>(GameText::_difficultyKey.size());
            replace(
                "@",
                known ? Localized(GameText::_difficultyKey[static_cast<std::size_t>(missionParam1)])
                      : std::string());
            break;
        }
        case MissionType::PlayOneTime:
            replace("*", country);
            break;
        case MissionType::ConstructTier:
            // With a first parameter of 5 and a goal of 3, "@" becomes 5 and "*" becomes 3.
            replace("@", std::to_string(missionParam0));
            replace("*", std::to_string(maxProgress));
            break;
        case MissionType::Adballoon:
            replace("*", std::to_string(maxProgress));
            break;
        case MissionType::Share:
        case MissionType::None:
            break;
    }
    return text;
}

// Serves the complete and the running state, so the player sees the reward before earning it.
void MissionItemUIController::SetReward(ItemType rewardItemType, int rewardCount) {
    Show(_rewardObj, true);
    const auto kind = static_cast<int>(rewardItemType);
    if (_rewardIconImage) {
        _rewardIconImage->SetSprite(kind, true);
        // The glyph is found by the name "Icon" that Create gives it; renaming it there would
        // leave the first item's glyph on each reward. The bound of 4 is the length of kItemGlyph.
        if (Transform* icon = _rewardIconImage->transform()->Find("Icon");
            icon && kind >= 0 && kind < 4)
            MaterialIcons::Apply(icon->gameObject()->GetComponent<Text>(),
                                 kItemGlyph[static_cast<std::size_t>(kind)]);
    }
    if (_rewardCountText) _rewardCountText->SetText("x " + std::to_string(rewardCount));
}

void MissionItemUIController::WriteRemainTime() {
    if (_remainTimeText) _remainTimeText->SetText(RemainTimeText(_refreshDate, Clock::Now()));
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using namespace UiKit;

constexpr Vec2 kEntrySize{520, 220};
constexpr float kCheckSize = 44;
constexpr float kRewardDisc = 84;
constexpr float kGaugeWidth = 300;

}  // namespace

// Builds the parts of all three states side by side under one card. They stay switched on until
// the first draw hides those that do not fit the slot.
MissionItemUIController* MissionItemUIController::Create(Transform* parent, int itemIndex,
                                                         const Vec2& pos) {
    Image* card =
        MakePanel(parent, "MissionItem" + std::to_string(itemIndex), pos, kEntrySize, kWhite, 28);
    Transform* t = card->transform();

    GameObject* check = GameObject::CreateUI("ClearCheckImage", t);
    Place(check, {0, 1}, {0, 1}, {44, -44}, {kCheckSize, kCheckSize});
    check->AddComponent<Image>()->SetRaycastTarget(false);
    auto* checkLook = check->AddComponent<SpriteChangeController>();
    // The order is fixed by SetMissionItemInfo, which asks for 0 when complete and 1 otherwise.
    checkLook->_sprite = {MissionSprites::CheckBox(kCheckSize, kCalm, true),
                          MissionSprites::CheckBox(kCheckSize, kMuted, false)};

    // Title, text, gauge and progress, left of the reward.
    GameObject* mission = MakeGroup(t, "MissionObj", {-56, 0}, {380, 200});
    Text* title = MakeLabel(mission->transform(), "MissionNameText", "", {26, 70}, {300, 44}, 30,
                            kInk, TextAnchor::MiddleLeft);
    title->SetFontStyle(FontStyle::Bold);
    // Only a starting key; a draw of a running mission replaces it with that mission's title.
    TextLocalizationController* titleBinding = Localize(title, TextKeys::Mission_Title00);
    Text* contents = MakeLabel(mission->transform(), "MissionContentsText", "", {0, 8}, {360, 70},
                               24, kInk, TextAnchor::MiddleLeft);
    Image* gaugeBack =
        MakePanel(mission->transform(), "ProgressBg", {-30, -62}, {kGaugeWidth, 22}, kShade, 11);
    gaugeBack->SetRaycastTarget(false);
    // As large as the track behind it, so the fill amount alone decides how much of the track is
    // covered.
    Image* gauge = MakePanel(gaugeBack->transform(), "ProgressGaugeImage", {0, 0},
                             {kGaugeWidth, 22}, kCalm, 11);
    gauge->SetRaycastTarget(false);
    gauge->SetType(Image::Type::Filled);
    gauge->SetFillMethod(Image::FillMethod::Horizontal);
    gauge->SetFillOrigin(0);
    Text* progress =
        MakeLabel(mission->transform(), "ProgressText", "0/1", {150, -62}, {80, 36}, 24, kInk);

    // The reward at the right.
    GameObject* reward = MakeGroup(t, "RewardObj", {190, -6}, {120, 150});
    GameObject* icon = GameObject::CreateUI("RewardIconImage", reward->transform());
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 16}, {kRewardDisc, kRewardDisc});
    icon->AddComponent<Image>()->SetRaycastTarget(false);
    auto* iconLook = icon->AddComponent<SpriteChangeController>();
    for (const Color& color : kItemColor)
        iconLook->_sprite.push_back(MissionSprites::Disc(kRewardDisc, color));
    // The first glyph is a stand-by until SetReward picks the right one. Without a glyph the disc
    // stays plain, and SetReward copes with finding no "Icon".
    if (Text* glyph = MaterialIcons::Create("Icon", kItemGlyph[0], icon->transform(), 50, kWhite)) {
        glyph->SetRaycastTarget(false);
        Stretch(glyph->gameObject());
    }
    Text* count =
        MakeLabel(reward->transform(), "RewardCountText", "x 1", {0, -48}, {120, 36}, 26, kInk);
    count->SetFontStyle(FontStyle::Bold);

    // Shares its area with the mission text and the empty state's parts. The overlap does no harm
    // because a draw shows just one of the three sets.
    Button* collect = MakeButton(t, "CollectRewardButton", "", {-70, -10}, {300, 96});
    Localize(ButtonLabel(collect), TextKeys::Button_Claim);

    // The empty state: what the wait is for, the countdown, and the refill.
    GameObject* remain = MakeGroup(t, "RemainTimeObj", {-70, 40}, {340, 100});
    Text* next = MakeLabel(remain->transform(), "NextText", "", {0, 22}, {340, 40}, 24, kMuted);
    Localize(next, TextKeys::Mission_Next);
    Text* remainTime =
        MakeLabel(remain->transform(), "RemainTimeText", "12:00:00", {0, -22}, {340, 48}, 36, kInk);
    remainTime->SetFontStyle(FontStyle::Bold);
    GameObject* refill = MakeGroup(t, "RefillObj", {-70, -58}, {300, 80});
    Button* refillButton =
        MakeButton(refill->transform(), "RefillButton", "", {0, 0}, {300, 76}, kCalm);
    Localize(ButtonLabel(refillButton), TextKeys::Button_Refill);

    Button* remove = MakeIconButton(t, "RemoveMissionButton", "close", {0, 0}, 44, kPaper, kMuted);
    // Placed a second time to hang from the card's top right corner instead of its centre.
    Place(remove->gameObject(), {1, 1}, {1, 1}, {-30, -30}, {44, 44});

    GameObject* root = card->gameObject();
    root->SetActive(false);  // wakes once its parts are set
    auto* entry = root->AddComponent<MissionItemUIController>();
    entry->_itemIndex = itemIndex;
    entry->_clearCheckImage = checkLook;
    entry->_missionObj = mission;
    entry->_missionNameText = titleBinding;
    entry->_missionContentsText = contents;
    entry->_progressGaugeImage = gauge;
    entry->_progressText = progress;
    entry->_rewardObj = reward;
    entry->_rewardIconImage = iconLook;
    entry->_rewardCountText = count;
    entry->_collectRewardButton = collect;
    entry->_refillObj = refill;
    entry->_refillButton = refillButton;
    entry->_remainTimeObj = remain;
    entry->_remainTimeText = remainTime;
    entry->_removeMissionButton = remove;
    root->SetActive(true);
    return entry;
}

}  // namespace tg
