#pragma once
// EngineFixture: a headless engine for one test. A fresh empty scene, a fixed frame step,
// a pinned clock, a seeded random generator, a portrait screen of the interface's reference
// size and a preference store in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/input/Input.h"

namespace tg {
class Button;
class Component;
}  // namespace tg

namespace tg::test {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    // Runs `n` frames of kDt each.
    void Frames(int n);
    // Runs frames until at least `seconds` of game time have passed.
    void RunFor(double seconds);
    // Runs frames, giving the network real time between them (a few milliseconds each), until
    // `condition` holds or 30 s of real time pass; whether it holds.
    bool RunUntil(const std::function<bool()>& condition);
    // A fresh folder for this test, removed at the end.
    const std::filesystem::path& TempDir();

    // A real press and release on the button's centre through the pointer, a frame each.
    void ClickCentre(const Button* button);
    // A key pressed and released, a frame each.
    void PressKey(KeyCode key);
    // A panel shown: active at (0, 0, 0), as panels stand when open.
    static bool Shown(const Component* panel);

private:
    std::filesystem::path _temp;
};

// A unique empty folder under the system temp folder.
std::filesystem::path MakeTempDir(const std::string& tag);

}  // namespace tg::test
