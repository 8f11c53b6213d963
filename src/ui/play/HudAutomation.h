#pragma once
// State-dump sections of the play HUD, for scripts and tests of the binary:
//   "hud"         the item counts and button states, the banner, where the three groups are,
//                 the progress readout, the mission badge and the time of day (null outside
//                 the play scene)
//   "itemCount"   the items-received panel: open or not, and each display shown with its
//                 place and text
//   "flash"       whether the white flash is showing
namespace tg {

void RegisterHudAutomation();

}  // namespace tg
