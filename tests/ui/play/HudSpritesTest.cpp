// The badges the HUD and the world map paint themselves.
#include <gtest/gtest.h>

#include "engine/ui/UiTexture.h"
#include "ui/play/HudSprites.h"

namespace tg {
namespace {

// Badges of one look share their pixels while any of them lives; a badge of another colour,
// size or kind never gets them, and each keeps a size of its own.
TEST(HudSpritesTest, BadgesOfOneLookShareOneTextureAndNoOtherLookGetsIt) {
    const Color red{0.9f, 0.2f, 0.2f, 1}, blue{0.2f, 0.3f, 0.9f, 1};
    const auto a = HudSprites::CountBadge(44, red);
    const auto b = HudSprites::CountBadge(44, red);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->texture, b->texture);
    b->size = {10, 10};
    EXPECT_EQ(a->size, Vec2(44, 44));

    struct Case {
        const char* name;
        std::shared_ptr<Sprite> badge;
    };
    const Case others[] = {
        {"another colour", HudSprites::CountBadge(44, blue)},
        {"another size", HudSprites::CountBadge(60, red)},
        {"with the tick", HudSprites::DoneBadge(44, red)},
    };
    for (const Case& c : others) {
        ASSERT_TRUE(c.badge) << c.name;
        EXPECT_NE(c.badge->texture, a->texture) << c.name;
        if (c.badge->texture->width() == a->texture->width()) {
            EXPECT_NE(c.badge->texture->pixels(), a->texture->pixels()) << c.name;
        }
    }
    // Once every badge of the look is gone, nothing holds its pixels.
    const std::weak_ptr<UiTexture> painted = a->texture;
    a->texture.reset();
    b->texture.reset();
    EXPECT_TRUE(painted.expired());
}

}  // namespace
}  // namespace tg
