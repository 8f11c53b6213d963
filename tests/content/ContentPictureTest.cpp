// Pictures of the content through the GL renderer: a board is drawn, each tier looks
// different from the next, hidden blocks and night lights show as they should, and the
// gallery writes a real picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/BoardDiorama.h"
#include "content/Buildings.h"
#include "content/Gallery.h"
#include "content/TileSlab.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContextFixture.h"
#include "engine/render/Light.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"

namespace tg {
namespace {

// Share of the pixels that clearly changed between two pictures of one size.
float ChangedShare(const Texture2D& a, const Texture2D& b) {
    // Both pictures must have the same size, because b is read at the coordinates of a.
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (test::ColorDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > 0.15f) ++changed;
    // The share is of all pixels: at 96 by 96 there are 9216, so the 0.015 asked for between two
    // tiers means at least 139 changed pixels.
    return static_cast<float>(changed) / static_cast<float>(a.width() * a.height());
}

// How many colours (quantised) a picture holds: a blank or flat picture has one or two.
int ColourCount(const Texture2D& t) {
    // One flag for each possible key: three channels of 16 levels give 16 * 16 * 16 = 4096.
    std::vector<bool> seen(4096);
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            Color c = t.GetPixel(x, y);
            // Channels must lie in 0..1. The cast cuts off the fraction, so (1, 0.5, 0) becomes
            // levels 15, 7 and 0 and key 15 * 256 + 7 * 16 + 0 = 3952; white gives 4095, the last
            // valid index.
            int key = static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 +
                      static_cast<int>(c.b * 15);
            if (!seen[static_cast<std::size_t>(key)]) {
                seen[static_cast<std::size_t>(key)] = true;
                ++n;
            }
        }
    return n;
}

class ContentPictureTest : public test::GlContextFixture {
protected:
    // Turns pairs of tile index and tier into a full board, leaving unlisted tiles at 0. Tile (i,
    // j) has index i * 4 + j, so 5 is tile (1, 1); an index must stay in 0..15, as the array
    // access is not bounds-checked.
    static std::array<int, 16> Tiers(std::initializer_list<std::pair<int, int>> at) {
        std::array<int, 16> t{};
        for (auto [index, tier] : at) t[static_cast<std::size_t>(index)] = tier;
        return t;
    }
};

TEST_F(ContentPictureTest, ABoardWithBuildingsIsDrawn) {
    auto parts = BoardDiorama::Create(Country::USA, Tiers({{0, 1}, {5, 9}, {10, 14}, {15, 4}}));
    Texture2D shot = Renderer::RenderToTexture(parts.camera, 375, 667);
    EXPECT_GT(ColourCount(shot), 60) << "a blank or flat picture";
    // The tile with the skyscraper differs from an empty tile in the same place.
    Vec3 s = parts.camera->WorldToScreenPoint(parts.tiles[10]->transform()->position() +
                                              Vec3(0, 0.6f, 0));
    // The screen point is in the camera's own pixels, so it is scaled to the picture: with a
    // camera 750 wide, x = 300 is read at 150.
    Color onTower = shot.GetPixel(static_cast<int>(s.x * 375 / parts.camera->pixelWidth()),
                                  static_cast<int>(s.y * 667 / parts.camera->pixelHeight()));
    // Only the block goes; camera and tile stay, so the same pixel can be read again and now shows
    // what stood behind the tower.
    parts.anchors[10]->SetActive(false);
    Texture2D without = Renderer::RenderToTexture(parts.camera, 375, 667);
    Color there = without.GetPixel(static_cast<int>(s.x * 375 / parts.camera->pixelWidth()),
                                   static_cast<int>(s.y * 667 / parts.camera->pixelHeight()));
    EXPECT_GT(test::ColorDistance(onTower, there), 0.1f) << "a hidden block leaves its tile bare";
}

TEST_F(ContentPictureTest, EachTierLooksDifferentFromTheOneBelow) {
    for (Country c : {Country::Egypt, Country::USA, Country::China}) {
        auto parts = BoardDiorama::Create(c, Tiers({}));
        // Look at tile (1, 1) alone, close up.
        GameObject* anchor = parts.anchors[5];
        Vec3 center = parts.tiles[5]->transform()->position() + Vec3(0, 0.6f, 0);
        parts.camera->transform()->SetPosition(center + Vec3(-2.2f, 2.4f, -2.2f));
        parts.camera->transform()->LookAt(center);
        // The empty tile is the first picture to compare with, so tier 1 is checked against a bare
        // tile.
        Texture2D previous = Renderer::RenderToTexture(parts.camera, 96, 96);
        for (int tier = 1; tier <= MaxBuildingTier(c); ++tier) {
            GameObject* fresh = GameObject::Create("Block", parts.tiles[5]->transform());
            fresh->transform()->SetLocalPosition({0, TileSlab::kHeight, 0});
            BuildTierModel(c, tier, fresh->transform());
            // The block before is hidden ahead of the picture; left visible, it would stand in the
            // same spot and mix with the new one.
            anchor->SetActive(false);
            anchor = fresh;
            Texture2D shot = Renderer::RenderToTexture(parts.camera, 96, 96);
            EXPECT_GT(ChangedShare(shot, previous), 0.015f)
                << CountryName(c) << " tier " << tier << " looks like tier " << tier - 1;
            previous = std::move(shot);
        }
        Destroy(parts.root);
        Frames(1);
    }
}

TEST_F(ContentPictureTest, NightLightsGlowOnlyWhenSwitchedOn) {
    auto parts =
        BoardDiorama::Create(Country::USA, Tiers({{5, 14}, {6, 11}, {9, 7}, {10, 5}}), true);
    Texture2D on = Renderer::RenderToTexture(parts.camera, 375, 667);
    // Anchors without a light child give null and are skipped, so empty tiles need no special
    // case.
    for (GameObject* a : parts.anchors)
        if (Transform* l = a->transform()->Find("NIGHT_LIGHT")) l->gameObject()->SetActive(false);
    Texture2D off = Renderer::RenderToTexture(parts.camera, 375, 667);
    // Lit windows are bright and warm: count them.
    auto warm = [](const Texture2D& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                Color c = t.GetPixel(x, y);
                // Red and green high with blue held down: (1, 0.8, 0.4) counts, while white fails
                // on blue.
                if (c.r > 0.8f && c.g > 0.6f && c.b < 0.6f) ++n;
            }
        return n;
    };
    EXPECT_GT(warm(on), 100);
    // Whole-number division: 205 warm pixels with the lights on allow at most 19 with them off.
    EXPECT_LT(warm(off), warm(on) / 10);
}

TEST_F(ContentPictureTest, GalleryWritesAPictureOfEveryBuilding) {
    auto file = TempDir() / "egypt.png";
    ASSERT_TRUE(Gallery::Render(Country::Egypt, file, false, 480, 300));
    auto picture = PngCodec::Load(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 480);
    EXPECT_EQ(picture->height(), 300);
    EXPECT_GT(ColourCount(*picture), 80);
}

TEST(GalleryCommandTest, UnknownCountryIsRefusedBeforeAnythingStarts) {
    // A plain TEST without the GL fixture, and a path in a folder that is not there: the status 2
    // has to come from the country name alone.
    EXPECT_EQ(RunGallery("Atlantis", "/nonexistent/x.png"), 2);
}

}  // namespace
}  // namespace tg
