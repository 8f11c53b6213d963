#include "support/GameFixture.h"

#include "app/AudioManager.h"
#include "app/MissionScreens.h"
#include "board/BlockController.h"
#include "board/PlayBoardController.h"
#include "board/TileController.h"
#include "engine/platform/Toast.h"
#include "model/Constants.h"
#include "ui/play/BoardAutomation.h"
#include "ui/play/PlaySceneManager.h"

namespace tg::test {

namespace {

// Once a run, as the application manager does.
void FillLandmarkTable() {
    static const bool filled = (Constants::InitConstant(), true);
    (void)filled;
}

}  // namespace

void GameFixture::SetUp() {
    // Before the engine clears the log: a test of the table may have filled it already, and a
    // second fill says so.
    FillLandmarkTable();
    EngineFixture::SetUp();
    ResetRecord();
}

void GameFixture::TearDown() {
    EngineFixture::TearDown();  // the scene's objects go first: some save on their way out
    ResetGameStatics();
}

void GameFixture::ResetRecord() {
    FillLandmarkTable();  // a block is built by its landmark tier
    GameData::LoadData();
    GameData::_prevData = PrevData{};
}

void GameFixture::ForgetLoaded() {
    GameData::_playerStat.reset();
    GameData::_prevData.reset();
}

void GameFixture::ResetGameStatics() {
    ForgetLoaded();
    GameData::_isFirstLanchingAction = false;
    BlockController::s_buildTierModel = nullptr;
    Toast::SetPresenter(nullptr);
    ResetBoardAutomation();
    PlaySceneManager::_testingKeys = false;
    MissionScreens::Reset();
    // The service is gone with the scene; its lists would still name the old sources.
    AudioManager::_bgmAudioSourceList.clear();
    AudioManager::_audioSourceDictionary.clear();
}

void GameFixture::StoreGame(const Tiers& tiers) {
    Prev()._prevRideIndexList = {std::vector<std::int32_t>(tiers.begin(), tiers.end())};
    Prev()._prevScoreList = {0};
}

void GameFixture::Lay(PlayBoardController* board, const Tiers& tiers) {
    const PrevData kept = Prev();
    StoreGame(tiers);
    board->RegenerateBoard();
    Prev() = kept;
}

Tiers GameFixture::Read(const PlayBoardController* board) {
    Tiers out;
    for (int i = 0; i < board->_mapSize; ++i)
        for (int j = 0; j < board->_mapSize; ++j) {
            const BlockController* b = board->GetTile(i, j)->GetBlock();
            out.push_back(b ? b->GetTier() : 0);
        }
    return out;
}

PlayerStatistics GameFixture::Stored() {
    const PlayerStatistics live = Record();
    GameData::LoadData();
    PlayerStatistics stored = Record();
    Record() = live;
    return stored;
}

}  // namespace tg::test
