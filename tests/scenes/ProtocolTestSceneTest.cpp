#include "scenes/ProtocolTestScene.h"

#include <gtest/gtest.h>

namespace tg {
namespace {

TEST(ProtocolTestScene, ButtonsFillRowsFromTheTopLeftWithTheirGaps) {
    struct Case {
        int index;
        float width;
        Vec2 corner;
    };
    const Case cases[] = {
        {0, 750, {10, 10}},
        {1, 750, {260, 10}},
        {2, 750, {510, 10}},
        // Three fit in 750 (10 + 3 x 240 + 2 x 10 = 750); the fourth starts the next row.
        {3, 750, {10, 160}},
        {4, 750, {260, 160}},
        // A page narrower than one button still lays them out, one a row.
        {1, 100, {10, 160}},
    };
    for (const Case& c : cases) {
        Vec2 corner = ProtocolTestButtonCorner(c.index, c.width);
        EXPECT_FLOAT_EQ(corner.x, c.corner.x) << c.index << " in " << c.width;
        EXPECT_FLOAT_EQ(corner.y, c.corner.y) << c.index << " in " << c.width;
    }
}

}  // namespace
}  // namespace tg
