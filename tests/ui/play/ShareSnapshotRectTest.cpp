#include "ui/play/ShareSnapshotRect.h"

#include <gtest/gtest.h>

namespace tg {
namespace {

TEST(ShareSnapshotRectTest, PolaroidKeepsTheBaseWidthPlusAFifthOfTheExtra) {
    struct Case {
        int w, h;
        float x;
        int width, height;
    };
    // The last two are landscape windows, where the rule would give no width at all: the
    // tallest strip of the same shape, centred.
    for (const Case& c : {Case{750, 1334, 0.0f, 750, 1212}, Case{900, 1334, 80.96f, 738, 1192},
                          Case{600, 1334, 0.0f, 600, 969}, Case{1334, 750, 435.0f, 464, 750},
                          Case{1024, 768, 274.4f, 475, 768}}) {
        const ShareSnapshotRect r = ShareSnapshotRect::Polaroid(c.w, c.h);
        EXPECT_NEAR(r.x, c.x, 0.05f) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, 0.0f) << "read from the bottom";
        EXPECT_EQ(r.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.height) << c.w << "x" << c.h;
    }
}

TEST(ShareSnapshotRectTest, PictureScalesCanvasUnitsToPixelsAroundTheCentre) {
    // A 1500 x 2668 screen is twice a 750 x 1334 canvas; a 600 x 800 image raised by 100.
    const ShareSnapshotRect r = ShareSnapshotRect::Picture(1500, 2668, 750, 1334, 600, 800, 100);
    EXPECT_EQ(r.width, 1200);
    EXPECT_EQ(r.height, 1600);
    EXPECT_FLOAT_EQ(r.x, 150.0f);
    EXPECT_FLOAT_EQ(r.y, 200.0f + (1334.0f - 800.0f));
}

}  // namespace
}  // namespace tg
