#include "HudFixture.h"

#include "app/LocalizationManager.h"
#include "app/UiKit.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "model/Constants.h"
#include "ui/play/PlayBoardRig.h"

namespace tg::test {

void HudFixture::SetUp() {
    EngineFixture::SetUp();
    Screen::SetSize(750, 1334);
    static const bool tableFilled = (Constants::InitConstant(), true);
    (void)tableFilled;
    GameData::LoadData();  // an empty store: the new-record values
    GameData::_prevData = PrevData{};
}

void HudFixture::TearDown() {
    PlaySceneManager::_testingKeys = false;
    EngineFixture::TearDown();
    GameData::_playerStat.reset();
    GameData::_prevData.reset();
}

void HudFixture::StartScene(Country country, DifficultyState difficulty) {
    Record()._selectedCountry = country;
    Record()._selectedDifficulty = difficulty;
    GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    LocalizationManager::_instance->LoadStartLanguage();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition(Vec3(-7.0f, 11.0f, -7.0f));
    cameraObject->transform()->LookAt(Vec3(0.0f));
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<Camera>();
    const PlayBoardRig rig = BuildPlayBoardRig(camera);
    board = rig.board;
    driver = rig.driver;

    hud = PlaySceneUIController::Create(UiKit::MakeCanvas("PlayUI", 0)->transform());
    itemCount = ItemCountUIController::Create(UiKit::MakeCanvas("PanelUI", 10)->transform());
    flash = FlashUIController::Create(UiKit::MakeCanvas("FlashCanvas", 100)->transform());
    Frames(1);
    AudioDevice::Null()->ClearRecord();
}

void HudFixture::StoreGame(const Tiers& tiers) {
    GameData::_prevData->_prevRideIndexList = {
        std::vector<std::int32_t>(tiers.begin(), tiers.end())};
    GameData::_prevData->_prevScoreList = {0};
}

void HudFixture::Lay(const Tiers& tiers) {
    const PrevData kept = *GameData::_prevData;
    StoreGame(tiers);
    board->RegenerateBoard();
    *GameData::_prevData = kept;
}

Tiers HudFixture::Read() const {
    Tiers out;
    for (int i = 0; i < board->_mapSize; ++i)
        for (int j = 0; j < board->_mapSize; ++j) {
            const BlockController* b = board->GetTile(i, j)->GetBlock();
            out.push_back(b ? b->GetTier() : 0);
        }
    return out;
}

PlayerStatistics HudFixture::Stored() const {
    const PlayerStatistics live = *GameData::_playerStat;
    GameData::LoadData();
    PlayerStatistics stored = *GameData::_playerStat;
    *GameData::_playerStat = live;
    return stored;
}

void HudFixture::Click(const Button* button) {
    ASSERT_NE(button, nullptr);
    const Vec2 centre = button->gameObject()->rectTransform()->ScreenBounds().center();
    Input::FeedPointerDown(centre);
    Frames(1);
    Input::FeedPointerUp(centre);
    Frames(1);
}

void HudFixture::PressKey(KeyCode key) {
    Input::FeedKey(key, true);
    Frames(1);
    Input::FeedKey(key, false);
    Frames(1);
}

int HudFixture::Sounds(const std::string& clip) const {
    return static_cast<int>(AudioDevice::Null()->PlayedClip(clip).size());
}

}  // namespace tg::test
