/*
 * Turns script text into moves on the one running PlayBoardController and reads the result back as
 * JSON. The commands find the board through its static instance and return a Step that tells the
 * script runner how long to wait. The dump sections only read: they yield null while their board
 * or record does not exist. Board, player record and snapshots are shared static state, so
 * board-start has to come before board-move.
 */
#include "board/BoardAutomation.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/PlayBoardController.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Random.h"
#include "model/Constants.h"
#include "model/GameData.h"

namespace tg {
namespace {

using Step = ScriptRunner::Step;
using json = nlohmann::json;

// The play scene's board is always 4 x 4.
constexpr int kBoardSize = 4;
// The driver waits this long after a swipe before the spawn step, while the blocks slide.
constexpr double kSettleSeconds = 0.15;
// Long enough for the appear animation of a placed block.
constexpr double kAppearSeconds = 0.1;

// The match is exact, so "upper" is not taken for "Upper" and gives an empty result.
std::optional<Direction> ParseDirection(const std::string& name) {
    for (Direction d : {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower})
        if (DirectionName(d) == name) return d;
    return std::nullopt;
}

// The player's odds of a spawn: tier 1 nine times in ten, else tier 2.
int DrawRespawnTier() {
    // A draw of 89 still gives tier 1, while 90 gives tier 2.
    return Random::Range(0, 100) < 90 ? 1 : 2;
}

Step BoardStart(const std::vector<std::string>& args) {
    if (!args.empty()) return Step::Fail("expected: board-start");
    if (PlayBoardController::_instance)
        return Step::Fail("board-start: a board is already running");
    // The start-up load, as the application manager does it when nothing is loaded yet.
    if (!GameData::_playerStat) {
        GameData::LoadData();
        GameData::LoadPrevData();
        // TierAnchorCount needs the landmark table, so this has to run before any block is
        // created.
        Constants::InitConstant();
    }
    // Covers a player record that was loaded earlier without its snapshots.
    if (!GameData::_prevData) GameData::LoadPrevData();

    GameObject* root = GameObject::Create("PlayBoard");
    auto* board = root->AddComponent<PlayBoardController>();
    board->_tileAnchor = GameObject::Create("TileAnchor", root->transform())->transform();
    board->InitBoard(kBoardSize);
    // An empty tile list is taken as InitBoard having built nothing; the root made for it is then
    // destroyed and the script step fails.
    if (board->_tileList.empty()) {
        Destroy(root);
        return Step::Fail("board-start: no board could be built for the record's selection");
    }
    board->RegenerateBoard();
    return Step::Seconds(kAppearSeconds);
}

// No argument, too many arguments and an unknown name all leave `dir` empty, so a single check
// answers them with the same usage text.
Step BoardMove(const std::vector<std::string>& args) {
    std::optional<Direction> dir;
    if (args.size() == 1) dir = ParseDirection(args[0]);
    if (!dir) return Step::Fail("expected: board-move Upper|Left|Right|Lower");
    PlayBoardController* board = PlayBoardController::_instance;
    if (!board) return Step::Fail("board-move: no board; run board-start first");
    board->MoveTileDirection(*dir);
    // A swipe that changed nothing ends here; the dead end shows in the dump's "movable".
    if (board->GetMoveCount() <= 0) return Step::Frames(1);
    // The count has served its purpose in the check above; zeroing it keeps this swipe's moves
    // from being carried into the next one.
    board->SetMoveCount(0);
    // The wait comes in two parts: 0.15 s for the slide, then the callback spawns a block and asks
    // for another 0.1 s, so a swipe that moved something takes at least 0.25 s.
    return Step{0,
                kSettleSeconds,
                [] {
                    // The board is looked up again because it may have gone during the wait; in
                    // that case nothing spawns and the step still ends normally.
                    if (PlayBoardController* b = PlayBoardController::_instance)
                        b->Respawn(DrawRespawnTier());
                    return Step::Seconds(kAppearSeconds);
                },
                {}};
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
            // This is the model tier, which can be ahead of the picture while blocks slide.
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
    // Starting from an explicit array makes an empty list appear as [] and not as null.
    json difficulties = json::array();
    for (auto d : r._countryDifficulty) difficulties.push_back(static_cast<int>(d));
    // A braced list made up of pairs that start with a string becomes a JSON object, so these
    // names are its keys. The enum values are written as numbers.
    return {{"_countryDifficulty", std::move(difficulties)},
            {"_countryFoundTier", r._countryFoundTier},
            {"_selectedCountry", static_cast<int>(r._selectedCountry)},
            {"_selectedDifficulty", static_cast<int>(r._selectedDifficulty)},
            {"_undoItemCount", r._undoItemCount},
            {"_cleanerItemCount", r._cleanerItemCount},
            {"_clearLowTierItemCount", r._clearLowTierItemCount},
            {"_magicStickItemCount", r._magicStickItemCount},
            {"_isShowSortAd", r._isShowSortAd}};
}

json SnapshotsSection() {
    if (!GameData::_prevData) return nullptr;
    return {{"_prevRideIndexList", GameData::_prevData->_prevRideIndexList},
            {"_prevScoreList", GameData::_prevData->_prevScoreList}};
}

}  // namespace

// Registering needs neither a board nor loaded data, since the handlers look these up when they
// are called.
void RegisterBoardAutomation() {
    ScriptRunner::Register("board-start", "board-start", BoardStart);
    ScriptRunner::Register("board-move", "board-move Upper|Left|Right|Lower", BoardMove);
    StateDump::AddSection("board", BoardSection);
    StateDump::AddSection("record", RecordSection);
    StateDump::AddSection("snapshots", SnapshotsSection);
}

}  // namespace tg
