/*
 * Draws a small interface scene with OpenGL and checks the resulting pixels. Before each test the
 * fixture opens an offscreen window and builds the same scene; a test then draws, reads the
 * framebuffer into a shared pixel buffer and compares chosen points with expected colours. Most
 * tests call the drawing helper themselves, while the last two run the engine's frame loop with a
 * script that saves a screenshot, then check the PNG. Sample points are absolute screen pixels
 * worked out from the scene's rectangles, so moving or resizing a widget means reworking them.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/Screenshot.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiRenderer.h"
#include "support/PictureWindow.h"

namespace tg {
namespace {

struct Rgb {
    int r, g, b;
};

constexpr Color kBackground{0.55f, 0.60f, 0.66f, 1};
constexpr Color kPanel{0.98f, 0.96f, 0.92f, 1};
constexpr Color kBorder{0.20f, 0.50f, 0.90f, 1};
constexpr Color kInk{0.12f, 0.14f, 0.20f, 1};

// Maps a 0 to 1 channel to the nearest byte, so 0.55 gives 140.25, which becomes 140. Negative
// values would round wrongly, as the cast truncates towards zero.
int Byte(float v) {
    return static_cast<int>(v * 255.0f + 0.5f);
}
// Sums the three channel differences and ignores alpha, so the range is 0 to 765. For scale, panel
// to ink is 219 + 209 + 184 = 612 and panel to background is 110 + 92 + 67 = 269; the tolerances
// in the tests are read against these.
int Distance(const Rgb& a, const Color& c) {
    return std::abs(a.r - Byte(c.r)) + std::abs(a.g - Byte(c.g)) + std::abs(a.b - Byte(c.b));
}

// Draws under SDL's offscreen driver (Mesa's software GL in CI) and reads the pixels back.
class UiGlTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The skip returns from SetUp at once, so no scene is built and the test body does not
        // run, though TearDown still does.
        if (!_window.Open("ui test", 750, 1334))
            GTEST_SKIP() << "no OpenGL 3.3 context could be made under SDL's offscreen driver";
        BuildScene();
    }
    void TearDown() override {
        UiFixture::TearDown();  // objects go while their GL context still lives
        _window.Close();
    }
    test::PictureWindow _window;

    // A rounded panel with a title, a filled bar, a ring of progress and an icon button.
    void BuildScene() {
        // Covers 125 to 625 across and 500 to 900 up. The children below are placed from its
        // lower-left corner, so the title at (50, 270) starts at (175, 770) on screen.
        panel = Box("Panel", 125, 500, 500, 400);
        Image* bg = panel->AddComponent<Image>();
        bg->SetColor(kPanel);
        PanelStyle style;
        style.cornerRadius = 40;
        style.borderWidth = 6;
        style.borderColor = kBorder;
        style.shadowBlur = 24;
        style.shadowOffset = {0, -12};
        style.shadowColor = {0, 0, 0, 0.5f};
        bg->SetPanel(style);

        title = Box("Title", 50, 270, 380, 90, panel);
        Text* t = title->AddComponent<Text>();
        t->SetFont("Fonts/Roboto-Regular_0");
        t->SetText("Welcome back");
        t->SetFontSize(48);
        t->SetColor(kInk);
        t->SetAlignment(TextAnchor::MiddleCenter);

        GameObject* body = Box("Body", 30, 130, 440, 120, panel);
        Text* b = body->AddComponent<Text>();
        b->SetText("Merge buildings to raise the landmark. 건물을 합쳐 보세요. สวัสดี Привет");
        b->SetFontSize(26);
        b->SetColor({0.3f, 0.32f, 0.38f, 1});
        b->SetAlignment(TextAnchor::UpperCenter);

        GameObject* track = Box("Track", 40, 60, 300, 36, panel);
        Image* ti = track->AddComponent<Image>();
        ti->SetColor({0.85f, 0.86f, 0.9f, 1});
        // The radius is half of the 36 unit height, which gives the bar fully round ends. The fill
        // uses the same radius and size, and only its fill amount shortens it.
        ti->SetPanel({18, 0, {}, 0, {}, {}});
        GameObject* fill = Box("Fill", 0, 0, 300, 36, track);
        Image* fi = fill->AddComponent<Image>();
        fi->SetColor({0.30f, 0.75f, 0.45f, 1});
        fi->SetPanel({18, 0, {}, 0, {}, {}});
        fi->SetType(Image::Type::Filled);
        fi->SetFillAmount(0.6f);

        ring = Box("Ring", 380, 40, 80, 80, panel);
        Image* ri = ring->AddComponent<Image>();
        ri->SetColor({0.95f, 0.55f, 0.2f, 1});
        ri->SetType(Image::Type::Filled);
        ri->SetFillMethod(Image::FillMethod::Radial360);
        ri->SetFillOrigin(2);  // from the top, clockwise
        ri->SetFillAmount(0.25f);

        // Sticks out 12 units past the panel's right and top edges. This is the scene's only
        // button, which the focus test relies on: a single Tab has to land here.
        GameObject* close = Box("Close", 440, 340, 72, 72, panel);
        Image* ci = close->AddComponent<Image>();
        ci->SetColor(kBorder);
        // A radius of half the 72 unit side turns the square into a disc.
        ci->SetPanel({36, 0, {}, 8, {0, -3}, {0, 0, 0, 0.4f}});
        close->AddComponent<Button>();
        MaterialIcons::Create("Icon", "close", close->transform(), 44)
            ->gameObject()
            ->rectTransform()
            ->SetAnchoredPosition({0, 0});
    }

    // Clears the default framebuffer and draws the interface over it. The clear removes the
    // previous drawing, so a test can call this again after changing state and see just the new
    // frame.
    void DrawFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::width(), Screen::height());
        glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        UiRenderer::Render();
    }
    // Replaces the buffer with the framebuffer's current content. Later drawing does not show in
    // it until this is called again. The ASSERT macros need a function returning void, hence the
    // result in a member.
    void Read() {
        std::string error;
        ASSERT_TRUE(Screenshot::ReadFramebuffer(Screen::width(), Screen::height(), pixels, error))
            << error;
    }
    // Three bytes per pixel, bottom row first, so y grows upwards as in canvas units. At(375, 640)
    // starts at byte (640 * 750 + 375) * 3 = 1441125. There is no bounds check: the buffer must be
    // filled and the point on screen.
    Rgb At(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(Screen::width()) +
                         static_cast<std::size_t>(x)) *
                        3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Saves what the test saw, for a person to look at (TG_UI_REVIEW_DIR).
    void Review(const char* name) {
        // Without the variable nothing is written. The outcome of the save is not checked, so a
        // failed write does not fail the test.
        if (const char* dir = std::getenv("TG_UI_REVIEW_DIR")) {
            std::string error;
            Screenshot::WritePng(std::filesystem::path(dir) / name, Screen::width(),
                                 Screen::height(), pixels, error);
        }
    }

    GameObject* panel = nullptr;
    GameObject* title = nullptr;
    GameObject* ring = nullptr;
    std::vector<std::uint8_t> pixels;
};

TEST_F(UiGlTest, RoundedPanelWithBorderAndShadow) {
    DrawFrame();
    Read();
    Review("ui-panel.png");
    EXPECT_LT(Distance(At(375, 640), kPanel), 6);        // inside
    EXPECT_LT(Distance(At(128, 700), kBorder), 30);      // the border along the left edge
    // The corner's arc is centred on (165, 860) with radius 40. This point is about 54 away from
    // that centre, so it is inside the rectangle but outside the rounded shape. The tolerance is
    // looser than for plain background because the shadow can tint it.
    EXPECT_LT(Distance(At(127, 898), kBackground), 40);  // the cut-off top-left corner
    EXPECT_GT(Distance(At(127, 898), kPanel), 150);
    EXPECT_LT(Distance(At(50, 1200), kBackground), 3);  // far away: untouched
    // The shadow darkens the background under the panel, fading with distance.
    Rgb nearShadow = At(375, 492), farShadow = At(375, 470);
    // The shadow is the panel moved down 12, so its edge lies near y = 488. The near sample at 492
    // is within it, and the far one at 470 is 18 below. Red must drop from 140 to under 115 at the
    // near one.
    EXPECT_LT(nearShadow.r, Byte(kBackground.r) - 25);
    EXPECT_GT(farShadow.r, nearShadow.r);
    EXPECT_GT(UiRenderer::lastDrawCalls(), 0);
}

TEST_F(UiGlTest, FocusRingFramesTheFocusedButtonOnlyAfterAKey) {
    // Just outside the close button's left edge (it spans 565 to 637 across, 840 to 912 up).
    const int ringX = 560, ringY = 876;
    DrawFrame();
    Read();
    EXPECT_LT(Distance(At(ringX, ringY), kPanel), 6) << "no ring before any key";

    // Press and release each get a frame of their own, and the picture is drawn afterwards by
    // hand.
    Input::FeedKey(KeyCode::Tab, true);
    Frames(1);
    Input::FeedKey(KeyCode::Tab, false);
    Frames(1);
    DrawFrame();
    Read();
    Review("ui-focus-ring.png");
    EXPECT_LT(Distance(At(ringX, ringY), UiRenderer::kFocusRingColor), 30);
    EXPECT_LT(Distance(At(601, 917), UiRenderer::kFocusRingColor), 30);  // above it too
    // The button's top is at 912, so 917 falls on the ring while 930 is beyond it. That height is
    // also above the panel's top at 900, which is why background is expected here and not panel.
    EXPECT_LT(Distance(At(601, 930), kBackground), 6) << "the ring is a thin frame";
    EXPECT_LT(Distance(At(375, 640), kPanel), 6) << "the panel stays as it was";

    // This spot is far from the button, so the movement alone, without a press or hover, has to
    // hide the ring.
    Input::FeedPointerMove({50, 50});
    Frames(1);
    DrawFrame();
    Read();
    EXPECT_LT(Distance(At(ringX, ringY), kPanel), 6) << "the pointer hides the ring";
}

TEST_F(UiGlTest, TextIsCrispAndCentredInItsRectangle) {
    DrawFrame();
    Read();
    RectTransform::Rect r = title->rectTransform()->ScreenBounds();
    // The bounds start inverted, so a scan that finds no ink leaves x1 below x0 and the assertion
    // after the loop catches it.
    int x0 = 10000, x1 = -1, y0 = 10000, y1 = -1, solid = 0;
    // A margin around the rectangle, still inside the panel, must stay clean.
    for (int y = static_cast<int>(r.y) - 8; y < static_cast<int>(r.yMax()) + 8; ++y)
        for (int x = static_cast<int>(r.x) - 8; x < static_cast<int>(r.xMax()) + 8; ++x) {
            int d = Distance(At(x, y), kPanel);
            // With panel to ink at 612, this drops pixels with less than about a fifth of ink
            // coverage. The 8 pixel margin matters too: the scan ends at x = 562, just short of
            // the close button at 565, whose pixels would otherwise count as text.
            if (d < 120) continue;  // panel, or the faint edge of a glyph
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            if (Distance(At(x, y), kInk) < 30) ++solid;
        }
    ASSERT_GE(x1, x0) << "no text drawn";
    // Inside its rectangle, centred across it.
    EXPECT_GE(x0, r.x);
    EXPECT_LE(x1, r.xMax());
    EXPECT_GE(y0, r.y);
    EXPECT_LE(y1, r.yMax());
    EXPECT_NEAR((x0 + x1) / 2.0, r.center().x, 3);
    // Glyph stems reach the full ink colour: drawn 1:1, not smeared by scaling.
    EXPECT_GT(solid, 200);
}

TEST_F(UiGlTest, RadialFillCoversItsShareOfTheCircle) {
    DrawFrame();
    Read();
    Vec2 c = ring->rectTransform()->ScreenBounds().center();
    Color orange{0.95f, 0.55f, 0.2f, 1};
    // The image has no panel style, so its quarter is a plain square corner. The two empty samples
    // adjoin the filled quarter: filling anticlockwise from the top would colour the top left, and
    // starting from the right would colour the bottom right.
    EXPECT_LT(Distance(At(static_cast<int>(c.x) + 20, static_cast<int>(c.y) + 20), orange),
              6);  // top right
    EXPECT_LT(Distance(At(static_cast<int>(c.x) - 20, static_cast<int>(c.y) + 20), kPanel),
              6);  // top left
    EXPECT_LT(Distance(At(static_cast<int>(c.x) + 20, static_cast<int>(c.y) - 20), kPanel),
              6);  // bottom right
}

// Thai drawn on screen is the shaped layout: each glyph index's bitmap where HarfBuzz placed
// it (the stacked tone marks, the marks moved clear of a tall consonant's tail), nothing else.
TEST_F(UiGlTest, ThaiTextIsDrawnAsShaped) {
    // The label's rectangle overlaps the title's, and leftover title ink would count as wrong ink.
    title->SetActive(false);
    GameObject* label = Box("Thai", 40, 270, 360, 110, panel);  // clear of the close button
    Text* t = label->AddComponent<Text>();
    t->SetFont("Fonts/NotoSansThai-Regular");
    t->SetText("ที่ปี่น้ำฝั่ง");
    t->SetFontSize(64);
    t->SetColor(kInk);
    t->SetAlignment(TextAnchor::MiddleCenter);
    DrawFrame();
    Read();
    Review("ui-thai.png");

    // The coverage the layout predicts, in screen pixels.
    const TextLayout& layout = t->Layout();
    ASSERT_FALSE(layout.missingGlyphs);
    auto font = FontLibrary::Get("Fonts/NotoSansThai-Regular");
    const RectTransform::Rect r = label->rectTransform()->ScreenBounds();
    // Rounds the rectangle's corner to a whole pixel, as the glyph offsets added to it below are
    // whole pixels and the comparison is pixel by pixel.
    const int ox = static_cast<int>(std::floor(r.x + 0.5f));
    const int oy = static_cast<int>(std::floor(r.y + 0.5f));
    std::vector<int> expected(static_cast<std::size_t>(Screen::width() * Screen::height()), 0);
    for (const auto& g : layout.glyphs) {
        const GlyphAtlas::Entry* e = GlyphAtlas::Get(font->Face(g.face, layout.pixelSize), g.glyph);
        ASSERT_NE(e, nullptr);
        if (e->page < 0) continue;
        const auto& atlas = GlyphAtlas::PagePixels(e->page);
        // Turns the normalised atlas coordinate back into a texel index; the added half keeps
        // float error from truncating it to the texel before.
        const int ax = static_cast<int>(e->uv.x * GlyphAtlas::kPageSize + 0.5f);
        const int ay = static_cast<int>(e->uv.y * GlyphAtlas::kPageSize + 0.5f);
        for (int y = 0; y < e->height; ++y)
            for (int x = 0; x < e->width; ++x) {
                // Bitmap rows run downwards while screen rows run upwards, hence the minus. With
                // oy + g.y = 800 and top = 40, row 0 lands at 839 and row 39 at 800.
                const int sx = ox + g.x + e->left + x, sy = oy + g.y + e->top - 1 - y;
                int& v = expected[static_cast<std::size_t>(sy * Screen::width() + sx)];
                // Glyph boxes may overlap, as with stacked marks, so the strongest coverage is
                // kept; plain assignment would let an empty corner of one box erase another
                // glyph's ink.
                v = std::max<int>(v,
                                  atlas[static_cast<std::size_t>(ay + y) * GlyphAtlas::kPageSize +
                                        static_cast<std::size_t>(ax + x)]);
            }
    }
    int solid = 0, wrongInk = 0, missingInk = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            const int want = expected[static_cast<std::size_t>(y * Screen::width() + x)];
            const Rgb got = At(x, y);
            // Coverage from 1 to 230 is a blended edge and is not judged. At 231 of 255 a linear
            // blend is about 0.094 * 612 = 58 from pure ink, just within the tolerance of 60.
            if (want > 230) {
                ++solid;
                missingInk += Distance(got, kInk) > 60;
            } else if (want == 0) {
                wrongInk += Distance(got, kPanel) > 60;
            }
        }
    // Guards the two zero counts below: an empty prediction would find no missing ink and pass
    // without testing anything.
    EXPECT_GT(solid, 500);
    EXPECT_EQ(missingInk, 0);
    EXPECT_EQ(wrongInk, 0);
}

TEST_F(UiGlTest, ScreenshotCommandSavesTheFinishedFrame) {
    ScriptRunner::RegisterBuiltins();
    RegisterUiAutomation();
    // Runs the drawing inside the frame loop, so the screenshot command finds a finished picture
    // to save.
    int hook = App::AddHook(FramePhase::Render, [this] { DrawFrame(); });
    auto file = TempDir() / "frame.png";
    ScriptRunner runner;
    ASSERT_TRUE(runner.LoadText("frames 1\nscreenshot " + file.string() + "\n"));
    int before = App::AddHook(FramePhase::BeforeFrame, [&] { runner.Advance(); });
    // The cap of 20 frames keeps a script that never finishes from hanging the test. Both hooks
    // are removed before the runner they use goes out of scope.
    for (int i = 0; i < 20 && !runner.finished(); ++i) Frames(1);
    App::RemoveHook(before);
    App::RemoveHook(hook);
    EXPECT_EQ(runner.error(), "");
    App::Shutdown();  // the script's end asked the app to quit

    const auto png = PngCodec::Load(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 750);
    EXPECT_EQ(png->height(), 1334);
    EXPECT_EQ(png->format(), TextureFormat::RGB24);
    // The panel's centre.
    const std::uint8_t* px = png->pixels().data() + (640 * 750 + 375) * 3;
    Rgb centre{px[0], px[1], px[2]};
    EXPECT_LT(Distance(centre, kPanel), 6);
}

TEST_F(UiGlTest, InterfaceLandsOverTheCamerasInTheFrameLoop) {
    // As the program wires it: the 3D renderer first, then the interface.
    Renderer::Install();
    UiRenderer::Install();
    // Nothing calls DrawFrame in this test; the installed renderers must produce the pixels during
    // the frames themselves.
    ASSERT_TRUE(Renderer::DrawsPixels());
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    const Color sky{0.2f, 0.7f, 0.3f, 1};
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(sky);
    ScriptRunner::RegisterBuiltins();
    RegisterUiAutomation();
    auto file = TempDir() / "frame.png";
    ScriptRunner runner;
    ASSERT_TRUE(runner.LoadText("frames 2\nscreenshot " + file.string() + "\n"));
    int before = App::AddHook(FramePhase::BeforeFrame, [&] { runner.Advance(); });
    for (int i = 0; i < 20 && !runner.finished(); ++i) Frames(1);
    App::RemoveHook(before);
    EXPECT_EQ(runner.error(), "");

    const auto png = PngCodec::Load(file);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->format(), TextureFormat::RGB24);
    // Loading the file's pixels into the shared buffer lets At and Review work on the screenshot.
    // At steps three bytes per pixel, so the format has to be checked first.
    pixels = png->pixels();  // rows bottom first, as read back
    Review("ui-over-camera.png");
    EXPECT_LT(Distance(At(375, 640), kPanel), 6);  // the panel, on top
    // The same point shows kBackground in the panel test. Seeing the sky colour here means the
    // interface pass left the camera's picture in place around the panel.
    EXPECT_LT(Distance(At(50, 1200), sky), 6);     // the camera's picture around it
    App::Shutdown();
    Renderer::Uninstall();
    UiRenderer::Uninstall();
}

}  // namespace
}  // namespace tg
