#pragma once
// SceneFlow: every way from one scene to another, each behind the loading indicator, with what
// must happen before the load. A scene change replaces the current scene at the end of the frame;
// the indicator goes with the old scene, so no frame between the two is left bare. A scene that
// is not in the program is logged and the current one stays.
#include <cstdint>
#include <span>
#include <string>

#include "model/Country.h"
#include "model/Enums.h"

namespace tg {

class SceneFlow {
public:
    static constexpr const char* kWorldScene = "WorldScene";
    static constexpr const char* kPlayScene = "InGameScene";

    // Opens the current scene's loading indicator (when it has one) and loads `scene`.
    static void Load(const std::string& scene);

    // A difficulty is chosen to play: the choice goes into the record, then the play scene.
    static void StartGame(Country country, Enums::DifficultyState difficulty);
    // The player takes up the interrupted game: the play scene restores it.
    static void ContinueGame();
    // The result panel's play-again: a fresh game in the same country and difficulty.
    static void PlayAgain();
    // Leaving play for the world map (the result or the pause panel): the interrupted game is
    // dropped first.
    static void BackToWorld();
    // A new language is loaded already: the current scene again, so every label takes it.
    static void ReloadForLanguage();
    // A record came back from the server: it replaces ours and is saved, the interrupted game
    // is dropped and the world map opens again. Bytes that do not decode change nothing and
    // load nothing; returns whether the record was taken.
    static bool RestoreToWorld(std::span<const std::uint8_t> record);
};

}  // namespace tg
