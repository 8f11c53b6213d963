/*
 * Prepares the player's data, language and music when the one manager awakes, then passes mission
 * calls on to Missions and saves or syncs the record as the application is paused and resumed.
 * Awake claims `_instance` before loading anything, and Start launches the repeating mission check
 * after that.
 */
#include "app/GameManager.h"

#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/Missions.h"
#include "app/SaveNotice.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/SocialLoginService.h"
#include "model/Constants.h"
#include "model/GameData.h"

namespace tg {

GameManager* GameManager::GetSharedInstance() {
    if (!_instance) {
        auto* go = GameObject::Create("GameManager");
        DontDestroyOnLoad(go);
        go->AddComponent<GameManager>();
    }
    return _instance;
}

void GameManager::Awake() {
    // A second manager removes itself before it can load or register anything.
    if (_instance && _instance != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
    if (SocialLoginService* login = SocialLoginService::Active()) login->Initialize();
    Analytics::LogEvent("app_lanched");
    // Skipped when a record is already in memory, so a later manager does not load over it.
    if (!GameData::_playerStat) {
        GameData::LoadData();
        GameData::LoadPrevData();
        Constants::InitConstant();
        SaveNotice::Start();
    }
    if (LocalizationManager* loc = LocalizationManager::_instance) loc->LoadStartLanguage();
    AudioManager* audio = AudioManager::GetSharedInstance();
    // Filled only when empty, because a track's position is its music index.
    if (AudioManager::_bgmAudioSourceList.empty())
        for (const char* track : kMusicTracks) audio->AddBgmAudioClip(track, true);
}

void GameManager::Start() {
    StartSequence(kMissionRefreshSequence, CheckMissionRefresh());
}

Sequence GameManager::CheckMissionRefresh() {
    for (;;) {
        CheckRefresh();
        co_await Wait(kMissionRefreshInterval);
    }
}

void GameManager::CheckRefresh() {
    Missions::CheckRefresh();
}

void GameManager::RefillMission(int missionIndex) {
    Missions::RefillMission(missionIndex);
}

void GameManager::ProgressMission(Enums::MissionType missionType, int param0, int param1) {
    Missions::ProgressMission(missionType, param0, param1);
}

void GameManager::OnDestroy() {
    // A rejected duplicate must not clear the live manager's pointer.
    if (_instance == this) _instance = nullptr;
}

void GameManager::OnApplicationPause(bool paused) {
    if (!GameData::_playerStat) return;
    // Sent to the background: the record is saved (and backed up for a social login). Back
    // again: what other machines saved meanwhile is joined in.
    if (paused)
        GameData::SaveData(true);
    else
        GameData::SyncWithBackup();
}

}  // namespace tg
