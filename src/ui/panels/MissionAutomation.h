#pragma once
// MissionAutomation: what the missions add to state dumps ("missions": the three slots as
// stored, whether the list is open, and the completion toast's queue).
namespace tg {

void RegisterMissionAutomation();

}  // namespace tg
