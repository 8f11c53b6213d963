#include "ui/play/PlaySceneManager.h"

#include <algorithm>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "board/BlockController.h"
#include "board/EffectManager.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "board/TileController.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Window.h"
#include "engine/render/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigation.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "ui/play/AdBalloonController.h"
#include "ui/play/NoMoreMoveUIController.h"
#include "ui/play/PlayBackdrop.h"
#include "ui/play/PlayInputSurface.h"
#include "ui/play/PlaySceneUIController.h"
#include "ui/play/ResultUIController.h"
#include "ui/play/StartAdUIController.h"
#include "ui/play/TutorialUIController.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

// A new game offers the start gift once the country's found tier is above this.
constexpr int kStartGiftFoundTier = 5;

// The sound service when music track `track` is registered (the application manager registers
// the tracks at start-up), else null.
AudioManager* MusicWithTrack(int track) {
    if (track < 0 || track >= static_cast<int>(AudioManager::_bgmAudioSourceList.size()) ||
        !AudioManager::_bgmAudioSourceList[static_cast<std::size_t>(track)])
        return nullptr;
    return AudioManager::GetSharedInstance();
}

}  // namespace

void PlaySceneManager::Awake() {
    _instance = this;
    // The application manager loads the record on its first creation.
    GameManager::GetSharedInstance();
    // The four arrows swipe the board while it is the top screen; Tab reaches the HUD.
    FocusNavigation::ClaimArrows(this, [this] {
        return isActiveAndEnabled() && !AndroidBackButtonManager::IsScreenOverMain()
                   ? FocusNavigation::kAllArrows
                   : FocusNavigation::kNoArrows;
    });
}

void PlaySceneManager::OnDestroy() {
    if (Window* window = App::window()) window->AllowScreenSaver(true);
    FocusNavigation::ReleaseArrows(this);
    if (_instance == this) _instance = nullptr;
}

void PlaySceneManager::Start() {
    _startFrame = Time::frameCount();
    PlayBoardController* board = PlayBoardController::_instance;
    if (!board) {
        Debug::LogError("PlaySceneManager: the play scene has no board");
        return;
    }
    ConnectBoard(*board);
    board->InitBoard(PlayBoardController::kBoardSize);
    if (board->_tileList.empty()) return;  // InitBoard said why
    board->RegenerateBoard();
    RegenerateGame();

    AudioManager* audio = AudioManager::GetSharedInstance();
    audio->SetBgmVolume(Constants::_bgmVolume);
    const int track = static_cast<int>(GameData::_playerStat->_selectedCountry);
    if (MusicWithTrack(track)) audio->PlayBGM(track, 1.0f);
    StartSequence("MissionReport", MissionReport());
}

void PlaySceneManager::ConnectBoard(PlayBoardController& board) {
    // Each call finds its listener afresh, so a screen gone before the board is never called.
    board._onItemsChanged = [] {
        if (PlaySceneManager* driver = _instance) driver->SetItemButtons();
    };
    board._onFoundTierRaised = [](int tier) {
        if (auto* hud = PlaySceneUIController::_instance) hud->SetBuildingInfoButtonState(tier);
    };
    board._onInputSwitch = [](bool enabled) {
        if (PlaySceneManager* driver = _instance) driver->SetOnOffInput(enabled);
    };
}

Sequence PlaySceneManager::MissionReport() {
    co_await Wait(0.1f);
    // Every load of the play scene counts as playing in the country (a restart from the pause
    // panel rebuilds the board in place and does not come here).
    if (!GameData::_playerStat) co_return;
    GameManager::GetSharedInstance()->ProgressMission(
        Enums::MissionType::PlayInCountry,
        static_cast<int>(GameData::_playerStat->_selectedCountry),
        static_cast<int>(GameData::_playerStat->_selectedDifficulty));
}

// ---------------------------------------------------------------------------------------------
// Preparing a game

void PlaySceneManager::RegenerateGame() {
    _isInputEnable = true;
    SetItemButtons();
    PlayBoardController* board = PlayBoardController::_instance;
    if (!board || !GameData::_playerStat) return;
    PlayerStatistics& record = *GameData::_playerStat;

    if (!GameData::GetIsTutorialClear()) StartSequence("TutorialDelay", TutorialDelay());
    if (board->GetPrevStateCount() <= 1) {
        record._isShowSortAd = false;
        const int found = FoundTierOfSelection(record);
        if (found > kStartGiftFoundTier) StartSequence("StartAdDelay", StartAdDelay(found));
    }
    _isZoomIn = board->FindBlockByTier(board->GetLandmarkTier()) != nullptr;
}

bool PlaySceneManager::IsOpening() const {
    return _startFrame < 0 || Time::frameCount() <= _startFrame ||
           IsSequenceRunning("TutorialDelay") || IsSequenceRunning("StartAdDelay");
}

Sequence PlaySceneManager::TutorialDelay() {
    co_await Wait(0.5f);
    // Stored before it opens: closing it early or quitting still counts as seen.
    GameData::SetIsTutorialClear(true);
    if (TutorialUIController* tutorial = TutorialUIController::_instance)
        tutorial->SetOnUI();
    else
        Debug::LogWarning("PlaySceneManager: no tutorial panel in this scene");
}

Sequence PlaySceneManager::StartAdDelay(int foundTier) {
    // A game that has just started the tutorial is still without the flag here, so the gift
    // never comes with the tutorial.
    if (!GameData::GetIsTutorialClear()) co_return;
    co_await Wait(0.5f);
    PlayBoardController* board = PlayBoardController::_instance;
    if (!board) co_return;
    const int tier = std::min(foundTier, board->GetLandmarkTier() - 1);
    Debug::Log("PlaySceneManager: the start gift offers tier " + std::to_string(tier));
    if (StartAdUIController* gift = StartAdUIController::_instance) gift->SetOnUI(tier);
}

// ---------------------------------------------------------------------------------------------
// Swipes

void PlaySceneManager::PointerDown() {
    if (!_isInputEnable) return;
    _startPos = _oldPos = Input::mousePosition();
    _isSwipeStart = true;
}

void PlaySceneManager::PointerUp() {
    _isSwipeStart = false;
}

PlaySceneManager::Direction PlaySceneManager::SwipeDirection(const Vec3& d) {
    // The board is seen from a corner: each board direction is a screen diagonal.
    if (d.x < 0 && d.y > 0) return Direction::Upper;
    if (d.x < 0 && d.y < 0) return Direction::Left;
    if (d.x > 0 && d.y > 0) return Direction::Right;
    if (d.x > 0 && d.y < 0) return Direction::Lower;
    return Direction::None;
}

void PlaySceneManager::OnDrag() {
    if (!_isInputEnable || !_isSwipeStart || _isEvolveMode || _isDestroyMode) return;
    const Vec3 pointer = Input::mousePosition();
    if (glm::distance(pointer, _startPos) > kSwipeDistance) {
        // The diagonal of this event's own movement decides, not the whole drag's.
        const Direction dir = SwipeDirection(pointer - _oldPos);
        if (dir != Direction::None) ProcessSwipe(dir);
    }
    _oldPos = pointer;
}

void PlaySceneManager::ProcessSwipe(Direction dir) {
    _isInputEnable = false;
    _isSwipeStart = false;
    StartSequence(kSwipeSequenceName, ProcessSwipeSequence(dir));
}

Sequence PlaySceneManager::ProcessSwipeSequence(Direction dir) {
    Ref<PlayBoardController> board = PlayBoardController::_instance;
    if (!board) {
        _isInputEnable = true;
        co_return;
    }
    board->MoveTileDirection(dir);
    if (board->GetMoveCount() > 0) {
        board->SetMoveCount(0);
        co_await Wait(PlayBoardController::kSettleSeconds);
        if (!board) co_return;
        board->Respawn(PlayBoardController::DrawRespawnTier());
        CheckGameClear();
        SetItemButtons();
        co_return;
    }
    _isInputEnable = true;
    // Only a swipe that changed nothing looks for a dead end: a full board that still moves
    // another way is no dead end.
    if (!board->CheckMovable(Direction::Upper) && !board->CheckMovable(Direction::Left)) {
        Debug::Log("PlaySceneManager: no more move");
        if (auto* panel = NoMoreMoveUIController::_instance; panel && GameData::_playerStat)
            panel->SetOnUI(GameData::_playerStat->_isShowSortAd);
    }
}

void PlaySceneManager::SetOnOffEvolveMode(bool isEvolveMode) {
    _isEvolveMode = isEvolveMode;
    _isSwipeStart = false;
}

void PlaySceneManager::SetOnOffDestroyMode(bool isDestroyMode) {
    _isDestroyMode = isDestroyMode;
    _isSwipeStart = false;
}

void PlaySceneManager::SetItemButtons() {
    PlaySceneUIController* hud = PlaySceneUIController::_instance;
    PlayBoardController* board = PlayBoardController::_instance;
    if (!hud || !board) return;
    using ItemType = Enums::ItemType;
    hud->SetItemButtonInteractable(ItemType::Undo, board->CheckPossibleUndoItem());
    hud->SetItemButtonInteractable(ItemType::Cleaner, board->CheckPossibleCleanerItem());
    hud->SetItemButtonInteractable(ItemType::ClearLowTier, board->CheckPossibleClearLowTierItem());
    hud->SetItemButtonInteractable(ItemType::TierUp, board->CheckPossibleTierUpItem());
}

// ---------------------------------------------------------------------------------------------
// The end of a game

void PlaySceneManager::CheckGameClear() {
    PlayBoardController* board = PlayBoardController::_instance;
    BlockController* landmark =
        board && GameData::_playerStat ? board->FindBlockByTier(board->GetLandmarkTier()) : nullptr;
    if (_isZoomIn || !landmark) {
        _isInputEnable = true;
        return;
    }
    Debug::Log("PlaySceneManager: the landmark stands");
    RecordClear();
    const int track = static_cast<int>(GameData::_playerStat->_selectedCountry);
    StartSequence("SetBgmVolumeSequence", SetBgmVolumeSequence(track));
    PlaySimpleSound("Sounds/SFX/block_wonder");
    if (auto* camera = InGameCameraController::_instance)
        camera->SetZoomTarget(landmark->transform());
    if (auto* hud = PlaySceneUIController::_instance) hud->SetOnOffMainUI(false);
    if (PlayBackdrop* backdrop = PlayBackdrop::_current) backdrop->SetOnFirework();
    StartSequence("ZoomOutDelay", ZoomOutDelay());
    // At Master the board stays, for the result panel offers to play on.
    if (GameData::_playerStat->_selectedDifficulty != DifficultyState::Master)
        GameData::ClearPrevData();
    _isZoomIn = true;
}

void PlaySceneManager::RecordClear() {
    PlayerStatistics& record = *GameData::_playerStat;
    const Country country = record._selectedCountry;
    const auto c = static_cast<std::size_t>(country);
    auto& progress = record._countryDifficulty;
    const auto next =
        static_cast<DifficultyState>(static_cast<int>(record._selectedDifficulty) + 1);
    if (c >= progress.size() || progress[c] >= next) return;  // a difficulty already passed
    // The world map plays the country's clear animation on its next start.
    GameData::SetIsClearAction(true);
    progress[c] = next;
    if ((country == Country::Egypt || country == Country::USA) && c + 1 < progress.size() &&
        progress[c + 1] == DifficultyState::None)
        progress[c + 1] = DifficultyState::Normal;
}

Sequence PlaySceneManager::SetBgmVolumeSequence(int track) {
    if (AudioManager* audio = MusicWithTrack(track)) audio->FadeBgm(track, 0.1f, 0.3f);
    co_await Wait(2.5f);
    if (AudioManager* audio = MusicWithTrack(track)) audio->FadeBgm(track, 1.0f, 0.7f);
}

Sequence PlaySceneManager::ZoomOutDelay() {
    co_await Wait(kZoomOutDelay);
    Debug::Log("PlaySceneManager: the result panel opens");
    if (auto* camera = InGameCameraController::_instance) camera->SetZoomOut();
    if (AdBalloonController* balloon = AdBalloonController::_instance) balloon->DisableAdballoon();
    if (auto* result = ResultUIController::_instance) result->SetOnClearUI(true);
}

// ---------------------------------------------------------------------------------------------
// Targeting taps and the testing keys

void PlaySceneManager::Update() {
    // The screensaver waits while a game is played, not while a screen is over the board.
    if (Window* window = App::window())
        window->AllowScreenSaver(AndroidBackButtonManager::IsScreenOverMain());
    if (UpdateTargetingTap()) return;
    if (_testingKeys)
        UpdateTestingKeys();
    else
        UpdateArrowKeys();
}

Camera* PlaySceneManager::PlayCamera() const {
    if (Camera* cam = _mainCam.get()) return cam;
    return Camera::main();
}

bool PlaySceneManager::PointerOverOtherInterface() {
    const Vec3 p = Input::mousePosition();
    GameObject* top = EventSystem::RaycastTop(Vec2(p.x, p.y));
    return top && !top->GetComponent<PlayInputSurface>();
}

TileController* PlaySceneManager::TileUnderPointer(bool& hitAnything) const {
    hitAnything = false;
    const Camera* cam = PlayCamera();
    if (!cam) return nullptr;
    const Vec3 p = Input::mousePosition();
    RaycastHit hit;
    if (!Physics::Raycast(*cam, Vec2(p.x, p.y), hit) || !hit.gameObject) return nullptr;
    hitAnything = true;
    if (!hit.gameObject->CompareTag(TileController::kTileTag)) return nullptr;
    return hit.gameObject->GetComponent<TileController>();
}

bool PlaySceneManager::UpdateTargetingTap() {
    const bool targeting = _isEvolveMode || _isDestroyMode;
    if (!targeting) return false;
    if (!PlayCamera()) {
        if (!_loggedNoCamera)
            Debug::LogWarning("PlaySceneManager: no camera to find tapped tiles through");
        _loggedNoCamera = true;
        return false;
    }
    // A press on a button or panel is theirs, not the board's.
    if (Input::GetMouseButtonDown(0) && !PointerOverOtherInterface()) {
        bool hitAnything = false;
        if (TileController* tile = TileUnderPointer(hitAnything)) _touchedTile = tile;
        if (hitAnything) _skillModeTouchDown = true;
    }
    if (!Input::GetMouseButtonUp(0) || !_skillModeTouchDown || !_touchedTile) return false;
    if (PointerOverOtherInterface()) return false;
    bool hitAnything = false;
    TileController* tile = TileUnderPointer(hitAnything);
    // Press and release on the same tile; anything else leaves the mode on.
    if (!tile || tile != _touchedTile) return false;
    const bool applied = _isEvolveMode ? ApplyTierUpItem(tile) : ApplyCleanerItem(tile);
    if (applied) _skillModeTouchDown = false;
    return applied;
}

namespace {

// Each arrow and the board direction it swipes.
constexpr struct {
    KeyCode key;
    PlaySceneManager::Direction dir;
} kArrows[] = {{KeyCode::UpArrow, PlaySceneManager::Direction::Upper},
               {KeyCode::DownArrow, PlaySceneManager::Direction::Lower},
               {KeyCode::LeftArrow, PlaySceneManager::Direction::Left},
               {KeyCode::RightArrow, PlaySceneManager::Direction::Right}};

}  // namespace

void PlaySceneManager::UpdateArrowKeys() {
    if (!_isInputEnable || _isEvolveMode || _isDestroyMode) return;
    // A screen over the board (missions, settings, gifts) has the keys.
    if (AndroidBackButtonManager::IsScreenOverMain()) return;
    for (const auto& arrow : kArrows)
        if (Input::GetKeyDown(arrow.key)) {
            ProcessSwipe(arrow.dir);
            return;
        }
}

void PlaySceneManager::UpdateTestingKeys() {
    // The arrows swipe whatever the input switch says.
    for (const auto& arrow : kArrows)
        if (Input::GetKeyDown(arrow.key)) ProcessSwipe(arrow.dir);
    if (Input::GetKeyUp(KeyCode::E)) {
        _isSwipeStart = false;
        // The key skips the button's highlight, but never spends a stick the player lacks.
        if (GameData::_playerStat && GameData::_playerStat->_magicStickItemCount > 0)
            _isEvolveMode = true;
        else
            Debug::Log("PlaySceneManager: no magic stick left for the E key");
    }
}

// ---------------------------------------------------------------------------------------------
// The targeted items

bool PlaySceneManager::ApplyTierUpItem(TileController* tile) {
    PlayBoardController* board = PlayBoardController::_instance;
    BlockController* block = tile ? tile->GetBlock() : nullptr;
    if (!board || !GameData::_playerStat || !board->IsTierUpTarget(block)) return false;
    PlayerStatistics& record = *GameData::_playerStat;
    if (record._magicStickItemCount <= 0) return false;

    PlaySimpleSound("Sounds/SFX/item_stick");
    --record._magicStickItemCount;
    if (auto* hud = PlaySceneUIController::_instance)
        hud->SetItemCount(Enums::ItemType::TierUp, record._magicStickItemCount);
    GameData::SaveData(false);
    Analytics::LogEvent("use_item", "item_name", "magic_stick");
    if (auto* hud = PlaySceneUIController::_instance) hud->SetOffSkillInfoUI();
    _isSwipeStart = false;
    _isEvolveMode = false;
    // The target was below the found tier, so the found tier stays as it is.
    board->PlusOneTier(block);
    StartSequence(kMagicStickSequenceName, MagicStickDelay(block));
    board->SaveCurrentBlockState();
    board->SetOffMode();
    SetItemButtons();
    return true;
}

Sequence PlaySceneManager::MagicStickDelay(Ref<BlockController> block) {
    if (EffectManager* effects = EffectManager::_instance; effects && block)
        effects->PlayMagicWandEffect(block->transform()->position());
    co_await Wait(kMagicStickDelay);
    if (!block) co_return;
    block->ApplyTier();
    if (PlayBoardController* board = PlayBoardController::_instance)
        board->BlockPopAnimation(block.get());
    CheckGameClear();
}

bool PlaySceneManager::ApplyCleanerItem(TileController* tile) {
    PlayBoardController* board = PlayBoardController::_instance;
    BlockController* block = tile ? tile->GetBlock() : nullptr;
    // The last block stays: an empty board would leave nothing to play.
    if (!board || !GameData::_playerStat || !board->IsCleanerTarget(block) ||
        !board->CheckPossibleCleanerItem())
        return false;
    PlayerStatistics& record = *GameData::_playerStat;
    if (record._cleanerItemCount <= 0) return false;

    PlaySimpleSound("Sounds/SFX/item_hammer");
    --record._cleanerItemCount;
    if (auto* hud = PlaySceneUIController::_instance)
        hud->SetItemCount(Enums::ItemType::Cleaner, record._cleanerItemCount);
    GameData::SaveData(false);
    Analytics::LogEvent("use_item", "item_name", "hammer");
    _isInputEnable = false;
    if (auto* hud = PlaySceneUIController::_instance) hud->SetOffSkillInfoUI();
    block->SetOnOffTierText(false);
    _isDestroyMode = false;
    _isSwipeStart = false;
    board->SetOffMode();
    if (EffectManager* effects = EffectManager::_instance)
        effects->PlayCleanerEffect(block->transform()->position());
    board->DestroyBlock(block);
    board->SaveCurrentBlockState();
    _isInputEnable = true;
    SetItemButtons();
    return true;
}

}  // namespace tg
