// PNG encoding and decoding of textures: a round trip keeps every pixel and the orientation.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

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
        Texture2D t = Pattern(37, 21, format);  // odd sizes: no row padding may creep in
        auto png = t.EncodeToPNG();
        ASSERT_GT(png.size(), 8u);
        std::string error;
        auto back = PngCodec::Decode(png, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->format(), format);
        ASSERT_EQ(back->width(), 37);
        ASSERT_EQ(back->height(), 21);
        EXPECT_EQ(back->pixels(), t.pixels());
    }
}

TEST_F(PngCodecTest, TopRowOfTheTextureIsTheFirstRowOfTheFile) {
    Texture2D t(2, 2);
    t.SetPixel(0, 0, {1, 0, 0, 1});  // bottom left red
    t.SetPixel(0, 1, {0, 0, 1, 1});  // top left blue
    auto png = t.EncodeToPNG();
    // Read the file with SDL_image itself, whose rows run top-down.
    SDL_Surface* s =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1, "PNG");
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgb, nullptr);
    const auto* first = static_cast<const std::uint8_t*>(rgb->pixels);
    const auto* second = first + rgb->pitch;
    EXPECT_EQ((std::vector<int>{first[0], first[1], first[2]}), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ((std::vector<int>{second[0], second[1], second[2]}), (std::vector<int>{255, 0, 0}));
    SDL_FreeSurface(rgb);
}

TEST_F(PngCodecTest, BadBytesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto truncated = Pattern(8, 8, TextureFormat::RGB24).EncodeToPNG();
    truncated.resize(truncated.size() / 2);
    const Case cases[] = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"cut in half", truncated},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PngCodec::Decode(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        Texture2D keep = Pattern(3, 3, TextureFormat::RGB24);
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
    EXPECT_FALSE(PngCodec::Load(TempDir() / "missing.png"));
    EXPECT_FALSE(PngCodec::Save(t, TempDir() / "no-such-dir" / "x.png"));
}

}  // namespace
}  // namespace tg
