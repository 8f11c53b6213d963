#pragma once
// GameManager: the application manager. Created once, by whichever scene needs it first, and
// kept for the whole run: it loads the player record and the snapshot list, fills the landmark
// table, picks the language, registers the music tracks, and saves the record when the
// application goes to the background.
#include "engine/core/Component.h"

namespace tg {

class GameManager : public Component {
public:
    static inline GameManager* _instance = nullptr;

    // The manager, created on first use on a run-long object "GameManager".
    static GameManager* GetSharedInstance();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace tg
