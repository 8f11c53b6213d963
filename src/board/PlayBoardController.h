#pragma once
// PlayBoardController: the puzzle board. A square of tiles on which pooled building blocks
// slide and merge tier by tier; after a swipe that changed something one low block appears on
// a free tile and a snapshot of the board is kept for undo and for resuming the game.
//
// Tile (i, j): column i grows to the Right, row j grows Upper. Tiles and blocks are children
// of _tileAnchor, 1.0 apart and centred on it. All n x n blocks are made once by InitBoard and
// only ever move between the pool (_blockList) and the in-use list (_lendBlockList).
//
// Between swipes every in-use block lies on exactly one tile with tier 1 or more. During a
// swipe a block merged into keeps its place with tier 0 ("consumed") until Respawn returns it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/BlockController.h"
#include "board/TileController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"
#include "model/Constants.h"
#include "model/Country.h"
#include "model/Direction.h"

namespace tg {

class PlayBoardController : public Component {
public:
    using Direction = tg::Direction;
    using Country = tg::Country;
    // The tile template: makes one tile object under the anchor.
    using TileTemplate = std::function<TileController*(const std::string& name, Transform* parent)>;
    // A country's block template: makes one block object under the anchor.
    using BlockTemplate =
        std::function<BlockController*(const std::string& name, Transform* parent)>;

    // The play scene's board is always 4 x 4, whatever the country and difficulty.
    static constexpr int kBoardSize = 4;
    // Seconds a swipe's blocks slide before they show their new tiers; the spawn step waits
    // as long, so the new block never lands beside a block still moving.
    static constexpr float kSettleSeconds = 0.15f;
    // Where pooled blocks wait, out of sight.
    static inline const Vec3 kPoolPosition{20.0f, 0.0f, 0.0f};

    // The live board.
    static inline PlayBoardController* _instance = nullptr;

    // What the board tells the screens above it, set by the play-scene driver: a change that
    // may have changed which items can act, a new best tier of the selection's country, and
    // the input taken away (false) and given back (true) around the broom's rest.
    using VoidCallback = std::function<void()>;
    using TierCallback = std::function<void(int tier)>;
    using InputCallback = std::function<void(bool enabled)>;
    VoidCallback _onItemsChanged;
    TierCallback _onFoundTierRaised;
    InputCallback _onInputSwitch;

    // Scene layout: the parent of tiles and blocks (this object when left unset), the tile
    // template and each country's block template (by Country).
    Transform* _tileAnchor = nullptr;
    TileTemplate _baseTileTemplate;
    std::array<BlockTemplate, Constants::_countryCount> _blockTemplates;

    // _tileList[i][j] is tile (i, j).
    std::vector<std::vector<TileController*>> _tileList;
    // Idle blocks (tier 0, parked) and blocks in use (on a tile, or consumed this swipe).
    std::vector<BlockController*> _blockList;
    std::vector<BlockController*> _lendBlockList;

    // Side length n.
    int _mapSize = 0;
    // Slide steps and merges of the current swipe; the driver reads and resets it.
    int _moveCount = 0;
    // Stays 0; written with each snapshot.
    int _score = 0;
    // The slide and merge sounds have played in the current swipe (once each per swipe).
    bool _isMoveSound = false;
    bool _isMergeSound = false;
    // Model only: tiers, tiles and lists change as usual but no picture, tween or timed
    // sequence is started (solvers and benchmarks; pictures are then out of date).
    bool _isModelOnly = false;

    PlayBoardController();

    void Awake() override;
    void OnDestroy() override;
    // Going to the background stores the snapshot list so the game can be resumed.
    void OnApplicationPause(bool paused) override;

    // Builds the n x n tiles with their neighbours and the n x n pooled blocks of the
    // selected country. Once per board; the board starts empty. A record whose selected
    // country or difficulty has no board is logged and builds nothing.
    void InitBoard(int size);
    // Empties the board, then restores the last snapshot or, with none, deals two tier-1
    // blocks and saves the first snapshot. A stored game whose last snapshot puts no block on
    // the board counts as none: it is logged and its snapshots give way to the new deal's.
    void RegenerateBoard();

    // The model part of one swipe (complete on return), and the slides that show it.
    void MoveTileDirection(Direction dir);
    int GetMoveCount() const { return _moveCount; }
    void SetMoveCount(int count) { _moveCount = count; }

    // The spawn step after a swipe that changed the board: returns consumed blocks, clears
    // the per-swipe marks, places one block of `respawnTier` and saves a snapshot.
    void Respawn(int respawnTier);
    // The tier of the block a spawn step places, drawn from the shared random generator:
    // mostly tier 1, now and then tier 2 (the odds are set at the top of the board's source).
    static int DrawRespawnTier();
    // Appends a snapshot of the tiers on the board, dropping the oldest beyond the stored
    // record's limit.
    void SaveCurrentBlockState();
    int GetPrevStateCount() const;
    // Puts the blocks of `snapshot` on the (empty) board at once and returns how many it
    // placed. Entries that are no tier of this board are logged and left empty.
    int RestoreBlockState(const std::vector<std::int32_t>& snapshot);

    // Places one block of `tier` on a random free tile (shared random generator); with no
    // free tile nothing happens.
    void RandomConstructBlock(int tier);
    // Takes the first pooled block into use with `tier` shown at once; null when the pool is
    // empty. Neither this nor TurnInBlock touches tiles.
    BlockController* RentBlock(int tier);
    // Returns a block to the end of the pool: tier 0, parked, marks cleared.
    void TurnInBlock(BlockController* block);
    // Raises a block one tier (the picture follows later) and records a newly found tier.
    void PlusOneTier(BlockController* block);

    // The dead-end test along the axis of `dir`: true when a tile of that axis is free or two
    // neighbours on it share a tier below the landmark tier.
    bool CheckMovable(Direction dir) const;
    // The first in-use block of `tier`, or null.
    BlockController* FindBlockByTier(int tier) const;
    // The highest tier in use, 0 with none.
    int GetCurrentMaxTier() const;
    // Lays all blocks out in a snake from the top right corner, highest tier first, and
    // saves a snapshot.
    void SortBuilding();
    // A short pop of one block's size.
    void BlockPopAnimation(BlockController* block);
    // Takes the player's input away for 0.5 seconds (start it as a sequence on the board).
    Sequence DelayOnInput();

    // --- Undo and the items -------------------------------------------------------------

    // Goes back one snapshot: the board shows the second-to-last one and the last is dropped.
    // Fewer than two snapshots: nothing happens.
    void UndoPlayBoard();
    // The tests behind the four item buttons.
    bool CheckPossibleUndoItem() const;          // more than one snapshot
    bool CheckPossibleCleanerItem() const;       // more than one block in use
    bool CheckPossibleClearLowTierItem() const;  // a tier 1 or 2 block and one above tier 2
    bool CheckPossibleTierUpItem() const { return true; }
    // The broom: every tier 1 and tier 2 block goes back to the pool; input rests 0.5 seconds.
    // Refused (false) unless CheckPossibleClearLowTierItem holds, so it never empties the board.
    bool ClearTier1_Tier2();
    // The hammer's removal: the block goes back to the pool and its tile is cleared. Refused
    // (false) for the last block on the board.
    bool DestroyBlock(BlockController* block);
    // Whether a block on the board may be raised by the magic stick: never to a tier not yet
    // found in the country and never to the landmark.
    bool IsTierUpTarget(const BlockController* block) const;
    // Whether the hammer may take a block: any block on the board.
    bool IsCleanerTarget(const BlockController* block) const;
    // Tints every block that is no valid target of the magic stick (or the hammer).
    void SetOnPlusItemBoard();
    void SetOnCleanerItemBoard();
    // Gives every block on the board its own colour back.
    void SetOffMode();

    const std::vector<BlockController*>& GetBlockList() const { return _blockList; }
    const std::vector<BlockController*>& GetLendBlockList() const { return _lendBlockList; }

    // The tile (i, j), or null outside the board.
    TileController* GetTile(int i, int j) const;
    // The landmark tier of the selected country and difficulty.
    int GetLandmarkTier() const;

private:
    // Distance between tile centres, along both axes.
    static constexpr float _tileWidth = 1.0f;
    static constexpr float _tileHeight = 1.0f;

    // Walks one line from `startTile` against `dir`, sliding and merging its blocks.
    void MoveTile(Direction dir, TileController* startTile);
    Sequence TransferSequence(Ref<BlockController> block, bool isMerged);
    Sequence BlockPopSequence(Ref<BlockController> block);
    // Shows `tier` at once (model only: just sets it).
    void ShowTier(BlockController* block, int tier) const;
    // Raises the found tier of the selected country to `tier` when it is higher.
    void RaiseFoundTier(int tier);
    // Tints the blocks on the board that are no target of the magic stick (forTierUp) or of
    // the hammer; targets keep their own colour.
    void HighlightTargets(bool forTierUp);

    // The landmark tier for the swipe being worked out.
    int _swipeLandmarkTier = 0;
    // The highest tier a block can show.
    int _maxTier = 0;
    // Free tiles of the last placement, kept to avoid allocating per spawn.
    std::vector<TileController*> _freeTiles;
};

}  // namespace tg
