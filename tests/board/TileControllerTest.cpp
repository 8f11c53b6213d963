/*
 * Checks the two-way link between a tile and its block, and the tile's store of neighbours by
 * direction. Each test starts from a fresh tile near the origin and an unlinked block parked at x
 * = 20, so a block that was moved is easy to tell from one that was only linked.
 */
#include <gtest/gtest.h>

#include "board/BlockController.h"
#include "board/TileController.h"
#include "support/BoardFixture.h"

namespace tg {
namespace {

class TileControllerTest : public test::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        tile = TileController::CreateTile("Tile_1_2", nullptr);
        tile->transform()->SetLocalPosition(Vec3(-0.5f, 0.0f, 0.5f));
        block = BlockController::CreateBlock("Block", nullptr, Country::Egypt);
        block->transform()->SetLocalPosition(Vec3(20, 0, 0));
    }
    TileController* tile = nullptr;
    BlockController* block = nullptr;
};

TEST_F(TileControllerTest, TheTileObjectCarriesTheTapTag) {
    EXPECT_TRUE(tile->gameObject()->CompareTag("TileTag"));
}

TEST_F(TileControllerTest, SetBlockWithPositionPutsTheBlockJustAboveTheTile) {
    tile->SetBlock(block, true);
    EXPECT_EQ(tile->GetBlock(), block);
    EXPECT_EQ(block->_tile, tile);
    // x and z come from the tile, and y is the tile's 0 plus 0.2.
    EXPECT_EQ(block->transform()->localPosition(), Vec3(-0.5f, 0.2f, 0.5f));
}

TEST_F(TileControllerTest, SetBlockWithoutPositionOnlyLinks) {
    tile->SetBlock(block, false);
    EXPECT_EQ(block->_tile, tile);
    EXPECT_EQ(block->transform()->localPosition(), Vec3(20, 0, 0));
}

// Clearing is one-sided, so a non-null _tile doesn't prove that the tile still holds the block.
TEST_F(TileControllerTest, ClearingTheTileLeavesTheFormerBlocksTile) {
    tile->SetBlock(block, true);
    tile->SetBlock(nullptr, false);
    EXPECT_EQ(tile->GetBlock(), nullptr);
    EXPECT_EQ(block->_tile, tile);
}

TEST_F(TileControllerTest, NeighboursOutsideTheFourDirectionsAreIgnored) {
    TileController* other = TileController::CreateTile("Other", nullptr);
    for (int d : {4, -1, 17}) {
        tile->SetNearbyTile(static_cast<Direction>(d), other);
        EXPECT_EQ(tile->GetNearbyTile(static_cast<Direction>(d)), nullptr) << d;
    }
    // Wrapping modulo 4 would send 4 to slot 0 and 17 to slot 1, so the real directions are read
    // back too.
    for (Direction d : {Direction::Upper, Direction::Left, Direction::Right, Direction::Lower})
        EXPECT_EQ(tile->GetNearbyTile(d), nullptr) << "a bad direction landed on a real one";
    tile->SetNearbyTile(Direction::Right, other);
    EXPECT_EQ(tile->GetNearbyTile(Direction::Right), other);
    EXPECT_EQ(tile->GetNearbyTile(Direction::Left), nullptr);
}

}  // namespace
}  // namespace tg
