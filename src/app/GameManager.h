#pragma once
// GameManager: the application manager. Created once, by whichever scene needs it first, and
// kept for the whole run: it loads the player record and the snapshot list, fills the landmark
// table, picks the language, registers the music tracks, and saves the record when the
// application goes to the background. From its start on it runs the mission refresh once a
// second, across every scene.
#include <string>

#include "engine/core/Component.h"
#include "model/Enums.h"

namespace tg {

class GameManager : public Component {
public:
    static inline GameManager* _instance = nullptr;

    static inline const std::string kMissionRefreshSequence = "CheckMissionRefresh";
    static constexpr float kMissionRefreshInterval = 1.0f;
    // The music tracks, music indices 0 to 3: the three countries, then the world map.
    static constexpr const char* kMusicTracks[] = {"Sounds/BGM/egypt_bgm", "Sounds/BGM/usa_bgm",
                                                   "Sounds/BGM/china_bgm", "Sounds/BGM/lobby_bgm"};

    // The manager, created on first use on a run-long object "GameManager".
    static GameManager* GetSharedInstance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Checks the mission slots once a second for the rest of the run.
    Sequence CheckMissionRefresh();
    // One check: the first missions of a new player, or new missions in slots whose wait is over.
    void CheckRefresh();
    // Draws a new mission into an empty slot (also the mission list's refill button).
    void RefillMission(int missionIndex);
    // Something happened that missions count: advances every matching slot.
    void ProgressMission(Enums::MissionType missionType, int param0, int param1);
};

}  // namespace tg
