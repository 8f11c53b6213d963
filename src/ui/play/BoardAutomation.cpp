#include "ui/play/BoardAutomation.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "ui/play/PlayInputSurface.h"
#include "ui/play/PlaySceneManager.h"

namespace tg {
namespace {

using Step = ScriptRunner::Step;
using Then = std::function<Step()>;
using json = nlohmann::json;
using ItemType = Enums::ItemType;

// Long enough for the appear animation of a placed block.
constexpr double kAppearSeconds = 0.1;

std::optional<Direction> ParseDirection(const std::string& name) {
    for (Direction d : {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower})
        if (DirectionName(d) == name) return d;
    return std::nullopt;
}

Step BoardStart(const std::vector<std::string>& args) {
    if (!args.empty()) return Step::Fail("expected: board-start");
    if (PlayBoardController::_instance)
        return Step::Fail("board-start: a board is already running");
    // The application manager loads the record when it is first made.
    GameManager::GetSharedInstance();

    GameObject* root = GameObject::Create("PlayBoard");
    auto* board = root->AddComponent<PlayBoardController>();
    board->_tileAnchor = GameObject::Create("TileAnchor", root->transform())->transform();
    board->InitBoard(PlayBoardController::kBoardSize);
    if (board->_tileList.empty()) {
        Destroy(root);
        return Step::Fail("board-start: no board could be built for the record's selection");
    }
    board->RegenerateBoard();
    return Step::Seconds(kAppearSeconds);
}

Step BoardMove(const std::vector<std::string>& args) {
    std::optional<Direction> dir;
    if (args.size() == 1) dir = ParseDirection(args[0]);
    if (!dir) return Step::Fail("expected: board-move Upper|Left|Right|Lower");
    PlayBoardController* board = PlayBoardController::_instance;
    if (!board) return Step::Fail("board-move: no board; run board-start first");
    board->MoveTileDirection(*dir);
    // A swipe that changed nothing ends here; the dead end shows in the dump's "movable".
    if (board->GetMoveCount() <= 0) return Step::Frames(1);
    board->SetMoveCount(0);
    return Step{0,
                PlayBoardController::kSettleSeconds,
                [] {
                    if (PlayBoardController* b = PlayBoardController::_instance)
                        b->Respawn(PlayBoardController::DrawRespawnTier());
                    return Step::Seconds(kAppearSeconds);
                },
                {}};
}

// ---------------------------------------------------------------------------------------------
// Playing through the play scene's own input

// A swipe's drag: this many moves of this many pixels along each screen axis, one a frame,
// so the drag passes the driver's 50 pixels on its second move and goes on past it.
constexpr int kDragMoves = 5;
constexpr float kDragStepPixels = 20.0f;
// Longest a command waits for the board to settle, in game seconds.
constexpr double kSettleLimitSeconds = 2.0;
// Between swipes, autoplay reaches for an item one time in this many.
constexpr int kItemOdds = 6;
// Autoplay's order of preference: keep the big buildings in the lower left corner.
constexpr Direction kPreferredDirections[] = {Direction::Lower, Direction::Left, Direction::Right,
                                              Direction::Upper};

AutoplayObserver g_autoplayObserver;
json g_lastAutoplay;

// The board direction's diagonal on screen (the board is seen from a corner).
Vec2 ScreenDiagonal(Direction dir) {
    switch (dir) {
        case Direction::Upper:
            return {-1.0f, 1.0f};
        case Direction::Left:
            return {-1.0f, -1.0f};
        case Direction::Right:
            return {1.0f, 1.0f};
        case Direction::Lower:
            return {1.0f, -1.0f};
        case Direction::None:
            break;
    }
    return {0.0f, 0.0f};
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Runs frames until `done` holds or the settle limit passes, then waits `extraSeconds` and
// carries on with `after`.
Then WaitUntil(std::function<bool()> done, double deadline, double extraSeconds, Then after) {
    return [=]() -> Step {
        if (!done() && Time::time() < deadline)
            return Step::Frames(1, WaitUntil(done, deadline, extraSeconds, after));
        return Step{0, extraSeconds, after, {}};
    };
}

Then AfterSettling(const std::string& sequence, double extraSeconds, Then after) {
    return WaitUntil(
        [sequence] {
            PlaySceneManager* driver = PlaySceneManager::_instance;
            return !driver || !driver->IsSequenceRunning(sequence);
        },
        Time::time() + kSettleLimitSeconds, extraSeconds, std::move(after));
}

// One frame per move of the drag; after the release, frames until the swipe has settled.
Then DragMove(Vec2 start, Vec2 step, int move, Then after) {
    return [=]() -> Step {
        if (move > kDragMoves) {
            Input::FeedPointerUp(start + step * static_cast<float>(kDragMoves));
            return Step::Frames(1, [after] {
                return AfterSettling(PlaySceneManager::kSwipeSequenceName, kAppearSeconds, after)();
            });
        }
        Input::FeedPointerMove(start + step * static_cast<float>(move));
        return Step::Frames(1, DragMove(start, step, move + 1, after));
    };
}

// A drag from the screen centre along the diagonal of `dir`, as a finger would make it.
Step DragSwipe(Direction dir, Then after) {
    const Vec2 centre(static_cast<float>(Screen::width()) / 2.0f,
                      static_cast<float>(Screen::height()) / 2.0f);
    Input::FeedPointerDown(centre);
    return Step::Frames(1, DragMove(centre, ScreenDiagonal(dir) * kDragStepPixels, 1, after));
}

// Where tile (i, j) is on screen through the play camera, or an error.
std::optional<Vec2> TileOnScreen(int i, int j, std::string& error) {
    PlaySceneManager* driver = PlaySceneManager::_instance;
    PlayBoardController* board = PlayBoardController::_instance;
    if (!driver || !board) {
        error = "no play scene is running";
        return std::nullopt;
    }
    TileController* tile = board->GetTile(i, j);
    if (!tile) {
        error = "the board has no tile (" + std::to_string(i) + ", " + std::to_string(j) + ")";
        return std::nullopt;
    }
    const Camera* cam = driver->PlayCamera();
    if (!cam) {
        error = "the play scene has no camera";
        return std::nullopt;
    }
    const Vec3 p = cam->WorldToScreenPoint(tile->transform()->position());
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x >= static_cast<float>(Screen::width()) ||
        p.y >= static_cast<float>(Screen::height())) {
        error = "tile (" + std::to_string(i) + ", " + std::to_string(j) + ") is off screen";
        return std::nullopt;
    }
    return Vec2(p.x, p.y);
}

// Press, one frame, release; then frames until the magic stick (if it was used) has shown.
Step Tap(Vec2 at, Then after) {
    Input::FeedPointerDown(at);
    return Step::Frames(1, [at, after] {
        Input::FeedPointerUp(at);
        return Step::Frames(1, [after] {
            return AfterSettling(PlaySceneManager::kMagicStickSequenceName, 0.0, after)();
        });
    });
}

Step SwipeCommand(const std::vector<std::string>& args) {
    std::optional<Direction> dir;
    if (args.size() == 1) dir = ParseDirection(args[0]);
    if (!dir) return Step::Fail("expected: swipe Upper|Left|Right|Lower");
    if (!PlaySceneManager::_instance) return Step::Fail("swipe: no play scene is running");
    return DragSwipe(*dir, {});
}

Step TapTileCommand(const std::vector<std::string>& args) {
    std::optional<int> i, j;
    if (args.size() == 2) {
        i = ParseInt(args[0]);
        j = ParseInt(args[1]);
    }
    if (!i || !j) return Step::Fail("expected: tap-tile I J");
    std::string error;
    const std::optional<Vec2> at = TileOnScreen(*i, *j, error);
    if (!at) return Step::Fail("tap-tile: " + error);
    return Tap(*at, {});
}

// --- autoplay ----------------------------------------------------------------------------------

struct Autoplay {
    int limit = 0;
    bool items = false;
    int swipes = 0;
    int itemsUsed = 0;
    // The last swipe changed nothing and met a dead end.
    bool deadEndShown = false;
    // The back key was pressed to leave a panel that covered the board.
    bool pressedBack = false;
};

// Whether an interface element other than the input surface lies over the screen's centre,
// where the board is: an open panel (the dead end's) takes every swipe and tap there.
bool BoardCovered() {
    const Vec2 centre(static_cast<float>(Screen::width()) / 2.0f,
                      static_cast<float>(Screen::height()) / 2.0f);
    GameObject* top = EventSystem::RaycastTop(centre);
    return top && !top->GetComponent<PlayInputSurface>();
}

// Whether the play camera stands still: a closing panel glides it back to the play view, and
// a tap must find its tile where it was aimed.
bool ViewSettled() {
    const InGameCameraController* camera = InGameCameraController::_instance;
    const Transform* t = camera ? camera->CameraTransform() : nullptr;
    return !t || !Tween::IsTweening(t);
}

// The back key, as a player leaves a panel for the board; then frames until the board is
// uncovered and the view stands still.
Step PressBack(Then after) {
    Input::FeedKey(KeyCode::Escape, true);
    return Step::Frames(1, [after] {
        Input::FeedKey(KeyCode::Escape, false);
        return WaitUntil([] { return !BoardCovered() && ViewSettled(); },
                         Time::time() + kSettleLimitSeconds, 0.0, after)();
    });
}

// Whether a swipe `dir` would change the board: a block with a free tile or an equal block
// below the landmark tier just ahead of it.
bool CanMove(const PlayBoardController& board, Direction dir) {
    const int landmark = board.GetLandmarkTier();
    for (const auto& column : board._tileList)
        for (const TileController* tile : column) {
            const BlockController* block = tile->GetBlock();
            const TileController* next = tile->GetNearbyTile(dir);
            if (!block || !next) continue;
            const BlockController* ahead = next->GetBlock();
            if (!ahead || (ahead->GetTier() == block->GetTier() && block->GetTier() < landmark))
                return true;
        }
    return false;
}

void Observe(const char* action) {
    if (g_autoplayObserver) g_autoplayObserver(action);
}

Step FinishAutoplay(const std::shared_ptr<Autoplay>& run, const std::string& ended) {
    Debug::Log("autoplay: " + std::to_string(run->swipes) + " swipes, " +
               std::to_string(run->itemsUsed) + " items; " + ended);
    g_lastAutoplay = {{"swipes", run->swipes}, {"items", run->itemsUsed}, {"ended", ended}};
    return Step::Done();
}

Then AutoplayNext(std::shared_ptr<Autoplay> run);

// A random tile whose block passes `isTarget`, or null.
TileController* RandomTarget(const PlayBoardController& board,
                             const std::function<bool(const BlockController*)>& isTarget) {
    std::vector<TileController*> targets;
    for (const auto& column : board._tileList)
        for (TileController* tile : column)
            if (isTarget(tile->GetBlock())) targets.push_back(tile);
    if (targets.empty()) return nullptr;
    return targets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(targets.size())))];
}

// Taps `tile` in the targeting mode just entered; a tap that leaves the mode on is a fault.
Step TapTarget(const std::shared_ptr<Autoplay>& run, TileController* tile, const char* action) {
    PlayBoardController* board = PlayBoardController::_instance;
    if (!tile) return Step::Fail(std::string("autoplay: the ") + action + " found no target");
    int ti = -1, tj = -1;
    for (int i = 0; i < board->_mapSize; ++i)
        for (int j = 0; j < board->_mapSize; ++j)
            if (board->GetTile(i, j) == tile) ti = i, tj = j;
    std::string error;
    const std::optional<Vec2> at = TileOnScreen(ti, tj, error);
    if (!at) return Step::Fail(std::string("autoplay: ") + action + ": " + error);
    const std::string where = "(" + std::to_string(ti) + ", " + std::to_string(tj) + ")";
    return Tap(*at, [run, action, where]() -> Step {
        PlaySceneManager* driver = PlaySceneManager::_instance;
        if (driver && (driver->_isDestroyMode || driver->_isEvolveMode))
            return Step::Fail(std::string("autoplay: the ") + action + "'s tap on tile " + where +
                              " was not taken");
        ++run->itemsUsed;
        Observe(action);
        return AutoplayNext(run)();
    });
}

// Uses one item the player has and the board allows, picked at random; nullopt when none.
// Undo and the broom act at once; without the HUD the board's own operations stand in for
// pressing their buttons (their stock is the HUD's to take). The hammer and the magic stick
// go through the driver's targeting mode and a real tap on a tile.
std::optional<Step> UseRandomItem(const std::shared_ptr<Autoplay>& run) {
    PlayBoardController* board = PlayBoardController::_instance;
    PlaySceneManager* driver = PlaySceneManager::_instance;
    const PlayerStatistics& record = *GameData::_playerStat;
    std::vector<ItemType> usable;
    if (record._undoItemCount > 0 && board->CheckPossibleUndoItem())
        usable.push_back(ItemType::Undo);
    if (record._clearLowTierItemCount > 0 && board->CheckPossibleClearLowTierItem())
        usable.push_back(ItemType::ClearLowTier);
    if (record._cleanerItemCount > 0 && board->CheckPossibleCleanerItem())
        usable.push_back(ItemType::Cleaner);
    const auto isStickTarget = [board](const BlockController* b) {
        return board->IsTierUpTarget(b);
    };
    if (record._magicStickItemCount > 0 && board->CheckPossibleTierUpItem() &&
        RandomTarget(*board, isStickTarget))
        usable.push_back(ItemType::TierUp);
    if (usable.empty()) return std::nullopt;

    switch (usable[static_cast<std::size_t>(Random::Range(0, static_cast<int>(usable.size())))]) {
        case ItemType::Undo:
            board->UndoPlayBoard();
            ++run->itemsUsed;
            Observe("undo");
            return Step::Frames(1, AutoplayNext(run));
        case ItemType::ClearLowTier: {
            board->ClearTier1_Tier2();
            ++run->itemsUsed;
            Observe("broom");
            // The broom rests the input for half a second.
            return Step::Frames(1, WaitUntil(
                                       [] {
                                           PlaySceneManager* d = PlaySceneManager::_instance;
                                           return !d || d->_isInputEnable;
                                       },
                                       Time::time() + kSettleLimitSeconds, 0.0, AutoplayNext(run)));
        }
        case ItemType::Cleaner: {
            TileController* tile = RandomTarget(
                *board, [board](const BlockController* b) { return board->IsCleanerTarget(b); });
            board->SetOnCleanerItemBoard();
            driver->SetOnOffDestroyMode(true);
            return TapTarget(run, tile, "hammer");
        }
        case ItemType::TierUp: {
            TileController* tile = RandomTarget(*board, isStickTarget);
            board->SetOnPlusItemBoard();
            driver->SetOnOffEvolveMode(true);
            return TapTarget(run, tile, "magic stick");
        }
    }
    return std::nullopt;
}

Then AutoplayNext(std::shared_ptr<Autoplay> run) {
    return [run]() -> Step {
        PlaySceneManager* driver = PlaySceneManager::_instance;
        PlayBoardController* board = PlayBoardController::_instance;
        if (!driver || !board || board->_tileList.empty() || !GameData::_playerStat)
            return FinishAutoplay(run, "the play scene ended");
        if (!driver->_isInputEnable)
            return FinishAutoplay(run, driver->_isZoomIn ? "the game is won" : "input is off");
        if (run->swipes >= run->limit) return FinishAutoplay(run, "swipe limit reached");

        Direction dir = Direction::None;
        for (Direction d : kPreferredDirections)
            if (CanMove(*board, d)) {
                dir = d;
                break;
            }
        if (dir == Direction::None) {
            if (!run->deadEndShown) {
                // Swipe into the dead end once, so the driver meets it as a player would.
                run->deadEndShown = true;
                ++run->swipes;
                return DragSwipe(kPreferredDirections[0], [run] {
                    Observe("swipe");
                    return AutoplayNext(run)();
                });
            }
            if (run->items) {
                // The dead end's panel lies over the board: back to the board, as a player
                // goes to use an item, or stop where a player could not go on either.
                if (BoardCovered()) {
                    if (run->pressedBack) return FinishAutoplay(run, "a panel covers the board");
                    run->pressedBack = true;
                    return PressBack(AutoplayNext(run));
                }
                if (std::optional<Step> step = UseRandomItem(run)) {
                    run->deadEndShown = false;
                    run->pressedBack = false;
                    return std::move(*step);
                }
            }
            return FinishAutoplay(run, "no more move");
        }
        if (run->items && Random::Range(0, kItemOdds) == 0)
            if (std::optional<Step> step = UseRandomItem(run)) return std::move(*step);
        ++run->swipes;
        return DragSwipe(dir, [run] {
            Observe("swipe");
            return AutoplayNext(run)();
        });
    };
}

Step AutoplayCommand(const std::vector<std::string>& args) {
    std::optional<int> limit;
    if (!args.empty() && args.size() <= 2) limit = ParseInt(args[0]);
    const bool items = args.size() == 2 && args[1] == "items";
    if (!limit || *limit < 0 || (args.size() == 2 && !items))
        return Step::Fail("expected: autoplay N [items]");
    if (!PlaySceneManager::_instance || !PlayBoardController::_instance)
        return Step::Fail("autoplay: no play scene is running");
    auto run = std::make_shared<Autoplay>();
    run->limit = *limit;
    run->items = items;
    return AutoplayNext(run)();
}

json DriverSection() {
    const PlaySceneManager* driver = PlaySceneManager::_instance;
    if (!driver) return nullptr;
    return {{"_isInputEnable", driver->_isInputEnable},
            {"_isSwipeStart", driver->_isSwipeStart},
            {"_isEvolveMode", driver->_isEvolveMode},
            {"_isDestroyMode", driver->_isDestroyMode},
            {"_isZoomIn", driver->_isZoomIn},
            {"_skillModeTouchDown", driver->_skillModeTouchDown},
            {"swiping", driver->IsSequenceRunning(PlaySceneManager::kSwipeSequenceName)}};
}

json BoardSection() {
    const PlayBoardController* board = PlayBoardController::_instance;
    if (!board || board->_tileList.empty()) return nullptr;
    // tiers[j][i] is the tier on tile (i, j): one array per row, row 0 first, 0 when empty.
    json tiers = json::array();
    for (int j = 0; j < board->_mapSize; ++j) {
        json row = json::array();
        for (int i = 0; i < board->_mapSize; ++i) {
            const BlockController* block = board->GetTile(i, j)->GetBlock();
            row.push_back(block ? block->GetTier() : 0);
        }
        tiers.push_back(std::move(row));
    }
    return {
        {"size", board->_mapSize},
        {"tiers", std::move(tiers)},
        {"maxTier", board->GetCurrentMaxTier()},
        {"landmarkTier", board->GetLandmarkTier()},
        {"movable", board->CheckMovable(Direction::Upper) || board->CheckMovable(Direction::Left)},
        {"snapshotCount", board->GetPrevStateCount()},
        {"blocksInUse", board->GetLendBlockList().size()},
        {"blocksPooled", board->GetBlockList().size()}};
}

json RecordSection() {
    if (!GameData::_playerStat) return nullptr;
    const PlayerStatistics& r = *GameData::_playerStat;
    json difficulties = json::array();
    for (auto d : r._countryDifficulty) difficulties.push_back(static_cast<int>(d));
    return {{"_countryDifficulty", std::move(difficulties)},
            {"_countryFoundTier", r._countryFoundTier},
            {"_selectedCountry", static_cast<int>(r._selectedCountry)},
            {"_selectedDifficulty", static_cast<int>(r._selectedDifficulty)},
            {"_undoItemCount", r._undoItemCount},
            {"_cleanerItemCount", r._cleanerItemCount},
            {"_clearLowTierItemCount", r._clearLowTierItemCount},
            {"_magicStickItemCount", r._magicStickItemCount},
            {"_isShowSortAd", r._isShowSortAd},
            {"_lastChangedTime", r._lastChangedTime}};
}

json SnapshotsSection() {
    if (!GameData::_prevData) return nullptr;
    return {{"_prevRideIndexList", GameData::_prevData->_prevRideIndexList},
            {"_prevScoreList", GameData::_prevData->_prevScoreList}};
}

}  // namespace

void RegisterBoardAutomation() {
    ScriptRunner::Register("board-start", "board-start", BoardStart);
    ScriptRunner::Register("board-move", "board-move Upper|Left|Right|Lower", BoardMove);
    StateDump::AddSection("board", BoardSection);
    StateDump::AddSection("record", RecordSection);
    StateDump::AddSection("snapshots", SnapshotsSection);
    ScriptRunner::Register("swipe", "swipe Upper|Left|Right|Lower", SwipeCommand);
    ScriptRunner::Register("tap-tile", "tap-tile I J", TapTileCommand);
    ScriptRunner::Register("autoplay", "autoplay N [items]", AutoplayCommand);
    StateDump::AddSection("driver", DriverSection);
    StateDump::AddSection("autoplay", [] { return g_lastAutoplay; });
}

void SetAutoplayObserver(AutoplayObserver observer) {
    g_autoplayObserver = std::move(observer);
}

void ResetBoardAutomation() {
    g_autoplayObserver = {};
    g_lastAutoplay = nullptr;
}

}  // namespace tg
