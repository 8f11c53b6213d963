#pragma once
// GameScenes: registers every scene the program can load by name.
namespace tg {

void RegisterGameScenes();

}  // namespace tg
