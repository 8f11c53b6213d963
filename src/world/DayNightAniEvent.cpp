/*
 * Passes both light events to one helper that walks the current board's two block lists.
 */
#include "world/DayNightAniEvent.h"

#include "board/BlockController.h"
#include "board/PlayBoardController.h"

namespace tg {

void DayNightAniEvent::SetOnBlockLight() {
    SetBlockLights(true);
}

void DayNightAniEvent::SetOffBlockLight() {
    SetBlockLights(false);
}

void DayNightAniEvent::SetBlockLights(bool isOn) {
    PlayBoardController* board = PlayBoardController::_instance;
    // Without a board there are no lights to switch, and empty slots in either list are skipped.
    if (!board) return;
    for (BlockController* block : board->GetBlockList())
        if (block) block->SetOnOffLightObject(isOn);
    for (BlockController* block : board->GetLendBlockList())
        if (block) block->SetOnOffLightObject(isOn);
}

}  // namespace tg
