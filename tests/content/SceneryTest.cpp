// Tiles, islands and labels: the parts other code finds by name, tag or ray.
#include <gtest/gtest.h>

#include <string>

#include "content/BoardDiorama.h"
#include "content/BoardIsland.h"
#include "content/DigitMesh.h"
#include "content/TileSlab.h"
#include "content/WorldIsland.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Physics.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

class SceneryTest : public test::EngineFixture {};

TEST_F(SceneryTest, TileSlabIsTaggedAndHasAColliderOfItsSize) {
    GameObject* tile = TileSlab::Create("Tile_0_0", nullptr);
    EXPECT_TRUE(tile->CompareTag("TileTag"));
    auto* c = tile->GetComponent<BoxCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->size(), Vec3(TileSlab::kSize, TileSlab::kHeight, TileSlab::kSize));
    Bounds b = tile->GetComponent<MeshRenderer>()->mesh()->bounds();
    // The mesh runs from y = 0 up to kHeight, so a tile's origin lies on its underside and
    // whatever stands on it needs a local y of kHeight.
    EXPECT_NEAR(b.max.y, TileSlab::kHeight, 1e-5) << "a block stands 0.2 above the tile";
    EXPECT_NEAR(b.min.y, 0, 1e-5);
    // An existing tile object gets the same, once.
    GameObject* plain = GameObject::Create("Tile_1_0");
    TileSlab::Build(plain);
    // The second call has to find the collider of the first and keep it; adding another would make
    // the count below 2.
    TileSlab::Build(plain);
    EXPECT_EQ(plain->GetComponents<BoxCollider>().size(), 1u);
    EXPECT_TRUE(plain->CompareTag("TileTag"));
}

TEST_F(SceneryTest, RayThroughAScreenPointHitsTheTileUnderIt) {
    // Set before the board is made and points are projected, as the pixel positions below, such as
    // (5, 1330), are meant for a screen of this size.
    Screen::SetSize(750, 1334);
    std::array<int, 16> tiers{};
    tiers.fill(0);
    tiers[5] = 13;  // a landmark on tile (1, 1): buildings have no colliders, the tile does
    tiers[10] = 6;
    auto parts = BoardDiorama::Create(Country::Egypt, tiers);
    struct Case {
        int i, j;
    };
    // The four corners, the two tiles that carry buildings, (1, 1) and (2, 2), and one empty tile
    // between them.
    const Case cases[] = {{0, 0}, {3, 3}, {0, 3}, {3, 0}, {1, 1}, {2, 2}, {1, 2}};
    for (const auto& c : cases) {
        GameObject* tile = parts.tiles[static_cast<std::size_t>(c.i * 4 + c.j)];
        // The middle of the slab's upper face. On tile (1, 1) the landmark stands on this very
        // point, yet the ray must still report the tile.
        Vec3 top = tile->transform()->position() + Vec3(0, TileSlab::kHeight, 0);
        Vec3 px = parts.camera->WorldToScreenPoint(top);
        RaycastHit hit;
        // Stops the test on a miss, because the lines below read hit.gameObject.
        ASSERT_TRUE(Physics::Raycast(*parts.camera, {px.x, px.y}, hit)) << c.i << "," << c.j;
        EXPECT_EQ(hit.gameObject, tile)
            << "tile " << c.i << "," << c.j << " hit " << hit.gameObject->name();
        EXPECT_TRUE(hit.gameObject->CompareTag("TileTag"));
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(*parts.camera, {5, 1330}, hit)) << "the sky holds no tile";
}

TEST_F(SceneryTest, WorldIslandHasThreeSlotsWithMarkersOnItsTop) {
    for (Country c : {Country::Egypt, Country::USA, Country::China}) {
        auto parts = WorldIsland::Create(c);
        ASSERT_NE(parts.root, nullptr);
        EXPECT_EQ(parts.root->name(), "WorldIsland_" + std::string(CountryName(c)));
        for (int j = 0; j < 3; ++j) {
            Transform* slot = parts.landmarkSlot[static_cast<std::size_t>(j)];
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->gameObject()->name(), "LandmarkSlot_" + std::to_string(j));
            // The slot found by name must be the same object as the one handed back in parts,
            // since callers may reach it either way.
            EXPECT_EQ(parts.root->transform()->Find("LandmarkSlot_" + std::to_string(j)), slot);
            EXPECT_NEAR(slot->localPosition().y, 0.07f + WorldIsland::kHeight, 1e-4);
            GameObject* marker = parts.marker[static_cast<std::size_t>(j)];
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->transform()->parent(), slot);
            EXPECT_EQ(marker->name(), "Medal_" + std::to_string(j));
            // Compares each slot with the ones before it, so every pair is measured once: none for
            // j = 0, one for j = 1, two for j = 2.
            for (int k = 0; k < j; ++k)
                EXPECT_GT(glm::length(slot->position() -
                                      parts.landmarkSlot[static_cast<std::size_t>(k)]->position()),
                          1.5f)
                    << "landmarks need room";
        }
    }
}

TEST_F(SceneryTest, BoardIslandLeavesTheTilesFree) {
    for (Country c : {Country::Egypt, Country::USA, Country::China}) {
        GameObject* island = BoardIsland::Create(c);
        Bounds b = island->GetComponent<MeshRenderer>()->mesh()->bounds();
        // Fails only when the whole island lies below the ground: a top of 0.8 is turned into 0
        // and passes, while -0.5 stays and fails. How high it may rise is checked vertex by vertex
        // below.
        EXPECT_NEAR(b.max.y > 0 ? 0 : b.max.y, 0, 1e-4);
        // Nothing of the island rises inside the board's square (tiles span -2..2).
        const auto& m = *island->GetComponent<MeshRenderer>()->mesh();
        for (const auto& v : m.vertices()) {
            if (std::abs(v.position.x) < 2.0f && std::abs(v.position.z) < 2.0f) {
                // An ASSERT, so the first vertex that is too high ends the test instead of
                // reporting each one in the mesh.
                ASSERT_LE(v.position.y, 1e-4f) << CountryName(c) << " puts something on the board";
            }
        }
        EXPECT_GT(b.size().x, 5.0f);
    }
}

TEST(DigitMeshTest, SegmentsSpellEachDigit) {
    struct Case {
        int digit, mask;
    };
    // a b c d e f g as bits 0..6
    const Case cases[] = {{0, 0b0111111}, {1, 0b0000110}, {2, 0b1011011}, {4, 0b1100110},
                          {7, 0b0000111}, {8, 0b1111111}, {10, 0},        {-1, 0}};
    // Digit 1 lights b and c, bits 1 and 2, which gives 0b0000110. Values outside 0..9, such as 10
    // and -1, light nothing.
    for (const auto& c : cases) EXPECT_EQ(DigitMesh::Segments(c.digit), c.mask) << c.digit;
    MeshBuilder b;
    DigitMesh::AddNumber(b, 18, {0, 0, 0}, 1);
    // The 1 has 2 segments and the 8 has 7, so 18 is 9 boxes and 108 triangles.
    EXPECT_EQ(b.Build()->triangleCount(), (2 + 7) * 12) << "a box of 12 triangles a segment";
    MeshBuilder wide;
    // Both digits light all their segments, so the bounds are even on both sides. With a 1, which
    // lights only b and c, the middle of the bounds would not have to be the point given.
    DigitMesh::AddNumber(wide, 88, {2, 0, 0}, 1);
    EXPECT_NEAR(wide.bounds().center().x, 2, 1e-4) << "numbers are centred on their point";
    EXPECT_GT(wide.bounds().size().x, 1.0f) << "two digits side by side";
}

}  // namespace
}  // namespace tg
