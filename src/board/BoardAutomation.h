#pragma once
// Script commands and state-dump sections of the board, so headless runs can play a game:
//   board-start       build the board for the record's selected country and difficulty, and
//                     resume the stored game or deal a new one
//   board-move DIR    one swipe (Upper, Left, Right or Lower) and, when it changed the board,
//                     the spawn step after the settle delay, as the play scene does
// Dump sections: "board" (tiers by tile, max tier, movable, snapshot count), "record" (the
// player record) and "snapshots" (the snapshot list).

namespace tg {

void RegisterBoardAutomation();

}  // namespace tg
