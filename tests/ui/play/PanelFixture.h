#pragma once
// PanelFixture: a headless play scene with the three end-of-game and pause panels above a real
// board and driver: English texts, the four music tracks, the generic pop-up, and a play-screen
// stand-in that holds the bottom back-key handler (as the HUD does). Helpers click through the
// real pointer path and read what the player would see and hear.
#include <string>
#include <vector>

#include "app/AndroidBackButtonManager.h"
#include "app/PopupUIController.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "model/Enums.h"
#include "support/GameFixture.h"
#include "ui/play/InGamePauseUIController.h"
#include "ui/play/NoMoreMoveUIController.h"
#include "ui/play/PlaySceneManager.h"
#include "ui/play/ResultUIController.h"

namespace tg::test {

// The play screen's part in the back-key rules: the scene's bottom handler.
class PlayScreenStandIn : public Component {
public:
    int backs = 0;
    void BackButtonEvent() { ++backs; }
};

class PanelFixture : public GameFixture {
protected:
    using DifficultyState = Enums::DifficultyState;
    using GameFixture::Read;

    void SetUp() override;
    void TearDown() override;

    // Builds the scene for the selection (resuming `stored` when given) and runs its first
    // frame: the board is dealt or resumed and every panel has hidden itself.
    void StartScene(Country country = Country::Egypt,
                    DifficultyState difficulty = DifficultyState::Normal, const Tiers& stored = {});

    Tiers Read() const { return GameFixture::Read(board); }
    // A full board without a move whose highest tier is `top` (at tile (0, 0)).
    static Tiers StuckBoard(int top);

    // A real press and release on the button's centre (the panel's clip is let settle first).
    void Click(Button* button);
    // Press and release of the back key (Escape).
    void PressBack();
    // A drag on the screen from `from` by `by` pixels in `steps` frames; `release` ends it.
    void Drag(const Vec2& from, const Vec2& by, int steps, bool release = true);

    // Hidden: inactive and parked at (0, 5000, 0) (EngineFixture::Shown is the open form).
    static bool Hidden(const Component* panel);
    static bool Visible(const Button* button);
    // How often the clip ("UI_button") started since the last ClearSounds.
    static int Sounds(const std::string& clip);
    static void ClearSounds();
    // Analytics events of that name since the scene started, with their parameters.
    static std::vector<std::vector<std::pair<std::string, std::string>>> Events(
        const std::string& name);
    // Whether the back-key list holds this panel's handler, and how often.
    int HandlerCount(const BoundAction& handler) const;
    std::string Localized(const std::string& key) const;
    AudioSource* Track(int index) const;
    // The camera rests at this place of its anchor's frame (one of the controller's views).
    bool CameraAt(const Vec3& localPos) const;
    // The view is turned by `degrees` from the standard corner view.
    bool ViewTurnedBy(float degrees) const;
    // The label text of a button's "Text" child.
    static std::string Label(Button* button);

    AndroidBackButtonManager* back = nullptr;
    PlayScreenStandIn* playScreen = nullptr;
    InGameCameraController* cameraController = nullptr;
    Camera* camera = nullptr;
    PlayBoardController* board = nullptr;
    PlaySceneManager* driver = nullptr;
    PopupUIController* popup = nullptr;
    NoMoreMoveUIController* noMoreMove = nullptr;
    ResultUIController* result = nullptr;
    InGamePauseUIController* pause = nullptr;
    // Loads of the play scene and of the world scene made by the panels.
    int playSceneLoads = 0;
    int worldSceneLoads = 0;
    // Scene changes whose last frame showed the loading indicator, and those it did not.
    int coveredLoads = 0;
    int bareLoads = 0;

private:
    int coverHook = 0;
};

}  // namespace tg::test
