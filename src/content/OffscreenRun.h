#pragma once
// RunOffscreen: the engine started on an off-screen OpenGL context for a command that makes
// pictures and ends the program (the gallery, the icons).
#include <functional>
#include <string>

namespace tg {

// Starts the engine off-screen with a throw-away data folder (the player's save is never
// touched), loads an empty scene, calls `draw` and stops again. Returns the exit code: 0 when
// `draw` returned true, 1 when it did not or no OpenGL context could be made. `command` names
// the option in the error line.
int RunOffscreen(const std::string& command, const std::function<bool()>& draw);

}  // namespace tg
