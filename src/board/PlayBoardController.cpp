/*
 * Runs a sliding and merging puzzle on a square of tiles. InitBoard builds tiles and blocks once;
 * RegenerateBoard then resumes the last snapshot or deals a new game. A swipe changes the model
 * first: MoveTileDirection hands each line to MoveTile, which reassigns blocks to tiles at once,
 * while TransferSequence shows the result over time. Respawn has to follow a swipe that changed
 * something, because it returns merged-away blocks, clears the per-swipe marks and saves the
 * snapshot. Undo, the items and the sort work on the same tiles, block lists and snapshot list, so
 * these must be kept in step.
 */
#include "board/PlayBoardController.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "board/EffectManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "model/GameData.h"
#include "model/RecordSerializer.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

// Blocks rest this far above their tile.
constexpr float kBlockHeight = 0.2f;
// Percent of spawns that place tier 2 instead of tier 1: now and then a step up, so the board
// does not fill with ones faster than they merge.
constexpr int kTierTwoSpawnPercent = 10;
// A snapshot has one entry per tile, and the stored format holds at most 64.
constexpr int kMaxMapSize = 8;

// None, or a value outside the enum, gives None; MoveTileDirection relies on this to reject a
// direction it cannot walk.
Direction Opposite(Direction dir) {
    switch (dir) {
        case Direction::Upper:
            return Direction::Lower;
        case Direction::Lower:
            return Direction::Upper;
        case Direction::Left:
            return Direction::Right;
        case Direction::Right:
            return Direction::Left;
        case Direction::None:
            break;
    }
    return Direction::None;
}

// Why the record's selection has no board, or empty when it has one.
std::string SelectionProblem() {
    if (!GameData::_playerStat) return "no player record is loaded";
    return tg::SelectionProblem(*GameData::_playerStat);
}

PrevData& Snapshots() {
    // A board built before the start-up load (tools, tests) starts with no game in progress.
    if (!GameData::_prevData) GameData::_prevData.emplace();
    return *GameData::_prevData;
}

}  // namespace

PlayBoardController::PlayBoardController() {
    // These are only defaults. InitBoard reads the templates when it runs, so others can be put in
    // their place before that call.
    _baseTileTemplate = &TileController::CreateTile;
    for (int c = 0; c < Constants::_countryCount; ++c) {
        const auto country = static_cast<Country>(c);
        // The lambda holds its own copy of the country, so each slot keeps building for its own
        // country after the loop has ended.
        _blockTemplates[static_cast<std::size_t>(c)] = [country](const std::string& name,
                                                                 Transform* parent) {
            return BlockController::CreateBlock(name, parent, country);
        };
    }
}

void PlayBoardController::Awake() {
    _instance = this;
}

void PlayBoardController::OnDestroy() {
    // Cleared only when it still points here, so a board destroyed late does not wipe out the
    // pointer to a newer one.
    if (_instance == this) _instance = nullptr;
}

void PlayBoardController::OnApplicationPause(bool paused) {
    if (paused) GameData::SavePrevData();
}

// ---------------------------------------------------------------------------------------------
// Building and dealing

void PlayBoardController::InitBoard(int size) {
    // All the refusals come before _mapSize and the lists are touched, so a refused call leaves
    // the board as it was and InitBoard can be called again.
    if (!_tileList.empty()) {
        Debug::LogWarning("PlayBoardController.InitBoard: the board is already built");
        return;
    }
    if (size < 1 || size > kMaxMapSize) {
        Debug::LogError("PlayBoardController.InitBoard: no board of size " + std::to_string(size));
        return;
    }
    // An empty problem also means that a player record is loaded, which the dereference below
    // needs, and the test comes before the selected country is used as an array index.
    if (const std::string problem = SelectionProblem(); !problem.empty()) {
        Debug::LogError("PlayBoardController.InitBoard: " + problem + "; no board was built");
        return;
    }
    if (!_tileAnchor) _tileAnchor = transform();
    const Country country = GameData::_playerStat->_selectedCountry;
    const BlockTemplate& blockTemplate = _blockTemplates[static_cast<std::size_t>(country)];
    if (!_baseTileTemplate || !blockTemplate) {
        Debug::LogError("PlayBoardController.InitBoard: the scene has no tile or block template");
        return;
    }

    _mapSize = size;
    // Tiers count from 0, so the last anchor's index is the highest tier: 12 anchors would give a
    // highest tier of 11.
    _maxTier = BlockController::TierAnchorCount(country) - 1;
    const std::size_t tileCount = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    // Centres the grid on the anchor. For size 4 the offset is -1.5, which puts the columns at
    // -1.5, -0.5, 0.5 and 1.5.
    const float offset = -static_cast<float>(size - 1) / 2.0f;
    _tileList.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        std::vector<TileController*> column;
        column.reserve(static_cast<std::size_t>(size));
        for (int j = 0; j < size; ++j) {
            const std::string name = "Tile_" + std::to_string(i) + "_" + std::to_string(j);
            TileController* tile = _baseTileTemplate(name, _tileAnchor);
            tile->transform()->SetLocalPosition(
                Vec3((static_cast<float>(i) + offset) * _tileWidth, 0.0f,
                     (static_cast<float>(j) + offset) * _tileHeight));
            column.push_back(tile);
        }
        _tileList.push_back(std::move(column));
    }
    // Neighbours are linked in a second pass because the tiles above and to the right do not exist
    // yet while the first pass runs. Edge tiles get no link on their outer side, and that missing
    // link is what stops the walks in MoveTile and SortBuilding.
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            TileController* tile = _tileList[i][j];
            if (j + 1 < size) tile->SetNearbyTile(Direction::Upper, _tileList[i][j + 1]);
            if (i > 0) tile->SetNearbyTile(Direction::Left, _tileList[i - 1][j]);
            if (i + 1 < size) tile->SetNearbyTile(Direction::Right, _tileList[i + 1][j]);
            if (j > 0) tile->SetNearbyTile(Direction::Lower, _tileList[i][j - 1]);
        }
    }
    // Every list gets its full size now, so play never allocates.
    _blockList.reserve(tileCount);
    _lendBlockList.reserve(tileCount);
    _freeTiles.reserve(tileCount);
    // One block per tile is enough: a merge leaves its consumed block in use, but it also frees a
    // tile, and a swipe itself rents nothing.
    for (std::size_t k = 0; k < tileCount; ++k) {
        BlockController* block = blockTemplate("Block_" + std::to_string(k), _tileAnchor);
        block->transform()->SetLocalPosition(kPoolPosition);
        block->InitTierAnchor();
        _blockList.push_back(block);
    }
}

void PlayBoardController::RegenerateBoard() {
    // Runs from the back because TurnInBlock erases the entry from this same list; a forward loop
    // would skip blocks.
    for (std::size_t k = _lendBlockList.size(); k-- > 0;) TurnInBlock(_lendBlockList[k]);
    for (BlockController* block : _blockList) ShowTier(block, 0);
    for (auto& column : _tileList)
        for (TileController* tile : column) tile->SetBlock(nullptr, false);
    if (_tileList.empty()) return;

    PrevData& prev = Snapshots();
    // Only the newest snapshot is shown; the older ones stay in the list for undo.
    if (!prev._prevRideIndexList.empty()) {
        if (RestoreBlockState(prev._prevRideIndexList.back()) > 0) return;
        // An empty board has no move and no dead end: the player could never go on.
        Debug::LogError(
            "PlayBoardController.RegenerateBoard: the stored game shows no block on this board; "
            "a new game is dealt");
        // Scores go together with the boards, since the two lists are kept as pairs.
        prev._prevRideIndexList.clear();
        prev._prevScoreList.clear();
    }
    _score = 0;
    RandomConstructBlock(1);
    RandomConstructBlock(1);
    // The deal itself becomes the first snapshot, so the first move afterwards already has a board
    // to go back to.
    SaveCurrentBlockState();
}

int PlayBoardController::RestoreBlockState(const std::vector<std::int32_t>& snapshot) {
    const std::size_t n = static_cast<std::size_t>(_mapSize);
    if (snapshot.size() != n * n)
        Debug::LogWarning("PlayBoardController: a snapshot of " + std::to_string(snapshot.size()) +
                          " tiles was restored on a board of " + std::to_string(n * n) +
                          "; missing tiles stay empty");
    // A snapshot that is too long is cut off at the last tile, and one that is too short leaves
    // the remaining tiles empty.
    const std::size_t count = std::min(snapshot.size(), n * n);
    int placed = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const int tier = snapshot[k];
        if (tier == 0) continue;
        // Entries run column by column, in the order SaveCurrentBlockState writes them. On a board
        // of 4, entry 6 is tile (1, 2), from 6 / 4 and 6 % 4.
        TileController* tile = _tileList[k / n][k % n];
        if (tier < 0 || tier > _maxTier) {
            Debug::LogError("PlayBoardController: the snapshot holds tier " + std::to_string(tier) +
                            " at tile " + std::to_string(k) +
                            ", which this board cannot show; "
                            "the tile stays empty");
            continue;
        }
        if (tile->GetBlock()) continue;  // only an empty board is restored onto
        if (BlockController* block = RentBlock(tier)) {
            tile->SetBlock(block, true);
            ++placed;
        }
    }
    // Counts only blocks really placed, so RegenerateBoard can tell an empty or unusable snapshot
    // (0) from a game that can go on.
    return placed;
}

// ---------------------------------------------------------------------------------------------
// A swipe

void PlayBoardController::MoveTileDirection(Direction dir) {
    // The test on the opposite covers None as well as values outside the enum, before anything
    // changes.
    if (_tileList.empty() || Opposite(dir) == Direction::None) return;
    // Read once per swipe, so all lines merge by the same limit.
    _swipeLandmarkTier = GetLandmarkTier();
    const int last = _mapSize - 1;
    for (int index = 0; index < _mapSize; ++index) {
        // Each line starts at the edge the blocks move towards: the top row for Upper, column 0
        // for Left. MoveTile then walks away from that edge.
        switch (dir) {
            case Direction::Upper:
                MoveTile(dir, _tileList[index][last]);
                break;
            case Direction::Left:
                MoveTile(dir, _tileList[0][index]);
                break;
            case Direction::Right:
                MoveTile(dir, _tileList[last][index]);
                break;
            case Direction::Lower:
                MoveTile(dir, _tileList[index][0]);
                break;
            case Direction::None:
                break;
        }
    }
}

// Slides and merges one line in the model. Take a column with tiers 1, 1, 2, 0 from bottom to top,
// swiped Upper with a landmark above 2. The 2 moves up one (count 1), the upper 1 moves up one
// (2), and the lower 1 moves up one (3) and merges into the other (4). The merged 2 then meets the
// top 2 but stops, because it has already merged. The column ends as 0, 0, 2, 2.
void PlayBoardController::MoveTile(Direction dir, TileController* startTile) {
    // From the edge the blocks move towards, backwards: every block ahead is already at rest.
    const Direction walk = Opposite(dir);
    for (TileController* visited = startTile; visited; visited = visited->GetNearbyTile(walk)) {
        BlockController* block = visited->GetBlock();
        if (!block) continue;
        // A target left by a swipe whose spawn step has not run yet (the testing keys) is not
        // this swipe's.
        block->_targetTile = nullptr;
        bool merged = false;
        TileController* probe = visited;
        // Looks ahead tile by tile. After an empty tile or a merge the probe moves on, and it
        // stops at the edge or at a block that cannot be merged with.
        while (TileController* next = probe->GetNearbyTile(dir)) {
            BlockController* other = next->GetBlock();
            if (!other) {
                ++_moveCount;
                block->_targetTile = next;
                probe = next;
                continue;
            }
            const int tier = block->GetTier();
            // Both blocks must show the same tier below the landmark, so two landmark blocks never
            // merge. The merged marks limit a block to one merge per swipe; they stay set until
            // Respawn clears them.
            if (tier <= 0 || tier != other->GetTier() || tier >= _swipeLandmarkTier ||
                block->GetIsMerged() || other->GetIsMerged())
                break;
            ++_moveCount;
            block->SetIsMerged(true);
            PlusOneTier(block);
            block->_targetTile = next;
            // Tier 0 marks the block as consumed. The moving block takes over its tile below, so
            // from then on it is reachable only through _lendBlockList, where Respawn and
            // UndoPlayBoard look for it.
            other->SetTier(0);
            merged = true;
            probe = next;
        }
        // No target means the block neither slid nor merged, so its tile stays as it is.
        if (!block->_targetTile) continue;
        visited->SetBlock(nullptr, false);
        block->_targetTile->SetBlock(block, false);
        // Puts the block straight at its goal and sets the sound marks that TransferSequence would
        // have set, without starting a sequence.
        if (_isModelOnly) {
            block->transform()->SetLocalPosition(block->_targetTile->transform()->localPosition() +
                                                 Vec3(0.0f, kBlockHeight, 0.0f));
            _isMoveSound = true;
            if (merged) _isMergeSound = true;
        } else {
            StartSequence("TransferSequence", TransferSequence(block, merged));
        }
    }
}

// Shows a move the model has already made. The slide takes 0.1 seconds and the wait 0.15, so the
// slide is over before the new tier appears.
Sequence PlayBoardController::TransferSequence(Ref<BlockController> block, bool isMerged) {
    if (!block || !block->_targetTile) co_return;
    // The default curve: the slide has no easing of its own.
    Tween::MoveLocal(
        block->transform(),
        block->_targetTile->transform()->localPosition() + Vec3(0.0f, kBlockHeight, 0.0f), 0.1f);
    // The sequences of one swipe share this mark: the first to get here plays the sound and the
    // others stay silent until Respawn resets it.
    if (!_isMoveSound) {
        _isMoveSound = true;
        PlaySimpleSound("Sounds/SFX/move");
    }
    co_await Wait(kSettleSeconds);
    // Checked again because the block may have been destroyed during the wait.
    if (!block) co_return;
    block->ApplyTier();
    if (isMerged) {
        if (!_isMergeSound) {
            _isMergeSound = true;
            PlaySimpleSound("Sounds/SFX/match");
        }
        BlockPopAnimation(block.get());
    }
}

void PlayBoardController::PlusOneTier(BlockController* block) {
    if (!block) return;
    // Raised first, so the missions and the found tier below both see the new tier.
    block->SetTier(block->GetTier() + 1);
    if (GameManager* missions = GameManager::_instance; missions && GameData::_playerStat) {
        const int country = static_cast<int>(GameData::_playerStat->_selectedCountry);
        missions->ProgressMission(Enums::MissionType::TierInCountry, country, block->GetTier());
        missions->ProgressMission(Enums::MissionType::ConstructTier, block->GetTier(), 0);
    }
    RaiseFoundTier(block->GetTier());
}

// The found tier only ever goes up, and the callback runs only on a real rise. With 4 stored,
// another tier 4 changes nothing, while a 5 is stored and reported.
void PlayBoardController::RaiseFoundTier(int tier) {
    if (!GameData::_playerStat) return;
    PlayerStatistics& record = *GameData::_playerStat;
    const auto country = static_cast<std::size_t>(record._selectedCountry);
    if (country >= record._countryFoundTier.size()) return;
    if (record._countryFoundTier[country] >= tier) return;
    record._countryFoundTier[country] = tier;
    if (_onFoundTierRaised) _onFoundTierRaised(tier);
}

// ---------------------------------------------------------------------------------------------
// Spawning and snapshots

void PlayBoardController::Respawn(int respawnTier) {
    // Consumed blocks must go back before the new one is placed. When a full 4 x 4 board makes a
    // single merge, all 16 blocks are still in use and the pool is empty; only this return gives
    // RandomConstructBlock a block to rent. The loop runs backwards because TurnInBlock shortens
    // the list.
    for (std::size_t k = _lendBlockList.size(); k-- > 0;) {
        BlockController* block = _lendBlockList[k];
        block->SetIsMerged(false);
        block->_targetTile = nullptr;
        if (block->GetTier() == 0) TurnInBlock(block);
    }
    RandomConstructBlock(respawnTier);
    _isMoveSound = false;
    _isMergeSound = false;
    // Saved last, so the snapshot includes the new block and matches the board the player sees
    // next.
    SaveCurrentBlockState();
}

int PlayBoardController::DrawRespawnTier() {
    // The upper bound is exclusive, as in the index draw of RandomConstructBlock: 0 to 89 gives
    // tier 1, and 90 to 99 gives tier 2.
    return Random::Range(0, 100) < 100 - kTierTwoSpawnPercent ? 1 : 2;
}

void PlayBoardController::RandomConstructBlock(int tier) {
    _freeTiles.clear();
    for (auto& column : _tileList)
        for (TileController* tile : column)
            if (!tile->GetBlock()) _freeTiles.push_back(tile);
    // Leaves before drawing, so a full board does not advance the shared random generator.
    if (_freeTiles.empty()) return;
    TileController* tile =
        _freeTiles[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_freeTiles.size())))];
    BlockController* block = RentBlock(tier);
    if (!block) return;
    tile->SetBlock(block, true);
    if (!_isModelOnly) {
        // The tile counts as taken at once; only the picture grows from nothing to full size.
        block->transform()->SetLocalScale(Vec3(0.0f));
        Tween::Scale(block->transform(), Vec3(1.0f), 0.1f, Ease::OutBack);
    }
    // No mission step for a placed block; only the found tier.
    RaiseFoundTier(tier);
}

void PlayBoardController::SaveCurrentBlockState() {
    PrevData& prev = Snapshots();
    auto& rides = prev._prevRideIndexList;
    auto& scores = prev._prevScoreList;
    std::vector<std::int32_t> snapshot;
    // At the limit the oldest goes first and lends its storage to the new one, so a long
    // game does not allocate per move.
    while (rides.size() >= RecordSerializer::kMaxSnapshots) {
        // Moving the storage out first leaves an empty vector to erase, and the clear below keeps
        // the capacity for the new tiers.
        snapshot = std::move(rides.front());
        rides.erase(rides.begin());
        if (!scores.empty()) scores.erase(scores.begin());
    }
    snapshot.clear();
    snapshot.reserve(static_cast<std::size_t>(_mapSize) * static_cast<std::size_t>(_mapSize));
    // Column by column with 0 for a free tile, the order RestoreBlockState reads back.
    for (auto& column : _tileList)
        for (TileController* tile : column)
            snapshot.push_back(tile->GetBlock() ? tile->GetBlock()->GetTier() : 0);
    rides.push_back(std::move(snapshot));
    scores.push_back(_score);
}

// Unlike Snapshots, this does not create the snapshot data when there is none; it just answers 0.
int PlayBoardController::GetPrevStateCount() const {
    return GameData::_prevData ? static_cast<int>(GameData::_prevData->_prevRideIndexList.size())
                               : 0;
}

// ---------------------------------------------------------------------------------------------
// The pool

BlockController* PlayBoardController::RentBlock(int tier) {
    if (_blockList.empty()) {
        Debug::LogError("PlayBoardController.RentBlock: the pool is empty");
        return nullptr;
    }
    BlockController* block = _blockList.front();
    // Blocks leave at the front and come back at the end, so the one returned last is the last to
    // be used again.
    _blockList.erase(_blockList.begin());
    _lendBlockList.push_back(block);
    ShowTier(block, tier);
    return block;
}

void PlayBoardController::TurnInBlock(BlockController* block) {
    if (!block) return;
    // Searching the in-use list first keeps a block from entering the pool twice: a second return
    // finds nothing, warns and stops.
    auto it = std::find(_lendBlockList.begin(), _lendBlockList.end(), block);
    if (it == _lendBlockList.end()) {
        Debug::LogWarning("PlayBoardController.TurnInBlock: the block is not in use");
        return;
    }
    ShowTier(block, 0);
    Transform* t = block->transform();
    // A slide or pop still running would carry the parked block back into view.
    if (Tween::IsTweening(t)) Tween::Kill(t);
    // A spawn or pop stopped halfway leaves an odd size, which the next user of the block would
    // inherit.
    t->SetLocalScale(Vec3(1.0f));
    t->SetLocalPosition(kPoolPosition);
    block->SetIsMerged(false);
    block->_targetTile = nullptr;
    _lendBlockList.erase(it);
    _blockList.push_back(block);
}

void PlayBoardController::ShowTier(BlockController* block, int tier) const {
    if (_isModelOnly)
        block->SetTier(tier);
    else
        block->SetTierImmediate(tier);
}

// ---------------------------------------------------------------------------------------------
// Questions and the sort

int PlayBoardController::GetLandmarkTier() const {
    return LandmarkTierOfSelection(GameData::_playerStat);
}

TileController* PlayBoardController::GetTile(int i, int j) const {
    // Before InitBoard has run, _mapSize is 0, so any index gives null.
    if (i < 0 || j < 0 || i >= _mapSize || j >= _mapSize || _tileList.empty()) return nullptr;
    return _tileList[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

// Left and Right give the same answer, as do Upper and Lower, so a real dead end needs a false on
// both axes. On a full board, a line of 1, 2, 2, 3 gives true if the landmark is above 2. A free
// tile gives true wherever it lies, so true does not promise that a swipe in exactly this
// direction moves a block.
bool PlayBoardController::CheckMovable(Direction dir) const {
    if (_tileList.empty() || dir == Direction::None) return false;
    const bool horizontal = dir == Direction::Left || dir == Direction::Right;
    const int landmark = GetLandmarkTier();
    for (int line = 0; line < _mapSize; ++line) {
        const BlockController* previous = nullptr;
        for (int k = 0; k < _mapSize; ++k) {
            const TileController* tile = horizontal ? _tileList[k][line] : _tileList[line][k];
            const BlockController* block = tile->GetBlock();
            if (!block) return true;
            if (previous && previous->GetTier() == block->GetTier() && block->GetTier() < landmark)
                return true;
            // On a full line only direct neighbours need comparing, as nothing can slide past the
            // block between.
            previous = block;
        }
    }
    return false;
}

// The first match follows the order of _lendBlockList: rental order, until SortBuilding reorders
// it by tier.
BlockController* PlayBoardController::FindBlockByTier(int tier) const {
    for (BlockController* block : _lendBlockList)
        if (block->GetTier() == tier) return block;
    return nullptr;
}

int PlayBoardController::GetCurrentMaxTier() const {
    int best = 0;
    for (const BlockController* block : _lendBlockList) best = std::max(best, block->GetTier());
    return best;
}

void PlayBoardController::SortBuilding() {
    if (_tileList.empty()) return;
    // Sorts the in-use list itself in rising order; the loop below reads it from the back to place
    // the highest first. Blocks of equal tier may swap places, which does not show in the tiers.
    std::sort(_lendBlockList.begin(), _lendBlockList.end(),
              [](const BlockController* a, const BlockController* b) {
                  return a->GetTier() < b->GetTier();
              });
    // All old places are cleared before any block is laid, so a clear cannot hit a tile that
    // already has its new block. A tile is cleared only if it still holds this block.
    for (BlockController* block : _lendBlockList)
        if (block->_tile && block->_tile->GetBlock() == block)
            block->_tile->SetBlock(nullptr, false);
    TileController* tile = _tileList[_mapSize - 1][_mapSize - 1];
    Direction along = Direction::Left;
    for (std::size_t k = _lendBlockList.size(); k-- > 0 && tile;) {
        BlockController* block = _lendBlockList[k];
        tile->SetBlock(block, true);
        if (!_isModelOnly) {
            block->transform()->SetLocalScale(Vec3(0.0f));
            Tween::Scale(block->transform(), Vec3(1.0f), 0.2f, Ease::OutBack);
        }
        // At the end of a row the walk drops one row and turns round. On a 4 x 4 board it goes
        // from (3, 3) to (0, 3), down to (0, 2), then right to (3, 2). Below the last row there is
        // no tile, and the null ends the loop.
        TileController* next = tile->GetNearbyTile(along);
        if (!next) {
            along = along == Direction::Left ? Direction::Right : Direction::Left;
            next = tile->GetNearbyTile(Direction::Lower);
        }
        tile = next;
    }
    SaveCurrentBlockState();
}

// ---------------------------------------------------------------------------------------------
// Little animations

void PlayBoardController::BlockPopAnimation(BlockController* block) {
    if (!block || _isModelOnly) return;
    StartSequence("BlockPopAnimation", BlockPopSequence(block));
}

// Grows to 1.15 in 0.05 seconds and shrinks back in another 0.05. The wait is as long as the
// growth, so the second tween starts when the first is done.
Sequence PlayBoardController::BlockPopSequence(Ref<BlockController> block) {
    if (!block) co_return;
    Tween::Scale(block->transform(), Vec3(1.15f), 0.05f, Ease::OutQuad);
    co_await Wait(0.05f);
    if (!block) co_return;
    Tween::Scale(block->transform(), Vec3(1.0f), 0.05f, Ease::InQuad);
}

Sequence PlayBoardController::DelayOnInput() {
    if (_onInputSwitch) _onInputSwitch(false);
    co_await Wait(0.5f);
    // Tested again, since the callback may have been replaced or removed during the wait.
    if (_onInputSwitch) _onInputSwitch(true);
}

// ---------------------------------------------------------------------------------------------
// Undo and the items

void PlayBoardController::UndoPlayBoard() {
    // The last snapshot is the board as it stands, so going back needs one more before it.
    if (_tileList.empty() || GetPrevStateCount() < 2) return;
    auto& rides = GameData::_prevData->_prevRideIndexList;
    auto& scores = GameData::_prevData->_prevScoreList;
    for (auto& column : _tileList)
        for (TileController* tile : column)
            if (BlockController* block = tile->GetBlock()) {
                TurnInBlock(block);
                tile->SetBlock(nullptr, false);
            }
    // Blocks merged into by a swipe still settling lie on no tile; they go back too, or the
    // restored board could find the pool short.
    for (std::size_t k = _lendBlockList.size(); k-- > 0;)
        if (_lendBlockList[k]->GetTier() == 0) TurnInBlock(_lendBlockList[k]);
    // Read before the pop below. With snapshots A, B and C, B is restored and C dropped, so B is
    // last again and matches the board.
    RestoreBlockState(rides[rides.size() - 2]);
    for (BlockController* block : _lendBlockList) BlockPopAnimation(block);
    rides.pop_back();
    if (!scores.empty()) scores.pop_back();
    PlaySimpleSound("Sounds/SFX/item_rewind");
    if (EffectManager* effects = EffectManager::_instance) effects->PlayUndoEffect();
    if (_onItemsChanged) _onItemsChanged();
}

bool PlayBoardController::CheckPossibleUndoItem() const {
    return GetPrevStateCount() > 1;
}

bool PlayBoardController::CheckPossibleCleanerItem() const {
    return _lendBlockList.size() > 1;
}

// Both kinds are needed: with only low blocks the broom would empty the board, and with only high
// ones it would sweep nothing.
bool PlayBoardController::CheckPossibleClearLowTierItem() const {
    bool low = false, high = false;
    for (const BlockController* block : _lendBlockList) {
        const int tier = block->GetTier();
        if (tier == 1 || tier == 2) low = true;
        if (tier > 2) high = true;
    }
    return low && high;
}

bool PlayBoardController::ClearTier1_Tier2() {
    if (_tileList.empty()) return false;
    if (!CheckPossibleClearLowTierItem()) {
        Debug::LogWarning(
            "PlayBoardController.ClearTier1_Tier2: refused, it would sweep nothing or all");
        return false;
    }
    StartSequence("DelayOnInput", DelayOnInput());
    PlaySimpleSound("Sounds/SFX/item_broom");
    // Backwards again, because TurnInBlock erases the entry it is given.
    for (std::size_t k = _lendBlockList.size(); k-- > 0;) {
        BlockController* block = _lendBlockList[k];
        const int tier = block->GetTier();
        if (tier != 1 && tier != 2) continue;
        // The effect must come before TurnInBlock, which moves the block to the parking place;
        // read later, the position would be wrong.
        if (EffectManager* effects = EffectManager::_instance)
            effects->PlayClearLowTierEffect(block->transform()->position());
        if (block->_tile && block->_tile->GetBlock() == block)
            block->_tile->SetBlock(nullptr, false);
        TurnInBlock(block);
    }
    // The swept board gets its own snapshot, so the broom can be undone like a move.
    SaveCurrentBlockState();
    if (_onItemsChanged) _onItemsChanged();
    return true;
}

// Unlike the broom, this saves no snapshot and does not call _onItemsChanged.
bool PlayBoardController::DestroyBlock(BlockController* block) {
    if (!block) return false;
    if (!CheckPossibleCleanerItem()) {
        Debug::LogWarning("PlayBoardController.DestroyBlock: refused, the last block stays");
        return false;
    }
    // Read first, so that clearing the tile does not depend on what returning the block leaves in
    // it.
    TileController* tile = block->_tile;
    TurnInBlock(block);
    if (tile && tile->GetBlock() == block) tile->SetBlock(nullptr, false);
    return true;
}

// The raised tier may reach the best one found but not pass it, and must stay below the landmark.
// With landmark 8 and found tier 6, a 5 may become 6 but a 6 may not rise. With found tier 8, a 6
// may become 7, but a 7 would reach the landmark and is refused.
bool PlayBoardController::IsTierUpTarget(const BlockController* block) const {
    if (!block || !GameData::_playerStat) return false;
    const int tier = block->GetTier();
    return tier > 0 && tier < FoundTierOfSelection(GameData::_playerStat) &&
           tier < GetLandmarkTier() - 1;
}

// Tier 0 is a pooled or consumed block, so neither can be picked.
bool PlayBoardController::IsCleanerTarget(const BlockController* block) const {
    return block && block->GetTier() > 0;
}

// Sets colour and tier text for targets and others alike, so switching from one item to the other
// leaves no marks of the first behind.
void PlayBoardController::HighlightTargets(bool forTierUp) {
    for (auto& column : _tileList)
        for (TileController* tile : column) {
            BlockController* block = tile->GetBlock();
            if (!block) continue;
            const bool target = forTierUp ? IsTierUpTarget(block) : IsCleanerTarget(block);
            if (target)
                block->SetBlockOriginColor();
            else
                block->SetBlockColor(Constants::_tileDisabledColor);
            // The magic stick shows every block's tier; the hammer only its targets'.
            block->SetOnOffTierText(forTierUp || target);
        }
}

void PlayBoardController::SetOnPlusItemBoard() {
    HighlightTargets(true);
}

void PlayBoardController::SetOnCleanerItemBoard() {
    HighlightTargets(false);
}

// Undoes both changes made by HighlightTargets, colour and tier text, for the blocks lying on
// tiles.
void PlayBoardController::SetOffMode() {
    for (auto& column : _tileList)
        for (TileController* tile : column)
            if (BlockController* block = tile->GetBlock()) {
                block->SetBlockOriginColor();
                block->SetOnOffTierText(false);
            }
}

}  // namespace tg
