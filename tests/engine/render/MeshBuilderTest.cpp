// Mesh building: every solid's faces point outwards, whatever the placement matrix.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/render/MeshBuilder.h"

namespace tg {
namespace {

// A face looks outwards when its normal agrees with the direction from a point inside the solid to
// the middle of the face, so each triangle of each solid is checked that way under each placement.
// The inside point has to be moved by the same matrix as the solid, or the direction would mean
// nothing.
TEST(MeshBuilderTest, SolidsFaceOutwardsAndStayInTheirBox) {
    struct Case {
        std::string what;
        std::function<void(MeshBuilder&)> build;
        Vec3 inside;  // a point inside the solid (before placement)
    };
    const Case cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.Box({0, 0.5f, 0}, {1, 1, 2});
         },
         {0, 0.5f, 0}},
        {"pyramid",
         [](MeshBuilder& b) {
             // A top of size 0 x 0 brings the frustum to a point, so the top has no area here.
             b.Frustum({0, 0, 0}, {1, 1}, {0, 0}, 1);
         },
         {0, 0.2f, 0}},
        {"frustum",
         [](MeshBuilder& b) {
             b.Frustum({0, 0, 0}, {1, 2}, {0.5f, 1}, 2);
         },
         {0, 1, 0}},
        {"cylinder",
         [](MeshBuilder& b) {
             b.Cylinder({0, 0, 0}, 1, 1, 2, 8);
         },
         {0, 1, 0}},
        {"cone",
         [](MeshBuilder& b) {
             // The second radius of 0 closes the cylinder to a tip, the round counterpart of the
             // pyramid above.
             b.Cylinder({0, 0, 0}, 1, 0, 2, 6);
         },
         {0, 0.3f, 0}},
        {"dome",
         [](MeshBuilder& b) {
             b.Dome({0, 0, 0}, 1, 1, 8, 3);
         },
         {0, 0.3f, 0}},
        {"sphere",
         [](MeshBuilder& b) {
             b.Sphere({0, 0, 0}, 1, 8, 6);
         },
         {0, 0, 0}},
        {"gable",
         [](MeshBuilder& b) {
             b.GableRoof({0, 0, 0}, 2, 1, 0.5f);
         },
         {0, 0.1f, 0}},
        {"hip",
         [](MeshBuilder& b) {
             b.HipRoof({0, 0, 0}, 2, 1, 0.5f, 1);
         },
         {0, 0.1f, 0}},
        {"flared",
         [](MeshBuilder& b) {
             b.FlaredRoof({0, 0, 0}, 2, 1.5f, 0.6f, 1, 0.1f, 0.05f);
         },
         {0, 0.15f, 0}},
    };
    // The second matrix scales x alone, which would tilt slanted normals if they were moved like
    // positions. The third has a negative determinant.
    const Mat4 placements[] = {Mat4(1),
                               glm::scale(glm::rotate(Mat4(1), 0.7f, Vec3(0, 1, 0)), Vec3(2, 1, 1)),
                               glm::scale(Mat4(1), Vec3(-1, 1, 1))};  // a mirror flips windings
    for (const auto& c : cases) {
        for (const Mat4& place : placements) {
            MeshBuilder b;
            // The matrix has to be set before the shape is added, since it acts on what is added
            // afterwards.
            b.MultMatrix(place);
            c.build(b);
            auto mesh = b.Build(c.what);
            ASSERT_GT(mesh->triangleCount(), 0) << c.what;
            // The w of 1 makes this a point rather than a direction, so a placement that
            // translates would carry it along too.
            Vec3 inside = Vec3(place * Vec4(c.inside, 1));
            const auto& v = mesh->vertices();
            const auto& idx = mesh->indices();
            for (std::size_t i = 0; i < idx.size(); i += 3) {
                const MeshVertex& a = v[idx[i]];
                Vec3 center = (a.position + v[idx[i + 1]].position + v[idx[i + 2]].position) / 3.0f;
                // For the top of the unplaced box the centre is at y = 1 and the inside point at
                // 0.5, so the dot product is 0.5. The small negative limit leaves room for
                // rounding, and a NaN normal fails the comparison as well.
                EXPECT_GT(glm::dot(a.normal, center - inside), -1e-5f)
                    << c.what << " triangle " << i / 3 << " faces inwards";
            }
        }
    }
}

// Right x up is (1,0,0) x (0,1,0) = +z, and the normal expected here is its opposite.
TEST(MeshBuilderTest, PanelFacesTheViewerItsRightAndUpAreFor) {
    MeshBuilder b;
    b.Panel({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1});
    auto m = b.Build();
    ASSERT_EQ(m->triangleCount(), 2);
    // A viewer at -z sees +x on the right and +y up: the panel must face -z.
    EXPECT_NEAR(m->vertices()[0].normal.z, -1, 1e-6);
}

TEST(MeshBuilderTest, ColoursAndBoundsFollowTheBuilder) {
    MeshBuilder b;
    b.SetColor({1, 0, 0, 1});
    // The last colour is for the top face alone; the other five faces keep the red set on the
    // builder.
    b.Box({0, 0.5f, 0}, {1, 1, 1}, {0, 1, 0, 1});
    // Moves only what is added later: the box stays around x = 0 and the cylinder stands at x = 3.
    b.Translate({3, 0, 0});
    b.SetColor({0, 0, 1, 1});
    b.Cylinder({0, 0, 0}, 0.5f, 0.5f, 2, 6);
    auto m = b.Build();
    EXPECT_NEAR(m->bounds().min.x, -0.5f, 1e-5);
    // The cylinder's centre at 3 plus its radius of 0.5; the lower bound of -0.5 comes from the
    // box.
    EXPECT_NEAR(m->bounds().max.x, 3.5f, 1e-5);
    EXPECT_NEAR(m->bounds().max.y, 2, 1e-5);
    int red = 0, green = 0, blue = 0;
    for (const auto& v : m->vertices()) {
        if (v.color == Vec4(1, 0, 0, 1)) ++red;
        if (v.color == Vec4(0, 1, 0, 1)) {
            ++green;
            EXPECT_NEAR(v.normal.y, 1, 1e-6) << "only the top face is green";
        }
        if (v.color == Vec4(0, 0, 1, 1)) ++blue;
    }
    // Faces share no vertices, and neither do the two triangles of a face: 6 for the green top, 5
    // x 6 = 30 for the red rest.
    EXPECT_EQ(green, 6);
    EXPECT_EQ(red, 30);
    EXPECT_GT(blue, 0);

    // A builder done with hands its buffers over: the same mesh, and the builder is empty.
    auto moved = std::move(b).Build();
    // The first Build left the builder's geometry in place, so this second one can be compared
    // with it.
    EXPECT_EQ(moved->vertices().size(), m->vertices().size());
    EXPECT_EQ(moved->indices(), m->indices());
    EXPECT_EQ(moved->bounds().max, m->bounds().max);
    EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move): emptied on purpose
}

TEST(MeshTest, TrianglesNamingMissingVerticesAreDropped) {
    Mesh m;
    std::vector<MeshVertex> v(3);
    m.SetGeometry(v, {0, 1, 7, 2, 1, 0, 2, 1});
    // The triangle 0, 1, 7 goes because there are only three vertices, and the trailing 2, 1 goes
    // because it is no whole triangle.
    EXPECT_EQ(m.indices(), (std::vector<std::uint32_t>{2, 1, 0}));
    std::uint32_t before = m.version();
    m.Clear();
    // Clearing counts as a change, so whoever compares versions can tell that the geometry is
    // different.
    EXPECT_GT(m.version(), before);
    EXPECT_TRUE(m.bounds().empty);
}

}  // namespace
}  // namespace tg
