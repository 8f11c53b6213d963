// PNG encoding and decoding of textures: a round trip keeps every pixel and the orientation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// Fills a texture so that mistakes in order show: red grows to the right, green upwards, and blue
// jumps from pixel to pixel. At (3, 2) blue is (21 + 26) / 255 = 47 / 255. Alpha runs through five
// steps in RGBA32 and stays 1 in RGB24, which has no room for it.
Texture2D Pattern(int w, int h, TextureFormat f) {
    Texture2D t(w, h, f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y,
                       {x / float(w), y / float(h), ((x * 7 + y * 13) % 256) / 255.0f,
                        f == TextureFormat::RGBA32 ? ((x + y) % 5) / 4.0f : 1.0f});
    return t;
}

class PngCodecTest : public test::EngineFixture {};

TEST_F(PngCodecTest, RoundTripKeepsEveryPixel) {
    for (auto format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
        // A row of 37 RGB pixels is 111 bytes, which is no multiple of 4, so rows padded to 4
        // bytes would not match.
        Texture2D t = Pattern(37, 21, format);  // odd sizes: no row padding may creep in
        auto png = t.EncodeToPNG();
        // The PNG signature alone takes 8 bytes.
        ASSERT_GT(png.size(), 8u);
        std::string error;
        auto back = PngCodec::Decode(png, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->format(), format);
        ASSERT_EQ(back->width(), 37);
        ASSERT_EQ(back->height(), 21);
        // Compares the stored bytes, not colours as floats, so no tolerance is needed.
        EXPECT_EQ(back->pixels(), t.pixels());
    }
}

// Files written elsewhere, by hand: a 2 x 2 RGB picture whose top row starts blue and bottom
// row starts red, and a 2 x 1 greyscale one, black then light grey.
const std::vector<std::uint8_t> kBlueOverRed = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd,
    0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60,
    0x60, 0xf8, 0xcf, 0xc0, 0x00, 0x25, 0x18, 0x00, 0x10, 0xfd, 0x01, 0xff, 0x96, 0x26, 0xf3,
    0xd0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const std::vector<std::uint8_t> kGreyPair = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
    0x00, 0xd1, 0x49, 0x20, 0x56, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0x60, 0x38, 0x01, 0x00, 0x00, 0xcb, 0x00, 0xc9, 0x69, 0xc8, 0xc3, 0x6c,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// With the round trip above, this pins both ways: a file's first row is the texture's top row.
TEST_F(PngCodecTest, AFilesFirstRowIsTheTexturesTopRow) {
    std::string error;
    auto t = PngCodec::Decode(kBlueOverRed, &error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->format(), TextureFormat::RGB24);
    // Texture rows count up from the bottom, so in a picture two pixels high the top row is y = 1.
    EXPECT_EQ(t->GetPixel(0, 1), Color(0, 0, 1, 1)) << "top left";
    EXPECT_EQ(t->GetPixel(0, 0), Color(1, 0, 0, 1)) << "bottom left";

    auto grey = PngCodec::Decode(kGreyPair, &error);
    ASSERT_TRUE(grey) << error;
    EXPECT_EQ(grey->format(), TextureFormat::RGB24) << "grey widens to RGB";
    // Each grey value is repeated for red, green and blue, so two pixels take six bytes.
    EXPECT_EQ(grey->pixels(), (std::vector<std::uint8_t>{0, 0, 0, 200, 200, 200}));
}

TEST_F(PngCodecTest, BadBytesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Half of a good file still begins with the right signature, so the decoder has to notice that
    // the data ends too early.
    auto truncated = Pattern(8, 8, TextureFormat::RGB24).EncodeToPNG();
    truncated.resize(truncated.size() / 2);
    const Case cases[] = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"cut in half", truncated},
    };
    // Each input goes through both ways in: Decode, which must give a reason, and LoadImage, which
    // must not touch the texture it was called on.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PngCodec::Decode(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        Texture2D keep = Pattern(3, 3, TextureFormat::RGB24);
        // A copy, not a reference; otherwise the comparison below would hold the pixels against
        // themselves.
        auto before = keep.pixels();
        EXPECT_FALSE(keep.LoadImage(c.bytes)) << c.what;
        EXPECT_EQ(keep.pixels(), before) << "a failed load leaves the texture as it was";
    }
}

TEST_F(PngCodecTest, SaveAndLoadAFile) {
    Texture2D t = Pattern(16, 9, TextureFormat::RGB24);
    auto path = TempDir() / "shot.png";
    ASSERT_TRUE(PngCodec::Save(t, path));
    auto back = PngCodec::Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), t.pixels());
    // A file that is not there gives an empty result, not an exception.
    EXPECT_FALSE(PngCodec::Load(TempDir() / "missing.png"));
    // Save does not create missing folders; it reports failure.
    EXPECT_FALSE(PngCodec::Save(t, TempDir() / "no-such-dir" / "x.png"));
}

}  // namespace
}  // namespace tg
