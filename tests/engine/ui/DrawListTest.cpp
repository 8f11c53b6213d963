/*
 * Checks what the user interface would draw without drawing it: the scene is turned into a list of
 * coloured vertices in pixels, grouped into batches, and the tests read that list. They find
 * shapes by their colour, so each shape that matters gets one of its own. A later vertex is drawn
 * over an earlier one, which makes the first and last vertex enough to tell the order. Every plain
 * shape is a quad of 4 vertices and 6 indices, and the expected counts follow from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiRenderer.h"

namespace tg {
namespace {

// What the renderer would draw, built headless: positions in pixels, colours per vertex.
class DrawListTest : public test::UiFixture {
protected:
    // Builds again on each call, so a test sees the changes made since the last one.
    const UiDrawList& List() { return UiRenderer::BuildDrawList(); }
    Image* Solid(const std::string& name, float x, float y, float w, float h, Color c,
                 GameObject* parent = nullptr) {
        Image* i = Box(name, x, y, w, h, parent)->AddComponent<Image>();
        i->SetColor(c);
        return i;
    }
    // The bounds of the vertices of a given colour.
    static RectTransform::Rect BoundsOf(const UiDrawList& l, const Color& c) {
        // The limits start inside out, so the first match sets both. If no vertex has the colour,
        // the size comes out negative and equals no expected rectangle.
        Vec2 lo(1e9f), hi(-1e9f);
        for (const UiVertex& v : l.vertices())
            if (v.color == Vec4(c.r, c.g, c.b, c.a)) {
                lo = glm::min(lo, v.pos);
                hi = glm::max(hi, v.pos);
            }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

TEST_F(DrawListTest, HiddenThingsDrawNothingAndOrderFollowsLayers) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    Image* a = Solid("A", 10, 10, 100, 100, red);
    GameObject* top = GameObject::CreateUI("Top");
    top->AddComponent<Canvas>()->SetSortingOrder(3);
    Solid("B", 10, 10, 100, 100, blue, top);
    // 5 against the 3 of the other canvas, so blue comes first in the list and red last.
    canvas->SetSortingOrder(5);  // now the first canvas is on top: drawn last
    const auto& l = List();
    ASSERT_EQ(l.vertices().size(), 8u);
    EXPECT_EQ(l.vertices().front().color, Vec4(0, 0, 1, 1));
    EXPECT_EQ(l.vertices().back().color, Vec4(1, 0, 0, 1));

    a->gameObject()->SetActive(false);
    EXPECT_EQ(List().vertices().size(), 4u);
    a->gameObject()->SetActive(true);
    a->SetEnabled(false);
    EXPECT_EQ(List().vertices().size(), 4u);
    // The red image is still disabled here, so hiding the blue one's canvas leaves nothing.
    top->SetActive(false);
    EXPECT_TRUE(List().vertices().empty());
}

TEST_F(DrawListTest, NestedCanvasDrawsWithItsParentUnlessItSortsItself) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    GameObject* nested = Box("Nested", 0, 0, 100, 100);
    Canvas* inner = nested->AddComponent<Canvas>();
    // Has no effect at first: a nested canvas keeps its place among its siblings until it
    // overrides sorting.
    inner->SetSortingOrder(10);
    Solid("InNested", 0, 0, 50, 50, green, nested);
    Solid("After", 0, 0, 50, 50, red);  // a later sibling: on top while the canvas is nested
    EXPECT_EQ(List().vertices().back().color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(Canvas::Layers().size(), 1u);
    inner->SetOverrideSorting(true);  // its own layer, above the root canvas
    EXPECT_EQ(List().vertices().back().color, Vec4(0, 1, 0, 1));
    EXPECT_EQ(Canvas::Layers().size(), 2u);
    // Both squares cover this point, and the hit goes to the one drawn on top.
    EXPECT_EQ(EventSystem::RaycastTop({25, 25}), GameObject::Find("InNested"));
}

TEST_F(DrawListTest, CanvasGroupsAndTweensFadeWhatIsBelow) {
    GameObject* popup = Box("Popup", 0, 0, 300, 300);
    auto* group = popup->AddComponent<CanvasGroup>();
    Image* img = Solid("Back", 0, 0, 300, 300, {1, 1, 1, 0.8f}, popup);
    group->SetAlphaValue(0.5f);
    // The image's own alpha times the group's: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(List().vertices().at(0).color.a, 0.4f);

    Tween::Fade(group, 0.0f, 0.5f);
    RunFor(0.25);
    float mid = List().vertices().at(0).color.a;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 0.4f);
    RunFor(0.5);
    EXPECT_TRUE(List().vertices().empty());  // faded out: nothing to draw

    // Back to 1, so that the vertex alpha below is the image's own and not a product.
    group->SetAlphaValue(1);
    Tween::Fade(img, 0.2f, 0.3f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(img->color().a, 0.2f);
    EXPECT_FLOAT_EQ(List().vertices().at(0).color.a, 0.2f);
}

TEST_F(DrawListTest, MaskClipsItsBatchAndScaleReachesPixels) {
    GameObject* viewport = Box("Viewport", 100, 100, 200, 200);
    viewport->AddComponent<RectMask2D>();
    Solid("Inside", 0, 0, 400, 50, {0, 1, 0, 1}, viewport);
    Solid("Outside", 400, 400, 50, 50, {1, 0, 1, 1});
    Screen::SetSize(1500, 2668);  // two pixels a unit
    const auto& l = List();
    ASSERT_EQ(l.batches().size(), 2u);
    ASSERT_TRUE(l.batches()[0].clip);
    // The viewport's 100, 100 and 200 x 200 units, doubled into pixels.
    EXPECT_EQ(*l.batches()[0].clip, (RectTransform::Rect{200, 200, 400, 400}));
    EXPECT_FALSE(l.batches()[1].clip);
    // The vertices keep the full 400 units, 800 pixels, although the mask is only 400 pixels wide.
    // Cutting is left to the clip rectangle of the batch.
    EXPECT_EQ(BoundsOf(l, {0, 1, 0, 1}), (RectTransform::Rect{200, 200, 800, 100}));
}

// Each batch is drawn by one program: shapes of another kind start a new batch, in order.
TEST(DrawListBatches, EachKindOfShapeKeepsToItsOwnProgram) {
    UiDrawList l;
    // Identity and a scale of 1, so neither moves or resizes the shapes.
    l.SetTransform(glm::mat3(1.0f), 1);
    const RectTransform::Rect r{0, 0, 10, 10};
    l.AddRect(r, {0, 0, 1, 1}, Color::White());
    l.AddRect(r, {0, 0, 1, 1}, Color::White());
    l.AddShadow(r, 2, 4, {0, -2}, {0, 0, 0, 0.3f});
    l.AddRoundedRect(r, 2, 0, Color::White(), Color::White());
    // Shares a batch with the rounded rectangle before it, since both are drawn by the Full
    // program.
    l.AddGlyph(r, {0, 0, 1, 1}, Color::White(), 0);
    // Plain like the first two, yet it cannot join them: it would then be drawn beneath the shapes
    // added in between.
    l.AddRect(r, {0, 0, 1, 1}, Color::White());
    std::vector<UiProgramKind> kinds;
    std::vector<std::uint32_t> counts;
    for (const auto& b : l.batches()) {
        kinds.push_back(b.program);
        counts.push_back(b.indexCount);
    }
    EXPECT_EQ(kinds, (std::vector<UiProgramKind>{UiProgramKind::Plain, UiProgramKind::Shadow,
                                                 UiProgramKind::Full, UiProgramKind::Plain}));
    // Six indices a shape: two plain rectangles, one shadow, the rounded rectangle with the glyph,
    // and the last rectangle.
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{12, 6, 12, 6}));
}

TEST_F(DrawListTest, TextGlyphsLandInsideTheirRectangle) {
    GameObject* go = Box("Label", 100, 300, 400, 120);
    Text* t = go->AddComponent<Text>();
    t->SetText("Tap to build");
    t->SetFontSize(40);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor({0, 0, 0, 1});
    const auto& l = List();
    ASSERT_FALSE(l.vertices().empty());
    RectTransform::Rect b = BoundsOf(l, {0, 0, 0, 1});
    EXPECT_GE(b.x, 100);
    EXPECT_LE(b.xMax(), 500);
    EXPECT_GE(b.y, 300);
    EXPECT_LE(b.yMax(), 420);
    // A few pixels of slack, because the quads need not reach equally far to both sides of the
    // centred line.
    EXPECT_NEAR(b.center().x, 300, 3);
    for (const UiVertex& v : l.vertices()) EXPECT_EQ(v.pos, glm::floor(v.pos));  // whole pixels
    // Every glyph but the spaces has its quad.
    EXPECT_EQ(l.vertices().size(), 4u * 10u);
}

TEST_F(DrawListTest, FillsCutTheirShape) {
    Image* bar = Solid("Bar", 0, 0, 200, 20, {1, 1, 0, 1});
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.25f);
    // A quarter of 200 is 50, kept at the left end.
    EXPECT_EQ(BoundsOf(List(), {1, 1, 0, 1}), (RectTransform::Rect{0, 0, 50, 20}));
    bar->SetFillOrigin(1);  // from the right
    // The same 50 units now end at the right edge, so they begin at 200 - 50 = 150.
    EXPECT_EQ(BoundsOf(List(), {1, 1, 0, 1}), (RectTransform::Rect{150, 0, 50, 20}));
    // An empty fill adds no vertices, not a quad without width.
    bar->SetFillAmount(0);
    EXPECT_TRUE(List().vertices().empty());

    // Radial: a quarter from the top going clockwise is the top-right quarter.
    auto fan = Image::RadialFan({0, 0, 100, 100}, 0.25f, 2, true);
    ASSERT_GE(fan.size(), 3u);
    // The fan turns around the centre of the rectangle; the points after it run along the edge,
    // here from the middle of the top by the corner to the middle of the right side.
    EXPECT_EQ(fan[0], Vec2(50, 50));
    for (const Vec2& p : fan) {
        EXPECT_GE(p.x, 50 - 1e-3f);
        EXPECT_GE(p.y, 50 - 1e-3f);
    }
    // The corner has to be a point of its own, or the fan would cut straight across it; twice
    // would add a triangle without area.
    EXPECT_EQ(std::count(fan.begin(), fan.end(), Vec2(100, 100)),
              1);  // the corner passed on the way
    auto whole = Image::RadialFan({0, 0, 100, 60}, 1.0f, 0, false);
    // A full turn ends where it started, and that point is listed again to close the shape.
    EXPECT_EQ(whole.size(), 2u + 4u + 1u);  // centre, start, four corners, end
}

TEST_F(DrawListTest, NativeSizeAndAspect) {
    auto tex = UiTexture::FromPixels(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255));
    Image* img = Solid("Icon", 0, 0, 10, 10, {1, 1, 1, 1});
    // The sprite is only the left half of the 64 x 32 texture, so the native size is 32 x 32 and
    // not that of the texture.
    img->SetSprite(Sprite::Create(tex, {0, 0, 32, 32}));
    img->SetNativeSize();
    EXPECT_EQ(img->gameObject()->rectTransform()->rect().size(), Vec2(32, 32));
    img->SetSprite(Sprite::Create(tex));
    img->gameObject()->rectTransform()->SetSizeDelta({100, 100});
    img->SetPreserveAspect(true);
    // The whole texture is twice as wide as high. In a 100 x 100 box it keeps the width, gets a
    // height of 50 and is centred, which leaves (100 - 50) / 2 = 25 below it.
    EXPECT_EQ(BoundsOf(List(), {1, 1, 1, 1}), (RectTransform::Rect{0, 25, 100, 50}));
    RawImage* raw = Box("Raw", 0, 0, 1, 1)->AddComponent<RawImage>();
    raw->SetTexture(tex);
    raw->SetNativeSize();
    EXPECT_EQ(raw->gameObject()->rectTransform()->rect().size(), Vec2(64, 32));
    // 2 x 2 pixels at 4 bytes each need 16 bytes, so 3 are refused with a null texture.
    EXPECT_EQ(UiTexture::FromPixels(2, 2, std::vector<std::uint8_t>(3)), nullptr);  // wrong size
}

}  // namespace
}  // namespace tg
