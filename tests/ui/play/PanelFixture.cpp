/*
 * Builds a play scene with the real board, driver, camera and panels, and gives tests the means to
 * operate it and look at the result. SetUp replaces the two scenes with load counters, watches
 * whether the loading indicator covers a scene change and registers the music. A test then calls
 * StartScene, which fills the members that the helpers below read, so helpers touching the camera
 * must not be used before it. Input helpers feed pointer and key events and run frames, while the
 * query helpers read panels, sounds, analytics and back-key handlers. TearDown fails a test that
 * left errors in the log.
 */
#include "PanelFixture.h"

#include "app/AudioManager.h"
#include "app/LoadingUIController.h"
#include "app/LocalizationManager.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "board/InGameCameraController.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/Constants.h"
#include "ui/play/PlayBoardRig.h"

namespace tg::test {
namespace {

// The order matters: the tracks are added one by one, and StartScene picks one by the country's
// number, so Egypt, USA and China must come first, in that order.
constexpr const char* kTracks[] = {"Sounds/BGM/egypt_bgm", "Sounds/BGM/usa_bgm",
                                   "Sounds/BGM/china_bgm", "Sounds/BGM/lobby_bgm"};

}  // namespace

void PanelFixture::SetUp() {
    GameFixture::SetUp();
    // A scene change requested by a panel only raises a counter here, so the objects under test
    // are not followed by a real scene.
    SceneManager::Register("InGameScene", [this] { ++playSceneLoads; });
    SceneManager::Register("WorldScene", [this] { ++worldSceneLoads; });
    // The last frame drawn before a scene change shows the loading indicator, or not.
    coverHook = App::AddHook(FramePhase::Render, [this] {
        // Frames without a pending load say nothing about the cover. A load that stays pending
        // over several rendered frames adds one for each of them.
        if (!SceneManager::HasPendingLoad()) return;
        const LoadingUIController* loading = LoadingUIController::_instance;
        // Exactly one of the two counters goes up. A missing indicator counts as bare, just like
        // one that is hidden or sits under a hidden parent.
        ++(loading && loading->gameObject()->activeInHierarchy() ? coveredLoads : bareLoads);
    });

    AudioManager* audio = AudioManager::GetSharedInstance();
    for (const char* track : kTracks) audio->AddBgmAudioClip(track, true);
    back = AndroidBackButtonManager::GetSharedInstance();
}

void PanelFixture::TearDown() {
    // The hook captures this fixture, so it has to go before the fixture is destroyed.
    App::RemoveHook(coverHook);
    // The panels report no errors, whatever the player does.
    EXPECT_EQ(Debug::ErrorCount(), 0) << [] {
        // The streamed message is evaluated only when the check fails, so a passing test never
        // collects the log.
        std::string lines;
        for (const std::string& line : Debug::RecentLines(20)) lines += line + "\n";
        return lines;
    }();
    GameFixture::TearDown();
}

void PanelFixture::StartScene(Country country, DifficultyState difficulty, const Tiers& stored) {
    // Country and difficulty are set before the board is stored and before anything is built, so
    // that the scene is created for this choice.
    Record()._selectedCountry = country;
    Record()._selectedDifficulty = difficulty;
    // An empty list means that no game is stored.
    if (!stored.empty()) StoreGame(stored);
    // The script is loaded before the panels are created further down, so their texts can be
    // looked up from the start.
    GameObject::Create("LocalizationManager")
        ->AddComponent<LocalizationManager>()
        ->LoadScript(SystemLanguage::English);

    // The play screen's bottom handler, registered the way every main screen does it.
    playScreen = GameObject::Create("PlayScreen")->AddComponent<PlayScreenStandIn>();
    back->ClearBackButtonEvent();
    back->SetBackButtonEvent(BoundAction::Bind<&PlayScreenStandIn::BackButtonEvent>(playScreen));

    cameraController = InGameCameraController::Create({0.0f, 15.0f, -11.0f}, Vec3(0.0f), 40.0f);
    camera = cameraController->_mainCamera.get();
    const PlayBoardRig rig = BuildPlayBoardRig(camera);
    board = rig.board;
    driver = rig.driver;

    GameObject* canvas = UiKit::MakeCanvas("PanelUI", 10);
    noMoreMove = NoMoreMoveUIController::Create(canvas->transform());
    result = ResultUIController::Create(canvas->transform());
    pause = InGamePauseUIController::Create(canvas->transform());
    GameObject* popupCanvas = UiKit::MakeCanvas("PopupUI", 20);
    popup = PopupUIController::Create(popupCanvas->transform());
    LoadingUIController::Create();
    AudioManager::GetSharedInstance()->PlayBGM(static_cast<int>(country));
    // One frame lets the new objects start. The sounds and events recorded up to here are then
    // dropped, so a test counts only what it caused itself.
    Frames(1);
    ClearSounds();
    Analytics::ClearRecent();
}

Tiers PanelFixture::StuckBoard(int top) {
    // A checkerboard of 1 and 2: no two neighbours alike, in any direction.
    Tiers t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) t.push_back((i + j) % 2 == 0 ? 1 : 2);
    // Cell 0 borders cells 1 and 4, where i + j is 1 and the tier therefore 2. The board stays
    // stuck for any top but 2, which would make two matching pairs.
    t[0] = top;  // its neighbours are all 2s
    return t;
}

void PanelFixture::Click(Button* button) {
    // A panel that has just opened is still moving, and the centre of its button would be
    // somewhere else by the time the press lands.
    Frames(20);  // the appear clip has settled
    ClickCentre(button);
}

void PanelFixture::PressBack() {
    PressKey(KeyCode::Escape);
}

void PanelFixture::Drag(const Vec2& from, const Vec2& by, int steps, bool release) {
    Input::FeedPointerDown(from);
    Frames(1);
    for (int k = 1; k <= steps; ++k) {
        // Each move is measured from the start, not from the last point, so no error adds up: 100
        // pixels in 4 steps stop at 25, 50, 75 and 100. Every stop gets a frame of its own.
        Input::FeedPointerMove(from + by * (static_cast<float>(k) / static_cast<float>(steps)));
        Frames(1);
    }
    // Without the release the pointer stays down, so a test can look at the state in the middle of
    // a drag.
    if (release) {
        Input::FeedPointerUp(from + by);
        Frames(1);
    }
}

bool PanelFixture::Hidden(const Component* panel) {
    // Both must hold: the panel is switched off and parked at exactly y 5000. One that is inactive
    // but still in place doesn't count as hidden.
    return !panel->gameObject()->activeSelf() &&
           panel->transform()->localPosition() == Vec3(0, 5000, 0);
}

bool PanelFixture::Visible(const Button* button) {
    // A null button counts as not visible, and so does an active one inside a hidden panel.
    return button && button->gameObject()->activeInHierarchy();
}

int PanelFixture::Sounds(const std::string& clip) {
    return static_cast<int>(AudioDevice::Null()->PlayedClip(clip).size());
}

void PanelFixture::ClearSounds() {
    AudioDevice::Null()->ClearRecord();
}

// One entry per matching event, so the size of the result is how often it was reported, and each
// entry keeps that event's parameters.
std::vector<std::vector<std::pair<std::string, std::string>>> PanelFixture::Events(
    const std::string& name) {
    std::vector<std::vector<std::pair<std::string, std::string>>> out;
    for (const AnalyticsEvent& e : Analytics::Recent())
        if (e.name == name) out.push_back(e.parameters);
    return out;
}

int PanelFixture::HandlerCount(const BoundAction& handler) const {
    // Counts instead of searching, so a handler registered twice is noticed.
    int n = 0;
    for (const BoundAction& h : back->handlers())
        if (h == handler) ++n;
    return n;
}

std::string PanelFixture::Localized(const std::string& key) const {
    return LocalizationManager::_instance->GetLocalizedString(key);
}

AudioSource* PanelFixture::Track(int index) const {
    // An index beyond the registered tracks throws here instead of reading past the list.
    return AudioManager::_bgmAudioSourceList.at(static_cast<std::size_t>(index)).get();
}

bool PanelFixture::CameraAt(const Vec3& localPos) const {
    return glm::distance(cameraController->CameraTransform()->localPosition(), localPos) < 1e-3f;
}

bool PanelFixture::ViewTurnedBy(float degrees) const {
    // The angle is relative to the anchor's resting yaw, so 0 means a view that hasn't been
    // turned.
    const Quat expected = EulerToQuat({0.0f, degrees + InGameCameraController::kAnchorYaw, 0.0f});
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so this limit allows about half a
    // degree.
    return std::abs(glm::dot(cameraController->_mainCamAnchor->rotation(), expected)) > 0.99999f;
}

std::string PanelFixture::Label(Button* button) {
    tg::Text* label = UiKit::ButtonLabel(button);
    return label ? label->text() : std::string();
}

}  // namespace tg::test
