#pragma once
// Script commands and state-dump sections of the board, so headless runs can play a game:
//   board-start       build the board for the record's selected country and difficulty, and
//                     resume the stored game or deal a new one
//   board-move DIR    one swipe (Upper, Left, Right or Lower) and, when it changed the board,
//                     the spawn step after the settle delay, as the play scene does
//   swipe DIR         a drag on the play scene's input surface from the screen centre along
//                     the screen diagonal of DIR, through the same events as a mouse; then
//                     frames until the board has settled
//   tap-tile I J      press and release on tile (i, j) as the play camera shows it
//   autoplay N [items]  up to N swipes, each a drag as above, keeping the big buildings in the
//                     lower left corner; with "items" an item now and then and at a dead end,
//                     where it first leaves the dead end's panel with the back key. Ends early
//                     when the game is won or stuck, or when a panel stays over the board.
// Dump sections: "board" (tiers by tile, max tier, movable, snapshot count), "record" (the
// player record), "snapshots" (the snapshot list), "driver" (the play-scene driver's flags)
// and "autoplay" (swipes, items and how the last autoplay ended).
#include <functional>
#include <string>

namespace tg {

void RegisterBoardAutomation();

// Called by autoplay after every swipe has settled and every item has acted, with "swipe",
// "undo", "broom", "hammer" or "magic stick" (soak tests check the board there).
using AutoplayObserver = std::function<void(const std::string& action)>;
void SetAutoplayObserver(AutoplayObserver observer);
// Forgets the observer and the last autoplay's summary, as a new run starts (tests run many
// games in one process).
void ResetBoardAutomation();

}  // namespace tg
