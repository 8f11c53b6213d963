#pragma once
// PlaySceneFixture: a headless play scene. A camera looks at the board from its lower left
// corner, as the play view does, and the board-and-driver rig is built under it; helpers press,
// drag and tap through the real pointer path (input, interface events, ray casts).
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "support/BoardFixture.h"
#include "ui/play/PlayBoardRig.h"
#include "ui/play/PlaySceneManager.h"

namespace tg::test {

class PlaySceneFixture : public BoardFixture {
protected:
    using GameFixture::Lay;
    using GameFixture::Read;

    // Builds the scene for the selection and runs its first frame, in which the board is
    // dealt, or resumed from the snapshot list as it stands.
    void StartScene(Country country = Country::Egypt,
                    DifficultyState difficulty = DifficultyState::Normal);
    // Replaces the board's blocks (the snapshot list stays as it is).
    void Lay(const Tiers& tiers) { GameFixture::Lay(board, tiers); }
    Tiers Read() const { return GameFixture::Read(board); }

    // Press at `from`, one frame for each point of `moves`, release at the last point.
    void Drag(const Vec2& from, const std::vector<Vec2>& moves);
    // A drag of the kind a player makes: from the screen centre, `steps` moves of `step`.
    void DragBy(const Vec2& step, int steps = 5);
    // Press on one screen point, release on another (a frame each).
    void PressRelease(const Vec2& press, const Vec2& release);
    // Where tile (i, j) is on screen.
    Vec2 TileScreen(int i, int j) const;
    void TapTile(int i, int j) { PressRelease(TileScreen(i, j), TileScreen(i, j)); }
    // Long enough for any swipe, item or pop to finish (not the win's delays).
    void Settle() { RunFor(0.7); }
    // Registers the script commands, the board's among them, for PlayScript; the run's hooks
    // and objects go at the end of the test.
    void UseScripts();
    // Plays `script` to its end in frames of `dt` and returns the runner's error (empty when it
    // ran through). The state is left as the script left it.
    std::string PlayScript(const std::string& script, int frameLimit = 6000, double dt = kDt);
    static Vec2 Centre();
    void TearDown() override;

    Camera* camera = nullptr;
    PlayBoardController* board = nullptr;
    PlaySceneManager* driver = nullptr;

private:
    bool _usesScripts = false;
};

}  // namespace tg::test
