/*
 * Opens the world scene along one of several paths, then keeps the world sliding frame by frame.
 * Start chooses the path from the stored login kind, the per-run flag and the clear flag, and
 * hands over to a panel callback, the logo or one of two sequences. Country changes only write
 * _targetPos, and Update eases the anchor toward it; camera changes all go through MoveCamera,
 * which replaces the tweens already running. Awake has to come first, because it finds the camera
 * and registers the instance and the record callback.
 */
#include "world/WorldManager.h"

#include <algorithm>
#include <cmath>

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SocialLoginService.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "model/GameData.h"
#include "model/GameText.h"
#include "ui/panels/LogInUIController.h"
#include "ui/panels/TermUIController.h"
#include "world/CountryController.h"
#include "world/WorldMainUIController.h"
#include "world/WorldUIController.h"

namespace tg {
namespace {

constexpr int kWorldFrameRate = 60;
constexpr int kWorldTrack = 3;  // "Sounds/BGM/lobby_bgm", the fourth track registered
// How fast the world follows its target: the share of the way covered per second.
constexpr float kSlideRate = 5.0f;

// A negative value would wrap to a huge index, so the single upper-bound test made by the callers
// rejects it too.
std::size_t Index(Country country) {
    return static_cast<std::size_t>(country);
}

// The stored state of country `i`; a short list (a damaged record) reads as locked.
Enums::DifficultyState StateOf(const PlayerStatistics& record, std::size_t i) {
    return i < record._countryDifficulty.size() ? record._countryDifficulty[i]
                                                : Enums::DifficultyState::None;
}

}  // namespace

void WorldManager::Awake() {
    _instance = this;
    // The callback holds a bare this, so it must not outlive the manager; OnDestroy empties it.
    GameData::_onRecordJoined = [this] { ShowJoinedProgress(); };
    App::SetTargetFrameRate(kWorldFrameRate);
    _mainCam = Camera::main();
    GameManager::GetSharedInstance();
}

void WorldManager::OnDestroy() {
    // Another manager may already have registered itself; its pointer must survive the destruction
    // of this one.
    if (_instance == this) _instance = nullptr;
    GameData::_onRecordJoined = nullptr;
}

void WorldManager::Start() {
    const Enums::LogInType login = GameData::GetLogInType();
    // A return from a game is told by the run flag; the login kind is None only before the
    // first choice.
    if (login != Enums::LogInType::None || GameData::_isFirstLanchingAction) {
        // A record already in memory is kept, so a return from a game does not read the stored one
        // over it.
        if (!GameData::_playerStat) GameData::LoadData();
        if (GameData::_isFirstLanchingAction) {
            // Back from a game: no logo, the camera sweeps in from behind.
            if (WorldUIController* ui = WorldUIController::_instance) ui->LogoUIOff();
            // The camera has to jump to the start pose before either sequence begins, since the
            // tweens set out from wherever it stands.
            if (_mainCam && _camActionStartTransform)
                _mainCam->transform()->SetPosition(_camActionStartTransform->position());
            if (GameData::GetIsClearAction())
                PlayClearAction(1.0f);
            else
                PlayNoneClearAction(1.0f, Ease::InOutCubic);
        } else {
            // Signed in before: sign in again; the game goes on whatever the answer.
            if (login == Enums::LogInType::SocialLogIn) AuthenticateAgain();
            PlayFirstLanchingAction();
        }
    } else if (TermUIController* terms = TermUIController::_instance;
               terms && DeviceInfo::systemLanguage() == SystemLanguage::Korean) {
        // A first start on a Korean-language device asks for the two agreements first.
        Ref<WorldManager> self = this;
        // The answer comes at some later time, when the manager may be gone, so self is tested
        // inside the callback.
        terms->SetOnUI([self] {
            if (self) self->OpenLogInScreen();
        });
    } else {
        // Reached on a first start when the scene has no terms panel or the device language is not
        // Korean.
        OpenLogInScreen();
    }
    // Runs on every path above without waiting for a panel to be answered.
    if (AudioManager* audio = AudioManager::GetSharedInstance()) {
        audio->SetBgmVolume(1.0f);
        audio->PlayBGM(kWorldTrack, 1.0f);
    }
}

void WorldManager::OpenLogInScreen() {
    LogInUIController* screen = LogInUIController::_instance;
    if (!screen) {
        PlayFirstLanchingAction();
        return;
    }
    // First use: how to play is asked, and the intro follows the choice.
    Ref<WorldManager> self = this;
    screen->SetOnUI([self] {
        if (self) self->PlayFirstLanchingAction();
    });
}

void WorldManager::AuthenticateAgain() {
    SocialLoginService* service = SocialLoginService::Active();
    if (!service) {
        Debug::Log("Social Log in failed");
        return;
    }
    // The callback captures nothing from the manager, so a late answer does not depend on this
    // scene still being there.
    service->Authenticate([](bool success) {
        Debug::Log(success ? "Social Log In Success" : "Social Log in failed");
        // Signed in again: what other machines saved since this one last did is joined in.
        if (success) GameData::SyncWithBackup();
    });
}

void WorldManager::ShowJoinedProgress() {
    if (!GameData::_playerStat) return;
    // Passes the same false and 0 as the plain opening; only the clear sequence passes true, for
    // the country just played.
    for (std::size_t i = 0; i < _country.size(); ++i)
        if (_country[i]) _country[i]->SetLandmark(StateOf(*GameData::_playerStat, i), false, 0);
    if (WorldMainUIController* main = WorldMainUIController::_instance)
        main->SetCountryButtonState(main->_selectedCountryIndex);
}

void WorldManager::Update() {
    if (!_worldAnchor) return;
    // Covers a share of the remaining way, so the slide slows as it nears the target. At 60 frames
    // a second the share is 5/60, about 0.083. Frames longer than 0.2 seconds would give more than
    // 1 and overshoot, hence the cap.
    const float t = std::min(1.0f, kSlideRate * Time::deltaTime());
    const Vec3 from = _worldAnchor->localPosition();
    _worldAnchor->SetLocalPosition(from + (_targetPos - from) * t);
}

void WorldManager::SetFocusingCountry(Country country) {
    if (GameData::_playerStat) GameData::_playerStat->_selectedCountry = country;
    if (Index(country) >= _country.size() || !_country[Index(country)]) return;
    // The anchor moves opposite to the island: one at local x = -80 needs the anchor at 80. The
    // local position is used because the world position already includes the slide.
    const float x = _country[Index(country)]->transform()->localPosition().x;
    _targetPos = Vec3(-x, 0, -10);
}

// Measures world positions, so the result follows where the islands are now, not where _targetPos
// is heading. Islands at world x -30, 50 and 130 give 0. A tie goes to the lower index, and with
// no islands the result is 0.
int WorldManager::GetNearestCountry() const {
    float nearest = 10000.0f;
    int index = 0;
    for (std::size_t i = 0; i < _country.size(); ++i) {
        if (!_country[i]) continue;
        const float distance = std::abs(_country[i]->transform()->position().x);
        if (distance < nearest) {
            nearest = distance;
            index = static_cast<int>(i);
        }
    }
    return index;
}

void WorldManager::AddTargetPosX(float posX) {
    // Shifts only the target, so the world trails behind through Update; the next
    // SetFocusingCountry overwrites the accumulated shift.
    _targetPos.x += posX;
}

void WorldManager::MoveCamera(const Vec3& position, const Vec3& euler, float duration, Ease ease) {
    if (!_mainCam) return;
    Transform* camera = _mainCam->transform();
    // Without this, an unfinished earlier move would go on pulling the same transform against the
    // new one.
    Tween::Kill(camera);
    Tween::Move(camera, position, duration, ease);
    Tween::Rotate(camera, euler, duration, ease);
}

void WorldManager::WorldStartCameraAction(float duration, Ease tweenType) {
    if (!_mainCamIdleTransform) return;
    MoveCamera(_mainCamIdleTransform->position(), _mainCamIdleTransform->eulerAngles(), duration,
               tweenType);
}

void WorldManager::WorldCreditCameraAction() {
    if (!_mainCamCreditTransform) return;
    MoveCamera(_mainCamCreditTransform->position(), _mainCamCreditTransform->eulerAngles(), 1.0f,
               Ease::InOutQuad);
}

// None shares the Normal side and AllClear the Master side, giving -0.8, 0 or 0.8. The return
// after the switch covers values outside the enum.
float WorldManager::DifficultyCameraOffset(DifficultyState difficulty) {
    switch (difficulty) {
        case DifficultyState::None:
        case DifficultyState::Normal:
            return -kDifficultyCameraSide;
        case DifficultyState::Expert:
            return 0.0f;
        case DifficultyState::Master:
        case DifficultyState::AllClear:
            return kDifficultyCameraSide;
    }
    return 0.0f;
}

void WorldManager::SetDifficultyCameraAction(Country country, DifficultyState difficulty,
                                             float duration) {
    if (!_difficultySelectTransform || Index(country) >= _country.size() ||
        !_country[Index(country)])
        return;
    // The anchor has brought the country to x = 0: only its depth matters.
    const Vec3 pose = _difficultySelectTransform->position();
    // An island at local z = 30 puts the camera at z = 10.16; the height and rotation come from
    // the pose.
    const float z = _country[Index(country)]->transform()->localPosition().z;
    MoveCamera(Vec3(DifficultyCameraOffset(difficulty), pose.y, z - kDifficultyCameraBack),
               _difficultySelectTransform->eulerAngles(), duration, Ease::InOutQuad);
}

void WorldManager::PlayClearAction(float duration) {
    StartSequence("ClearActionSequence", ClearActionSequence(duration));
}

void WorldManager::PlayNoneClearAction(float duration, Ease tweenType) {
    StartSequence("NoneClearActionSequence", NoneClearActionSequence(duration, tweenType));
}

void WorldManager::PlayFirstLanchingAction() {
    // Despite its name, true means the intro has already been started in this run, so the next
    // Start takes the branch for a return from a game.
    GameData::_isFirstLanchingAction = true;
    if (WorldUIController* ui = WorldUIController::_instance) ui->PlayLogoAction();
}

void WorldManager::OfferContinue() {
    // A stored game with an empty ride list does not count as one to continue.
    if (GameData::_prevData && !GameData::_prevData->_prevRideIndexList.empty())
        if (WorldUIController* ui = WorldUIController::_instance) ui->SetOnContinuePopupUI(0.5f);
}

Sequence WorldManager::ClearActionSequence(float duration) {
    if (!GameData::_playerStat) co_return;
    PlayerStatistics& record = *GameData::_playerStat;
    for (std::size_t i = 0; i < _country.size(); ++i)
        if (_country[i])
            _country[i]->SetLandmark(StateOf(record, i), i == Index(record._selectedCountry),
                                     duration + 0.5f);
    // Reset before the first wait, so leaving the scene midway does not bring the clear sequence
    // back on the next entry.
    GameData::SetIsClearAction(false);
    const auto country = static_cast<std::size_t>(record._selectedCountry);
    const auto difficulty = static_cast<std::size_t>(record._selectedDifficulty);
    // Values outside the name tables skip only the event; the sequence goes on.
    if (country < GameText::_analyticsCountryName.size() &&
        difficulty < GameText::_analyticsDifficultyName.size())
        Analytics::LogEvent("clear_event",
                            {{"country", GameText::_analyticsCountryName[country]},
                             {"difficulty", GameText::_analyticsDifficultyName[difficulty]}});
    SetDifficultyCameraAction(record._selectedCountry, record._selectedDifficulty, duration);
    // Needed beside the camera move, which aims near x = 0 and relies on the anchor to bring the
    // island there.
    SetFocusingCountry(record._selectedCountry);
    // With a duration of 1 this waits 4.5 seconds: 1 for the camera to arrive and 3.5 to look at
    // the landmark.
    co_await Wait(duration + 3.5f);
    WorldStartCameraAction(1.0f, Ease::InOutQuad);
    // A first Normal clear in Egypt or the USA has just opened the next country: show it.
    const bool opensNext =
        record._selectedDifficulty == DifficultyState::Normal &&
        (record._selectedCountry == Country::Egypt || record._selectedCountry == Country::USA);
    // The camera takes 1 second to return, so the carousel appears half a second after it settles.
    // Otherwise the carousel appears while the camera is still moving.
    if (opensNext) co_await Wait(1.5f);
    if (WorldUIController* ui = WorldUIController::_instance) ui->SetOnOffCountrySelectUI(true);
    if (opensNext)
        if (WorldMainUIController* main = WorldMainUIController::_instance) {
            // The step comes before the unlock, so that the carousel has moved on from the country
            // just cleared when the button's sequence starts.
            main->MoveRightCountry();
            main->PlayCountrySelectButtonUnlockAction();
        }
    OfferContinue();
}

Sequence WorldManager::NoneClearActionSequence(float duration, Ease tweenType) {
    if (GameData::_playerStat)
        for (std::size_t i = 0; i < _country.size(); ++i)
            if (_country[i]) _country[i]->SetLandmark(StateOf(*GameData::_playerStat, i), false, 0);
    WorldStartCameraAction(duration, tweenType);
    // With a duration of 1 the wait is 0.5 seconds, so the slide and the carousel begin during the
    // second half of the camera move.
    co_await Wait(duration - 0.5f);
    // Until this call Update heads for the target set earlier, at first kStartTargetPos.
    if (GameData::_playerStat) SetFocusingCountry(GameData::_playerStat->_selectedCountry);
    if (WorldUIController* ui = WorldUIController::_instance) ui->SetOnOffCountrySelectUI(true);
    OfferContinue();
}

}  // namespace tg
