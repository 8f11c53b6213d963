/*
 * Builds and runs a card that offers one difficulty of one country. Create lays out the card, and
 * SetUI must then give it its country and difficulty, which fill the ribbons, the medal colour and
 * the reward lines. The player's record decides through StateOf whether the card is locked, open
 * or cleared. A press on the play button reads the record again and then explains the lock, asks
 * for a store review or starts the game.
 */
#include "world/DifficultySelectItemController.h"

#include <string>

#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/SceneFlow.h"
#include "app/SpriteChangeController.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/Text.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "model/GameText.h"
#include "ui/play/HudSprites.h"
#include "ui/play/PanelKit.h"
#include "world/RoundButton.h"

#include "TgVersion.h"

#ifndef TG_STORE_URL
// Applies only when the build does not define its own value.
#define TG_STORE_URL "https://example.org/terraglob"
#endif

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

constexpr Vec2 kCardSize{500, 720};
// Ribbon and medal colours: Normal, Expert, Master.
constexpr Color kTierColors[3] = {
    {0.36f, 0.66f, 0.42f, 1}, {0.25f, 0.52f, 0.80f, 1}, {0.86f, 0.62f, 0.18f, 1}};

// Gives the difficulty the player has reached in a country: lower ones count as cleared and higher
// ones as locked. At Expert, Normal is cleared, Expert can be played and Master is locked. With no
// record, or a country outside its table, the answer is None.
DifficultyState StateOf(Country country) {
    const auto i = static_cast<std::size_t>(country);
    if (!GameData::_playerStat || i >= GameData::_playerStat->_countryDifficulty.size())
        return DifficultyState::None;
    return GameData::_playerStat->_countryDifficulty[i];
}

std::string Replace(std::string text, std::string_view mark, const std::string& value) {
    return LocalizationManager::ReplaceAll(std::move(text), mark, value);
}

// The names the reward lines put in, from the current table.
std::string CountryNameOf(Country country) {
    // Without the localization manager the country still gets its built-in name, while the two
    // functions below fall back to an empty string.
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetCountryName(country) : std::string(CountryName(country));
}
std::string DifficultyNameOf(DifficultyState difficulty) {
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetDifficultyName(difficulty) : "";
}
// The landmark is named by its tier, from the same lookup that SetUI uses for the highest tier on
// the card.
std::string LandmarkNameOf(Country country, DifficultyState difficulty) {
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetBuildingName(country,
                                      Constants::GetCountryLandmarkTier(country, difficulty))
               : "";
}

std::string OpensCountry(Country next) {
    return Replace(PanelKit::Localized(TextKeys::Difficulty_Reward_Text02), "*",
                   CountryNameOf(next));
}
// The text holds two marks, "*" for the country and "@" for the difficulty. Each translation may
// place them where its word order needs them, but must keep both.
std::string OpensDifficulty(Country country, DifficultyState next) {
    return Replace(Replace(PanelKit::Localized(TextKeys::Difficulty_Reward_Text01), "*",
                           CountryNameOf(country)),
                   "@", DifficultyNameOf(next));
}
std::string BuildsLandmark(Country country, DifficultyState difficulty) {
    return Replace(PanelKit::Localized(TextKeys::Difficulty_Reward_Text03), "*",
                   LandmarkNameOf(country, difficulty));
}

// `tier` is an index from 0 to 2, one less than the value of the difficulty it stands for.
std::shared_ptr<Sprite> TierBadge(int tier, float diameter) {
    return HudSprites::CountBadge(diameter, kTierColors[tier]);
}

// A pill over the card's top edge: a locked or cleared mark.
GameObject* MakeRibbon(Transform* card, const std::string& name, std::string_view icon,
                       std::string_view key, const Color& color) {
    using namespace UiKit;
    Image* pill = MakePanel(card, name, {0, 285}, {300, 70}, color, 35);
    pill->SetRaycastTarget(false);
    if (Text* glyph = MaterialIcons::Create("Icon", icon, pill->transform(), 44, kWhite)) {
        // Anchored to the pill's left edge, which is why the label below is moved 22 units to the
        // right.
        Place(glyph->gameObject(), {0, 0.5f}, {0, 0.5f}, {44, 0}, {48, 48});
        glyph->SetRaycastTarget(false);
    }
    Text* label = MakeLabel(pill->transform(), "Text", "", {22, 0}, {220, 60}, 32, kWhite);
    label->SetRaycastTarget(false);
    Localize(label, key);
    return pill->gameObject();
}

}  // namespace

const char* DifficultySelectItemController::GameVersion() {
    return TG_VERSION;
}

const char* DifficultySelectItemController::StorePageUrl() {
    return TG_STORE_URL;
}

DifficultySelectItemController* DifficultySelectItemController::Create(Transform* parent,
                                                                       const std::string& name,
                                                                       const Vec2& pos) {
    using namespace UiKit;
    Image* card = MakePanel(parent, name, pos, kCardSize, kPaper, 40);
    Transform* c = card->transform();
    Image* ribbon = MakePanel(c, "DifficultyRibbon", {0, 0}, {96, 96}, kWhite, 48);
    Place(ribbon->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {96, 96});
    auto* ribbonLook = ribbon->gameObject()->AddComponent<SpriteChangeController>();
    // The order is Normal, Expert, Master, the same as in kTierColors. SetUI picks by this
    // position, here and for the medal.
    ribbonLook->_sprite = {TierBadge(0, 96), TierBadge(1, 96), TierBadge(2, 96)};
    MaterialIcons::Create("Icon", "flag", ribbon->transform(), 56, kWhite);
    Text* title = MakeLabel(c, "DifficultyText", "", {0, 110}, {440, 70}, 48, kInk);
    // The key is only a start value. SetUI finds this object by its name and replaces the key
    // through its localization binding, so the name must stay the same in both places.
    Localize(title, TextKeys::Difficulty_Beginner);
    Image* medal = MakePanel(c, "Medal", {0, 0}, {150, 150}, kWhite, 75);
    Place(medal->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {150, 150});
    auto* medalLook = medal->gameObject()->AddComponent<SpriteChangeController>();
    medalLook->_sprite = {TierBadge(0, 150), TierBadge(1, 150), TierBadge(2, 150)};
    MaterialIcons::Create("Icon", "emoji_events", medal->transform(), 90, kWhite);
    Text* maxTier = MakeLabel(c, "MaxTierText", "", {0, -115}, {440, 50}, 32, kCalm);
    Localize(maxTier, TextKeys::Difficulty_Max);
    std::array<Text*, 3> rewards{};
    for (int i = 0; i < 3; ++i) {
        Text* line = MakeLabel(c, "RewardText_" + std::to_string(i), "",
                               {0, -170 - 44 * static_cast<float>(i)}, {450, 42}, 26, kInk);
        // Country and landmark names vary in length with the language, so a long line may shrink
        // from 26 down to 16 to stay in its single row.
        line->SetResizeTextForBestFit(true);
        line->SetResizeTextSizes(16, 26);
        rewards[static_cast<std::size_t>(i)] = line;
    }
    Button* play = RoundButton::Make(c, "PlayButton", {0, -345}, 130);

    // Inactive while the component is added and filled, so Start finds the play button in place.
    card->gameObject()->SetActive(false);
    auto* item = card->gameObject()->AddComponent<DifficultySelectItemController>();
    // Neither ribbon is hidden here; SetUI decides which one shows.
    item->_lockedRibbon = MakeRibbon(c, "LockedRibbon", "lock", TextKeys::Main_Locked, kMuted);
    item->_clearedRibbon =
        MakeRibbon(c, "ClearedRibbon", "check_circle", TextKeys::Difficulty_Cleared, kCalm);
    item->_difficultyRibbonSprite = ribbonLook;
    item->_medalSprite = medalLook;
    item->_maxTierText = maxTier;
    item->_rewardText = rewards;
    item->_playButton = play;
    card->gameObject()->SetActive(true);
    return item;
}

void DifficultySelectItemController::Start() {
    if (_playButton) _playButton->AddListener([this] { PlayButtonEvent(); });
}

void DifficultySelectItemController::OnPointerClick(PointerEventData&) {
    // A tap on the card is only passed on, and does nothing while no handler is set. Starting a
    // game is left to the play button.
    if (_onTap) _onTap();
}

void DifficultySelectItemController::SetUI(Country country, DifficultyState difficulty) {
    _country = country;
    _difficulty = difficulty;
    const DifficultyState s = StateOf(country);
    // Locked and cleared exclude each other, so at most one ribbon shows. When the difficulty
    // equals the state, the card is open and shows neither.
    const bool locked = difficulty > s;
    if (_lockedRibbon) _lockedRibbon->SetActive(locked);
    if (_clearedRibbon) _clearedRibbon->SetActive(difficulty < s);
    RoundButton::SetLocked(_playButton, locked);
    // Turns the difficulty into the position of its sprite: Normal gives 0 and Master 2.
    const int look = static_cast<int>(difficulty) - 1;
    if (_difficultyRibbonSprite) _difficultyRibbonSprite->SetSprite(look, true);
    if (_medalSprite) _medalSprite->SetSprite(look, true);
    if (Transform* title = transform()->Find("DifficultyText"))
        if (auto* binding = title->gameObject()->GetComponent<TextLocalizationController>())
            binding->SetLocalizationString(
                GameText::_difficultyKey[static_cast<std::size_t>(difficulty)]);
    // The number goes through the binding together with its key, not into the finished text, so
    // the line stays tied to the localized string.
    if (_maxTierText)
        if (auto* binding = _maxTierText->gameObject()->GetComponent<TextLocalizationController>())
            binding->SetLocalizationStringWithReplace(
                TextKeys::Difficulty_Max, "*",
                std::to_string(Constants::GetCountryLandmarkTier(country, difficulty)));

    // Lines are added from the top and `count` is the next free row, so a line that does not apply
    // leaves no gap. Normal gives three lines, or two for China; Expert gives two and Master one.
    std::array<std::string, 3> lines;
    int count = 0;
    switch (difficulty) {
        case DifficultyState::Normal:
            // The country opened is the next one in the enum. China has none after it, so this
            // line is left out there.
            if (country != Country::China)
                lines[static_cast<std::size_t>(count++)] =
                    OpensCountry(static_cast<Country>(static_cast<int>(country) + 1));
            lines[static_cast<std::size_t>(count++)] =
                OpensDifficulty(country, DifficultyState::Expert);
            lines[static_cast<std::size_t>(count++)] = BuildsLandmark(country, difficulty);
            break;
        case DifficultyState::Expert:
            lines[static_cast<std::size_t>(count++)] =
                OpensDifficulty(country, DifficultyState::Master);
            lines[static_cast<std::size_t>(count++)] = BuildsLandmark(country, difficulty);
            break;
        case DifficultyState::Master:
            lines[static_cast<std::size_t>(count++)] = BuildsLandmark(country, difficulty);
            break;
        default:
            break;
    }
    for (int i = 0; i < 3; ++i)
        if (Text* line = _rewardText[static_cast<std::size_t>(i)]) {
            // Unused rows are hidden and also emptied, so a card that is filled again keeps
            // nothing from its last difficulty.
            line->gameObject()->SetActive(i < count);
            line->SetText(lines[static_cast<std::size_t>(i)]);
        }
}

void DifficultySelectItemController::PlayButtonEvent() {
    if (!GameData::_playerStat) return;
    // Read afresh at the press and not taken from SetUI, so progress made since the card was
    // filled counts.
    const DifficultyState s = StateOf(_country);
    if (s < _difficulty) {
        PopupUIController* popup = PopupUIController::_instance;
        if (!popup) return;
        const auto d = static_cast<std::size_t>(_difficulty);
        std::string text = PanelKit::Localized(TextKeys::Pop_Unlock_Text1);
        // The text names the step before this one and then this one: for a locked Expert card, "*"
        // becomes Normal and "@" Expert. A locked difficulty has a state below it, so d - 1 stays
        // in range.
        text = Replace(text, "*", PanelKit::Localized(GameText::_difficultyKey[d - 1]));
        text = Replace(text, "@", PanelKit::Localized(GameText::_difficultyKey[d]));
        popup->SetOnPopupUI(PanelKit::Localized(TextKeys::Pop_Unlock_Title), text,
                            PanelKit::Localized(TextKeys::Button_Ok), nullptr);
        return;
    }
    const PlayerStatistics& record = *GameData::_playerStat;
    // Looks at the selection stored in the record, not at this card. While that is still Egypt on
    // Normal, the game starts without a question.
    if (record._selectedCountry == Country::Egypt &&
        record._selectedDifficulty == DifficultyState::Normal) {
        StartGame();
        return;
    }
    // Asked once per version: the second press that gets here after an install or update.
    const std::string stored = GameData::GetReviewVersionString();
    // The stored string moves through three states. With "1.1" stored and version "1.2", the first
    // press stores the mark and starts the game, the second stores "1.2" and asks, and from the
    // third on the strings match and the game starts at once.
    const std::string version = GameVersion();
    if (stored == version) {
        StartGame();
    } else if (stored != kReviewMark) {
        GameData::SetReviewVersionString(kReviewMark);
        StartGame();
    } else {
        // Stored before the question is shown, so it counts as asked whatever the answer is, and
        // even when there is no popup to show it.
        GameData::SetReviewVersionString(version);
        PopupUIController* popup = PopupUIController::_instance;
        if (!popup) {
            StartGame();
            return;
        }
        // The answer may come after the card is gone, so the callback holds a Ref and tests it
        // before starting the game. Yes only opens the store page; the next press on play then
        // starts the game.
        Ref<DifficultySelectItemController> self = this;
        popup->SetOnPopupUI(
            PanelKit::Localized(TextKeys::Pop_Review_Title),
            PanelKit::Localized(TextKeys::Pop_Review_Text),
            PanelKit::Localized(TextKeys::Button_Yes), PanelKit::Localized(TextKeys::Button_No),
            [] { UrlOpener::Open(StorePageUrl()); },
            [self] {
                if (self) self->StartGame();
            });
    }
}

void DifficultySelectItemController::StartGame() {
    // Starts what SetUI last put on this card, which may differ from the selection in the player's
    // record.
    SceneFlow::StartGame(_country, _difficulty);
}

}  // namespace tg
