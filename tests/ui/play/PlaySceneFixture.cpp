/*
 * Builds a small play scene for tests and feeds it input frame by frame. StartScene must come
 * first, since the tile lookup needs its camera and board. Pointer events are fed to Input and
 * then given a frame to be handled, while PlayScript drives whole App frames with a script runner
 * hooked in before each one. Board commands in scripts need UseScripts beforehand, which also
 * arranges for the App's shutdown in TearDown.
 */
#include "PlaySceneFixture.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/core/App.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "ui/play/BoardAutomation.h"

namespace tg::test {

void PlaySceneFixture::StartScene(Country country, DifficultyState difficulty) {
    Record()._selectedCountry = country;
    Record()._selectedDifficulty = difficulty;
    // From the board's lower left corner: board Upper is up-left on screen, Right up-right.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition(Vec3(-7.0f, 11.0f, -7.0f));
    cameraObject->transform()->LookAt(Vec3(0.0f));
    camera = cameraObject->AddComponent<Camera>();
    const PlayBoardRig rig = BuildPlayBoardRig(camera);
    board = rig.board;
    driver = rig.driver;
    Frames(1);
}

void PlaySceneFixture::TearDown() {
    if (_usesScripts) App::Shutdown();
    BoardFixture::TearDown();
}

void PlaySceneFixture::UseScripts() {
    ScriptRunner::RegisterBuiltins();
    RegisterBoardAutomation();
    _usesScripts = true;
}

std::string PlaySceneFixture::PlayScript(const std::string& script, int frameLimit, double dt) {
    ScriptRunner runner;
    // A script that does not load returns its error here, before a hook is added that would need
    // removing.
    if (!runner.LoadText(script)) return runner.error();
    const int hook = App::AddHook(FramePhase::BeforeFrame, [&] { runner.Advance(); });
    for (int f = 0; f < frameLimit && !runner.finished(); ++f) App::RunFrame(dt);
    // The hook holds a reference to the local runner, so it has to go before this function
    // returns.
    App::RemoveHook(hook);
    return runner.finished() ? runner.error() : "the script did not finish";
}

Vec2 PlaySceneFixture::Centre() {
    return {static_cast<float>(Screen::width()) / 2.0f,
            static_cast<float>(Screen::height()) / 2.0f};
}

void PlaySceneFixture::Drag(const Vec2& from, const std::vector<Vec2>& moves) {
    Input::FeedPointerDown(from);
    Frames(1);
    for (const Vec2& p : moves) {
        Input::FeedPointerMove(p);
        Frames(1);
    }
    Input::FeedPointerUp(moves.empty() ? from : moves.back());
    Frames(1);
}

void PlaySceneFixture::DragBy(const Vec2& step, int steps) {
    std::vector<Vec2> moves;
    // Starts at k = 1, as the press itself is at the centre: step (20, 20) and 5 steps end (100,
    // 100) away from it.
    for (int k = 1; k <= steps; ++k) moves.push_back(Centre() + step * static_cast<float>(k));
    Drag(Centre(), moves);
}

void PlaySceneFixture::PressRelease(const Vec2& press, const Vec2& release) {
    Input::FeedPointerDown(press);
    Frames(1);
    // Move and release share one frame, unlike in Drag, which gives each move its own.
    Input::FeedPointerMove(release);
    Input::FeedPointerUp(release);
    Frames(1);
}

Vec2 PlaySceneFixture::TileScreen(int i, int j) const {
    const Vec3 p = camera->WorldToScreenPoint(board->GetTile(i, j)->transform()->position());
    return {p.x, p.y};
}

}  // namespace tg::test
