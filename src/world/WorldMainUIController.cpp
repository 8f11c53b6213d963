/*
 * Runs the map's main screen: bars and arrows that slide in and out, a carousel of three
 * countries, and the gift and mission badges. Buttons, keys and swipes change
 * _selectedCountryIndex, SetCountryButtonState redraws the screen from it, and the world manager
 * is told which country to focus. SetOnOffUI shows or hides the screen and reads the index back
 * from the player record. Choosing an open country hides this screen and opens the difficulty
 * cards, whose closing brings it back. Keys obey IsUsable, while the gift timer in Update runs
 * regardless.
 */
#include "world/WorldMainUIController.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/SpriteChangeController.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "ui/panels/GiftUIController.h"
#include "ui/panels/MissionUIController.h"
#include "ui/panels/SettingUIController.h"
#include "ui/play/HudSprites.h"
#include "ui/play/PanelKit.h"
#include "world/DifficultySelectUIController.h"
#include "world/RoundButton.h"
#include "world/SwipeArea.h"
#include "world/WorldManager.h"

namespace tg {
namespace {

constexpr const char* kMoveSound = "Sounds/SFX/Bld_move";
constexpr const char* kUnlockSound = "Sounds/SFX/UI_unlockcountry";
// Names the clip in UnlockClip and again as the button's default clip in Create; the two have to
// match for Play to find it.
constexpr const char* kUnlockClip = "CountryButtonUnlock";
// SetMissionNotiUIState asks for slots 0 to 2.
constexpr int kMissionSlots = 3;
constexpr float kCountryButtonSize = 190;
// Where the bars wait while the selection is hidden: just outside the canvas.
const Vec2 kTopHidden{0, 420};
// The bottom bar is 400 high and hangs from its lower edge, so -460 leaves its top 60 units below
// the canvas. The top bar, also 400 high, clears the upper edge by 20.
const Vec2 kBottomHidden{0, -460};

// A missing record or an index outside the table reads as None, which the rest of the file treats
// as a locked country.
Enums::DifficultyState StateOf(int index) {
    if (!GameData::_playerStat || index < 0 ||
        index >= static_cast<int>(GameData::_playerStat->_countryDifficulty.size()))
        return Enums::DifficultyState::None;
    return GameData::_playerStat->_countryDifficulty[static_cast<std::size_t>(index)];
}

// Gives the localization key of a country's name, such as "Country_1" for index 1. The index is
// not checked here.
std::string CountryKey(int index) {
    return "Country_" + std::to_string(index);
}

// A small badge in the corner of a round button: a child "Notice" with "Set/Text_Count".
GameObject* MakeNotice(Button* button, SpriteChangeController** sprites, Text** count) {
    using namespace UiKit;
    // The object names are part of the contract: SetGiftNotiUIState finds the badge as "Notice"
    // and its number as "Set/Text_Count", so renaming either stops the gift count from updating.
    GameObject* notice = GameObject::CreateUI("Notice", button->transform());
    Place(notice, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {46, 46});
    auto* image = notice->AddComponent<Image>();
    // The badge overlaps its button, so it must not catch the pointer; a click on it belongs to
    // the button underneath.
    image->SetRaycastTarget(false);
    auto* look = notice->AddComponent<SpriteChangeController>();
    // The order matters: SetMissionNotiUIState picks sprite 0 for a plain count and sprite 1 when
    // a mission is complete.
    look->_sprite = {HudSprites::CountBadge(46, kAccent), HudSprites::DoneBadge(52, kCalm)};
    look->SetSprite(0, true);
    GameObject* set = MakeGroup(notice->transform(), "Set", {0, 0}, {46, 46});
    Text* text = MakeLabel(set->transform(), "Text_Count", "", {0, 0}, {46, 46}, 24, kWhite);
    // Both outputs are optional; the gift button passes null for the sprites because its badge
    // keeps one look.
    if (sprites) *sprites = look;
    if (count) *count = text;
    return notice;
}

// The country button's unlock: a shake that grows into a pop.
std::shared_ptr<AnimationClip> UnlockClip() {
    // The angle flips between -8 and 8 degrees every 0.1 s up to 1.2 s and is level again at 1.4
    // s. Only then does the scale leave 1, reaching 1.25 at 1.7 s and returning at 2.0 s.
    // CountrySelectButtonUnlockAction waits those same 2 seconds, so a change of length has to be
    // made in both places.
    auto clip = std::make_shared<AnimationClip>(kUnlockClip, WrapMode::Once);
    AnimationCurve wiggle;
    for (int i = 0; i <= 12; ++i) wiggle.AddKey(0.1f * static_cast<float>(i), i % 2 ? 8.f : -8.f);
    wiggle.AddKey(1.4f, 0);
    AnimationCurve scale;
    scale.AddKey(0, 1);
    scale.AddKey(1.4f, 1);
    scale.AddKey(1.7f, 1.25f);
    scale.AddKey(2.0f, 1);
    clip->SetCurve("", "localEulerAngles.z", wiggle);
    clip->SetCurve("", "localScale.x", scale);
    clip->SetCurve("", "localScale.y", scale);
    return clip;
}

}  // namespace

// Builds the whole screen in code, then wakes the component once its fields are set. Sibling order
// counts: the swipe area comes first so that the buttons made after it lie in front and keep their
// clicks.
WorldMainUIController* WorldMainUIController::Create(Transform* canvas) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("WorldMainUI", canvas);
    Stretch(root);
    // Behind every button: the swipe area over the whole screen.
    SwipeArea* swipe = SwipeArea::Create(root->transform(), {0, 0}, {4000, 1334});

    GameObject* top = GameObject::CreateUI("TopUIAnchor", root->transform());
    // The bar spans the canvas width and starts at its hidden place, which Awake later records as
    // the position to slide back to.
    Place(top, {0, 1}, {1, 1}, kTopHidden, {0, 400}, {0.5f, 1});
    Button* settings = MakeIconButton(top->transform(), "SettingButton", "settings", {0, 0}, 88);
    Place(settings->gameObject(), {1, 1}, {1, 1}, {-70, -70}, {88, 88});
    GameObject* nameGroup = MakeGroup(top->transform(), "CountryName", {0, -200}, {520, 120});
    Place(nameGroup, {0.5f, 1}, {0.5f, 1}, {0, -200}, {520, 120});
    auto* nameFade = nameGroup->AddComponent<CanvasGroup>();
    Image* namePill = MakePanel(nameGroup->transform(), "Plate", {0, 0}, {480, 116}, kPaper, 58);
    Text* name = MakeLabel(namePill->transform(), "Text", "", {0, 4}, {440, 100}, 62, kInk);
    // A starting key only; SetCountryButtonState replaces it with the selected country's.
    Localize(name, TextKeys::Country_0);
    Text* progress = MakeLabel(top->transform(), "ProgressText", "", {0, 0}, {520, 50}, 32, kWhite);
    Place(progress->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -292}, {520, 50});
    Localize(progress, TextKeys::Difficulty_Found);
    std::array<Image*, 3> dots{};
    for (int i = 0; i < 3; ++i) {
        Image* dot =
            MakePanel(top->transform(), "Dot_" + std::to_string(i), {0, 0}, {22, 22}, kWhite, 11);
        // The offsets come out as -44, 0 and 44, which centres the row under the progress text.
        Place(dot->gameObject(), {0.5f, 1}, {0.5f, 1}, {static_cast<float>(i - 1) * 44, -344},
              {22, 22});
        dots[static_cast<std::size_t>(i)] = dot;
    }

    Button* left =
        MakeIconButton(root->transform(), "LeftButton", "chevron_left", {0, 0}, 96, kPaper, kInk);
    // The arrows hang on the root and not on a bar, so SetOnOffUI has to slide them with tweens of
    // their own.
    Place(left->gameObject(), {0, 0.5f}, {0, 0.5f}, kLeftHidden, {96, 96});
    Button* right =
        MakeIconButton(root->transform(), "RightButton", "chevron_right", {0, 0}, 96, kPaper, kInk);
    Place(right->gameObject(), {1, 0.5f}, {1, 0.5f}, kRightHidden, {96, 96});

    GameObject* bottom = GameObject::CreateUI("BottomUIAnchor", root->transform());
    Place(bottom, {0, 0}, {1, 0}, kBottomHidden, {0, 400}, {0.5f, 0});
    Button* country =
        RoundButton::Make(bottom->transform(), "CountrySelectButton", {0, 0}, kCountryButtonSize);
    country->SetPrimary(true);
    Place(country->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 200},
          {kCountryButtonSize, kCountryButtonSize});
    // RoundButton::Make has already put the sprite switch on the button; it is fetched here, not
    // added a second time.
    auto* look = country->gameObject()->GetComponent<SpriteChangeController>();
    auto* unlock = country->gameObject()->AddComponent<Animation>();
    unlock->AddClip(UnlockClip());
    unlock->SetDefaultClip(kUnlockClip);
    Button* gift =
        MakeIconButton(bottom->transform(), "AdGiftButton", "card_giftcard", {0, 0}, 104);
    Place(gift->gameObject(), {0.5f, 0}, {0.5f, 0}, {-240, 170}, {104, 104});
    Text* giftCount = nullptr;
    MakeNotice(gift, nullptr, &giftCount);
    Button* mission =
        MakeIconButton(bottom->transform(), "MissionButton", "assignment", {0, 0}, 104);
    Place(mission->gameObject(), {0.5f, 0}, {0.5f, 0}, {240, 170}, {104, 104});
    SpriteChangeController* missionLook = nullptr;
    Text* missionCount = nullptr;
    MakeNotice(mission, &missionLook, &missionCount);
    Image* hint = MakePanel(bottom->transform(), "SwipeImage", {0, 0}, {120, 56}, kShade, 28);
    Place(hint->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 350}, {120, 56});
    // The hint is only a picture, so a swipe or tap on it should reach what lies behind.
    hint->SetRaycastTarget(false);
    if (Text* glyph = MaterialIcons::Create("Icon", "swipe", hint->transform(), 44, kWhite))
        glyph->SetRaycastTarget(false);

    root->SetActive(false);  // wakes once its parts are set
    auto* ui = root->AddComponent<WorldMainUIController>();
    ui->_topUIAnchor = static_cast<RectTransform*>(top->transform());
    ui->_settingButton = settings;
    ui->_bottomUIAnchor = static_cast<RectTransform*>(bottom->transform());
    ui->_countrySelectButton = country;
    ui->_buttonUnlockAni = unlock;
    ui->_buttonSpriteChangeCtrl = look;
    ui->_countryNameText = name;
    ui->_countryNameUIGroup = nameFade;
    ui->_countryIndexDotImage = dots;
    ui->_adGiftButton = gift;
    ui->_missionButton = mission;
    ui->_notiImage = missionLook;
    ui->_notiCountText = missionCount;
    ui->_leftButton = left;
    ui->_rightButton = right;
    ui->_swipeImage = hint;
    ui->_progressText = progress;
    ui->_topUIOriginPos = Vec3(kTopHidden, 0);
    ui->_bottomUIOriginPos = Vec3(kBottomHidden, 0);
    // Stays hidden until SetOnOffUI(true) shows it with the rest of the screen.
    hint->gameObject()->SetActive(false);
    swipe->_onBeginDrag = [ui] { ui->OnBeginDrag(); };
    swipe->_onDrag = [ui] { ui->OnDrag(); };
    swipe->_onEndDrag = [ui] { ui->OnDragEnd(); };
    root->SetActive(true);
    return ui;
}

void WorldMainUIController::Awake() {
    _instance = this;
    // The hidden places are read from where the bars stand now, so both must still be off screen
    // when this runs. If a bar were already at (0, 0), switching the screen off would leave it in
    // view.
    if (_topUIAnchor) _topUIOriginPos = Vec3(_topUIAnchor->anchoredPosition(), 0);
    if (_bottomUIAnchor) _bottomUIOriginPos = Vec3(_bottomUIAnchor->anchoredPosition(), 0);
    // The name starts fully transparent because CountryNameUIAction is what fades it in.
    if (_countryNameUIGroup) _countryNameUIGroup->SetAlphaValue(0);
    TakeScreenWidthRatio();
    // Left and right turn the carousel while the map is the top screen.
    FocusNavigation::ClaimArrows(this, [this] {
        // Uses the same test as the key handling in Update, so the arrows are claimed just while
        // they would turn the carousel.
        return isActiveAndEnabled() && IsUsable() ? FocusNavigation::kHorizontal
                                                  : FocusNavigation::kNoArrows;
    });
}

// Gives canvas units per screen pixel, so swipe thresholds mean the same on any screen: 750 units
// over 1500 pixels gives 0.5. The 750 stands in when the parent has no RectTransform, and max
// prevents a division by zero.
void WorldMainUIController::TakeScreenWidthRatio() {
    auto* rect = dynamic_cast<RectTransform*>(transform()->parent());
    const float canvasWidth = rect ? rect->rect().width : 750.0f;
    _screenWidthRatio = canvasWidth / static_cast<float>(std::max(1, Screen::width()));
}

void WorldMainUIController::OnDestroy() {
    FocusNavigation::ReleaseArrows(this);
    // A newer screen may already have taken the pointer in its own Awake; in that case it is left
    // alone.
    if (_instance == this) _instance = nullptr;
}

void WorldMainUIController::Start() {
    if (_settingButton)
        _settingButton->AddListener([] {
            PlaySimpleSound(PanelKit::kClickSound);
            if (SettingUIController* settings = SettingUIController::_instance) settings->SetOnUI();
        });
    if (_countrySelectButton)
        _countrySelectButton->AddListener([this] { CountrySelectButtonEvent(); });
    if (_adGiftButton)
        _adGiftButton->AddListener([this] {
            // The gift state is brought up to date before the panel opens, so a window that has
            // just ended does not show its old count. Resetting the timer then puts the next
            // routine check a full interval away.
            RefreshAdTime();
            _giftRefreshTime = kGiftCheckInterval;
            if (GiftUIController* gifts = GiftUIController::_instance) gifts->SetOnUI();
        });
    if (_missionButton)
        _missionButton->AddListener([] {
            if (MissionUIController* list = MissionUIController::_instance) list->SetOnUI();
            Debug::Log("Mission UI Open");
        });
    if (_leftButton)
        _leftButton->AddListener([this] {
            PlaySimpleSound(kMoveSound);
            MoveLeftCountry();
        });
    if (_rightButton)
        _rightButton->AddListener([this] {
            PlaySimpleSound(kMoveSound);
            MoveRightCountry();
        });
    SetGiftNotiUIState();
    SetMissionNotiUIState();
    // The country's name and count are filled from the start, not first when the screen slides
    // in: its edge shows under the first start's login screen.
    if (GameData::_playerStat)
        _selectedCountryIndex = static_cast<int>(GameData::_playerStat->_selectedCountry);
    // Redraws after the index has been read, so the name, count, dots and lock agree with the
    // record even while the bars are off screen.
    SetCountryButtonState(_selectedCountryIndex);
}

// Says whether the map may react to keys. It is false while the screen is switched off, a popup is
// open or another screen lies over it, and also during the unlock action, which makes the country
// button non-interactable. With no country button that last test passes.
bool WorldMainUIController::IsUsable() const {
    if (!_isOn) return false;
    if (PopupUIController* popup = PopupUIController::_instance;
        popup && popup->gameObject()->activeInHierarchy())
        return false;
    if (AndroidBackButtonManager::IsScreenOverMain()) return false;
    return !_countrySelectButton || _countrySelectButton->interactable();
}

void WorldMainUIController::Update() {
    // The countdown stands before the IsUsable check on purpose of order: gifts must go on
    // refreshing while a panel or popup covers the map.
    _giftRefreshTime -= Time::deltaTime();
    if (_giftRefreshTime < 0) {
        _giftRefreshTime = kGiftCheckInterval;
        RefreshAdTime();
    }
    // The keyboard moves the carousel as the arrows and the button do.
    if (!IsUsable()) return;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        PlaySimpleSound(kMoveSound);
        MoveLeftCountry();
    } else if (Input::GetKeyDown(KeyCode::RightArrow)) {
        PlaySimpleSound(kMoveSound);
        MoveRightCountry();
    } else if (Input::GetKeyDown(KeyCode::Return)) {
        // Enter does what a click on the button does, including the explanation for a locked
        // country.
        CountrySelectButtonEvent();
    }
}

// The round button stays clickable when locked, so both cases arrive here: an open country leads
// to its cards, a locked one to a popup saying what unlocks it.
void WorldMainUIController::CountrySelectButtonEvent() {
    if (StateOf(_selectedCountryIndex) != Enums::DifficultyState::None) {
        // This call reads _selectedCountryIndex back from the player record, so the cards below
        // open for the country stored there.
        SetOnOffUI(false);
        if (DifficultySelectUIController* cards = DifficultySelectUIController::_instance)
            cards->SetOnUI(static_cast<Country>(_selectedCountryIndex));
        return;
    }
    PopupUIController* popup = PopupUIController::_instance;
    if (!popup) return;
    std::string text = PanelKit::Localized(TextKeys::Pop_Unlock_Text2);
    // Three marks are filled in: * with the country before this one, @ with the beginner
    // difficulty and # with this country. For index 2 the names come from "Country_1" and
    // "Country_2".
    text = LocalizationManager::ReplaceAll(
        text, "*", PanelKit::Localized(CountryKey(_selectedCountryIndex - 1)));
    text = LocalizationManager::ReplaceAll(text, "@",
                                           PanelKit::Localized(TextKeys::Difficulty_Beginner));
    text = LocalizationManager::ReplaceAll(text, "#",
                                           PanelKit::Localized(CountryKey(_selectedCountryIndex)));
    popup->SetOnPopupUI(PanelKit::Localized(TextKeys::Pop_Unlock_Title), text,
                        PanelKit::Localized(TextKeys::Button_Ok), nullptr);
}

// Slides the parts to their shown or hidden places. _isOn changes at once, so IsUsable turns keys
// on or off before the half-second slide has finished.
void WorldMainUIController::SetOnOffUI(bool isOn) {
    _isOn = isOn;
    if (GameData::_playerStat)
        _selectedCountryIndex = static_cast<int>(GameData::_playerStat->_selectedCountry);
    // Runs for hiding as well as showing, so the name fades along with the bars.
    SetOnOffCountryName(isOn);
    SetCountryButtonState(_selectedCountryIndex);
    // Shown is (0, 0) for both bars because they are anchored to their screen edges; hidden is the
    // position recorded in Awake. OutBack runs a little past the target before settling.
    if (_topUIAnchor)
        Tween::AnchorPos(_topUIAnchor, isOn ? Vec2(0, 0) : Vec2(_topUIOriginPos), 0.5f,
                         Ease::OutBack);
    if (_bottomUIAnchor)
        Tween::AnchorPos(_bottomUIAnchor, isOn ? Vec2(0, 0) : Vec2(_bottomUIOriginPos), 0.5f,
                         Ease::OutBack);
    if (_leftButton)
        Tween::AnchorPos(static_cast<RectTransform*>(_leftButton->transform()),
                         isOn ? kLeftShown : kLeftHidden, 0.5f, Ease::OutQuad);
    if (_rightButton)
        Tween::AnchorPos(static_cast<RectTransform*>(_rightButton->transform()),
                         isOn ? kRightShown : kRightHidden, 0.5f, Ease::OutQuad);
    if (_swipeImage) _swipeImage->gameObject()->SetActive(isOn);
}

void WorldMainUIController::SetOnOffCountryName(bool isOn) {
    // A fade still running is stopped first; otherwise a quick off and on would leave two
    // sequences writing opposite alphas in the same frames.
    StopSequence("CountryNameUIAction");
    StartSequence("CountryNameUIAction", CountryNameUIAction(isOn));
}

// Fades the name by elapsed time, one step a frame. The factor 2 reaches the end value at 0.5 s:
// at t = 0.25 either direction stands at 0.5. The start is 0 or 1 by direction, whatever the alpha
// was before.
Sequence WorldMainUIController::CountryNameUIAction(bool isOn) {
    float t = 0;
    while (t < kNameFadeSeconds) {
        if (_countryNameUIGroup) _countryNameUIGroup->SetAlphaValue(isOn ? 2 * t : 1 - 2 * t);
        t += Time::deltaTime();
        co_await NextFrame();
    }
    // The loop ends on whichever frame passes the limit, so the exact end value is set here.
    if (_countryNameUIGroup) _countryNameUIGroup->SetAlphaValue(isOn ? 1.0f : 0.0f);
}

// Redraws everything that depends on the country, using `index` and the record. It changes neither
// _selectedCountryIndex nor the camera, so callers set those themselves.
void WorldMainUIController::SetCountryButtonState(int index) {
    if (_countryNameText)
        if (auto* binding =
                _countryNameText->gameObject()->GetComponent<TextLocalizationController>())
            binding->SetLocalizationString(CountryKey(index));
    // The count is the state less one, never below zero: a state of 3 shows 2, and 0 shows 0.
    if (_progressText)
        if (auto* binding = _progressText->gameObject()->GetComponent<TextLocalizationController>())
            binding->SetLocalizationStringWithReplace(
                TextKeys::Difficulty_Found, "*",
                std::to_string(std::max(0, static_cast<int>(StateOf(index)) - 1)));
    for (int i = 0; i < 3; ++i)
        if (Image* dot = _countryIndexDotImage[static_cast<std::size_t>(i)])
            dot->SetColor(i == index ? _dotEnabledColor : _dotDisabledColor);
    RoundButton::SetLocked(_countrySelectButton, StateOf(index) == Enums::DifficultyState::None);
    // An arrow that leads nowhere is not offered.
    if (_leftButton) _leftButton->gameObject()->SetActive(index > 0);
    // Index 2 is the last country, so the right arrow goes away there as the left one does at 0.
    if (_rightButton) _rightButton->gameObject()->SetActive(index < 2);
}

// At the last country the index stays, yet the redraw and the focus call still run, which settles
// the view on it again.
void WorldMainUIController::MoveRightCountry() {
    if (_selectedCountryIndex != 2) ++_selectedCountryIndex;
    SetCountryButtonState(_selectedCountryIndex);
    if (WorldManager* world = WorldManager::_instance)
        world->SetFocusingCountry(static_cast<Country>(_selectedCountryIndex));
}

// Mirrors MoveRightCountry, stopping at 0. Neither plays a sound; the buttons and keys do that
// before calling.
void WorldMainUIController::MoveLeftCountry() {
    if (_selectedCountryIndex >= 1) --_selectedCountryIndex;
    SetCountryButtonState(_selectedCountryIndex);
    if (WorldManager* world = WorldManager::_instance)
        world->SetFocusingCountry(static_cast<Country>(_selectedCountryIndex));
}

float WorldMainUIController::PointerX() const {
    return Input::mousePosition().x * _screenWidthRatio;
}

void WorldMainUIController::OnBeginDrag() {
    TakeScreenWidthRatio();  // the window may have changed shape since the last drag
    // Sets the point the first OnDrag measures from, so the world does not jump by the gap since
    // the last drag.
    _oldPosX = PointerX();
}

void WorldMainUIController::OnDrag() {
    const float x = PointerX();
    // Positive when the pointer moves left, which pushes the target to the right: from 400 to 370
    // gives 30. The value is kept for OnDragEnd, which looks at the last step alone.
    _deltaX = _oldPosX - x;
    WorldManager* world = WorldManager::_instance;
    if (world) world->AddTargetPosX(_deltaX * kDragToWorld);
    _oldPosX = x;
    // The selection follows the drag live, so the name, dots and lock change before the finger
    // lifts.
    if (world) _selectedCountryIndex = world->GetNearestCountry();
    SetCountryButtonState(_selectedCountryIndex);
}

// A last step beyond the threshold moves one country on; a slower one settles on the nearest,
// without a sound. OnDrag has already moved the index, so the step counts from the country nearest
// at release: a drag from 0 that has reached 1 and ends in a fast leftward flick selects 2.
void WorldMainUIController::OnDragEnd() {
    WorldManager* world = WorldManager::_instance;
    int index = _selectedCountryIndex;
    if (_deltaX < -kSwipeThreshold) {
        index = std::max(0, _selectedCountryIndex - 1);
    } else if (_deltaX > kSwipeThreshold) {
        index = std::min(2, _selectedCountryIndex + 1);
    } else {
        if (world) world->SetFocusingCountry(static_cast<Country>(world->GetNearestCountry()));
        return;
    }
    _selectedCountryIndex = index;
    SetCountryButtonState(index);
    if (world) world->SetFocusingCountry(static_cast<Country>(index));
    PlaySimpleSound(kMoveSound);
}

void WorldMainUIController::PlayCountrySelectButtonUnlockAction() {
    StartSequence("CountrySelectButtonUnlockAction", CountrySelectButtonUnlockAction());
}

// Plays the unlock on screen without touching the record. The padlock is set directly, not through
// SetCountryButtonState, which would draw whatever state the record holds.
Sequence WorldMainUIController::CountrySelectButtonUnlockAction() {
    if (_swipeImage) _swipeImage->gameObject()->SetActive(false);
    RoundButton::SetLocked(_countrySelectButton, true);
    // A button that cannot be pressed also makes IsUsable false, so the keys are off until the
    // action ends.
    if (_countrySelectButton) _countrySelectButton->SetInteractable(false);
    co_await Wait(0.5f);
    if (_buttonUnlockAni) _buttonUnlockAni->Play();
    // Lasts as long as the clip, so the look switches and the sound plays just as the pop settles,
    // 2.5 seconds after the start.
    co_await Wait(2.0f);
    PlaySimpleSound(kUnlockSound);
    RoundButton::SetLocked(_countrySelectButton, false);
    if (_countrySelectButton) _countrySelectButton->SetInteractable(true);
    if (_swipeImage) _swipeImage->gameObject()->SetActive(true);
}

// Shows how many gifts are left in the window and hides the badge when all are taken. With 1 taken
// the number is kGiftsPerWindow - 1.
void WorldMainUIController::SetGiftNotiUIState() {
    if (!_adGiftButton) return;
    Transform* notice = _adGiftButton->transform()->Find("Notice");
    if (!notice) return;
    const int taken = GameData::GetAdGiftCount();
    notice->gameObject()->SetActive(taken != kGiftsPerWindow);
    if (Transform* count = notice->Find("Set/Text_Count"))
        if (auto* text = count->gameObject()->GetComponent<Text>())
            text->SetText(std::to_string(kGiftsPerWindow - taken));
}

// Two running missions show "2" on the count badge; once one of them is full, the done badge
// appears with no number. With no mission the badge is hidden and its old look left as it is.
void WorldMainUIController::SetMissionNotiUIState() {
    if (!_missionButton) return;
    Transform* notice = _missionButton->transform()->Find("Notice");
    if (!notice) return;
    int active = 0;
    bool anyComplete = false;
    for (int i = 0; i < kMissionSlots; ++i) {
        if (GameData::GetMissionType(i) == Enums::MissionType::None) continue;
        ++active;
        // Reaching the maximum counts as complete, and one such mission is enough to switch the
        // badge.
        if (GameData::GetMissionProgress(i) >= GameData::GetMaxMissionProgress(i))
            anyComplete = true;
    }
    notice->gameObject()->SetActive(active > 0);
    if (active == 0) return;
    if (_notiImage) _notiImage->SetSprite(anyComplete ? 1 : 0, true);
    if (_notiCountText) _notiCountText->SetText(anyComplete ? "" : std::to_string(active));
}

// Starts a new gift window once the stored time has passed; until then it only passes the
// remaining time to the gift panel.
void WorldMainUIController::RefreshAdTime() {
    const DateTime refresh = GiftUIController::StoredRefreshTime();
    const DateTime now = Clock::Now();
    if (refresh < now) {
        GameData::SetAdGiftCount(0);
        // Has to follow the reset, because the badge reads the count back from GameData.
        SetGiftNotiUIState();
        const DateTime today = now.Date().AddHours(kGiftRefreshHour);
        // `today` is the refresh hour of the current day, not midnight. If that hour were 9, a
        // check at 8:00 would store 9:00 today and one at 10:00 would store 9:00 tomorrow, so the
        // stored time is not left in the past.
        GameData::SetAdGiftRefreshTime(now <= today ? today : today.AddDays(1));
        return;
    }
    // Whether the panel is open or not, so it opens on the right time.
    if (GiftUIController* gifts = GiftUIController::_instance) gifts->ShowRemainTime(refresh, now);
}

}  // namespace tg
