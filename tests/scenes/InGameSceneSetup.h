#pragma once
// InGameSceneSetup: the game's fresh state (GameFixture) and the real play scene, built through
// its registered builder for a chosen country and difficulty, with an optional stored game to
// resume, and helpers that read its board and where the tiles are on screen.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "model/Country.h"
#include "model/Enums.h"
#include "scenes/InGameScene.h"
#include "support/GameFixture.h"

namespace tg::test {

class InGameSceneSetup : public GameFixture {
public:
    // A whole board by tile index i * 4 + j; `Tiers t{}` is an empty board.
    using Tiers = std::array<std::int32_t, 16>;

    // Loads "InGameScene" at once for the selection; with `stored`, that game is resumed.
    // The first frame has not run yet.
    static InGameScene::Parts Load(
        Country country = Country::Egypt,
        Enums::DifficultyState difficulty = Enums::DifficultyState::Normal,
        const Tiers* stored = nullptr);
    // Screen point (pixels, origin bottom left) of tile (i, j) through the main camera.
    static Vec2 TileScreen(const InGameScene::Parts& parts, int i, int j);
    // The tiers on the board, by tile index.
    static Tiers Read(const InGameScene::Parts& parts);

    // The game fixture's helpers, also for fixtures that load the scene without deriving
    // from this one.
    using GameFixture::Read;
    using GameFixture::ResetGameStatics;
    using GameFixture::ResetRecord;
};

}  // namespace tg::test
