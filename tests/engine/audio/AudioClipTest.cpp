/*
 * Covers the way from WAV bytes to a loaded clip at two levels. The clip tests write files into
 * the fixture's resource folder and load them by path, which brings in the cache and the log. The
 * parser tests hand bytes straight to WavFile. Both take their unusual or damaged input from a
 * chained byte builder, where leaving out or cutting a chunk is enough to make a bad file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/audio/AudioFixture.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace tg {
namespace {

// Little-endian bytes of a WAV file, chunk by chunk.
class WavBytes {
public:
    // Copies the characters without the terminating zero, since chunk tags are exactly four bytes
    // and an extra one would shift all that follows.
    WavBytes& Text(const char* s) {
        bytes.insert(bytes.end(), s, s + std::strlen(s));
        return *this;
    }
    // Writes the lowest byte first: 8000, which is 0x1F40, becomes 40 1F 00 00.
    WavBytes& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    WavBytes& U16(std::uint16_t v) {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    WavBytes& Raw(std::initializer_list<std::uint8_t> b) {
        bytes.insert(bytes.end(), b);
        return *this;
    }
    // RIFF header, then a fmt chunk for `format` / `channels` / `bits` at 8000 Hz.
    static WavBytes Header(std::uint16_t format, std::uint16_t channels, std::uint16_t bits) {
        // The RIFF size stays 0, and files built this way are still expected to parse, so the
        // reader must not depend on that field.
        WavBytes w;
        w.Text("RIFF").U32(0).Text("WAVE").Text("fmt ").U32(16).U16(format).U16(channels);
        // Bytes per second and bytes per frame follow from the arguments: two channels of 16 bits
        // give 32000 and 4.
        w.U32(8000)
            .U32(8000u * channels * bits / 8)
            .U16(std::uint16_t(channels * bits / 8))
            .U16(bits);
        return w;
    }
    std::vector<std::uint8_t> bytes;
};

using AudioClipTest = test::AudioFixture;

TEST_F(AudioClipTest, LoadReadsTheLengthAndServesRepeatsFromTheCache) {
    auto clip = Clip("Sounds/SFX/hit", 1.25);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "hit");
    EXPECT_FLOAT_EQ(clip->length(), 1.25f);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->channels(), 1);
    // 1.25 s at 8000 samples a second is 10000.
    EXPECT_EQ(clip->samples(), 10000);
    // Compares pointers, so a second clip with equal contents would not pass.
    EXPECT_EQ(AudioClip::Load("Sounds/SFX/hit"), clip);
}

TEST_F(AudioClipTest, AMissingClipLoadsNothingAndIsLoggedOnce) {
    EXPECT_EQ(AudioClip::Load("Sounds/SFX/never_made"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/SFX/never_made"), nullptr);
    // Counts the lines, because only a count can tell one report from two.
    int lines = 0;
    for (const auto& line : Debug::RecentLines())
        if (line.find("Sounds/SFX/never_made") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioClipTest, OtherResourceFoldersAreSearchedAfresh) {
    EXPECT_EQ(AudioClip::Load("Sounds/SFX/elsewhere"), nullptr);
    const auto other = TempDir() / "other";
    test::WriteTestWav(other / "Sounds/SFX/elsewhere.wav", 0.5);
    const auto roots = Resources::Roots();
    Resources::SetRoots({other});
    auto found = AudioClip::Load("Sounds/SFX/elsewhere");
    ASSERT_NE(found, nullptr) << "the miss in the first folders is not remembered";
    EXPECT_FLOAT_EQ(found->length(), 0.5f);
    // The file still exists in the other folder, so finding nothing here shows that the cached
    // clip was dropped along with the roots. Should the assertion above end the test early, the
    // fixture's TearDown still puts the roots back.
    Resources::SetRoots(roots);
    EXPECT_EQ(AudioClip::Load("Sounds/SFX/elsewhere"), nullptr) << "nor the hit in the second";
}

TEST_F(AudioClipTest, ADamagedFileLoadsNothingWithAClearLine) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Each entry is wrong in one respect. "format cut short" announces 16 bytes of format and
    // delivers 2, while the last two are complete files whose format values cannot be used.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", WavBytes().Text("OggS this is not it").bytes},
        {"compressed", WavBytes::Header(2, 1, 4).Text("data").U32(4).Raw({1, 2, 3, 4}).bytes},
        {"no data", WavBytes::Header(1, 1, 16).bytes},
        {"format cut short", WavBytes().Text("RIFF").U32(0).Text("WAVEfmt ").U32(16).U16(1).bytes},
        {"no channels", WavBytes::Header(1, 0, 16).Text("data").U32(0).bytes},
        {"odd sample size", WavBytes::Header(1, 1, 12).Text("data").U32(0).bytes},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a path of its own, since a remembered miss would answer for the next
        // case without its file being read or a line being logged.
        std::string path = "Sounds/broken" + std::to_string(n++);
        auto file = TempDir() / "resources" / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        Debug::ClearRecent();
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        EXPECT_TRUE(Debug::RecentContains("Audio clip could not be read: " + file.string()));
    }
}

TEST(WavFileTest, ReadsEverySampleSize) {
    struct Case {
        std::uint16_t format, bits;
        std::vector<std::uint8_t> data;  // two samples: +0.5 and -0.25
    };
    // 8-bit samples are unsigned around 128, so 192 is (192 - 128) / 128 = 0.5 and 96 is -0.25.
    // The wider integer sizes are signed, and format 3 holds floats.
    const Case cases[] = {
        {1, 8, {192, 96}},
        {1, 16, {0x00, 0x40, 0x00, 0xE0}},
        {1, 24, {0, 0, 0x40, 0, 0, 0xE0}},
        {1, 32, {0, 0, 0, 0x40, 0, 0, 0, 0xE0}},
        {3, 32, {0, 0, 0, 0x3F, 0, 0, 0x80, 0xBE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " bits " << c.bits);
        auto w =
            WavBytes::Header(c.format, 1, c.bits).Text("data").U32(std::uint32_t(c.data.size()));
        w.bytes.insert(w.bytes.end(), c.data.begin(), c.data.end());
        std::string error;
        auto wav = WavFile::Parse(w.bytes, true, &error);
        ASSERT_TRUE(wav) << error;
        EXPECT_EQ(wav->frames, 2);
        ASSERT_EQ(wav->samples.size(), 2u);
        EXPECT_NEAR(wav->samples[0], 0.5f, 1e-6);
        EXPECT_NEAR(wav->samples[1], -0.25f, 1e-6);
    }
}

TEST(WavFileTest, SkipsUnknownChunksAndTrustsTheBytesOverTheSizeField) {
    // A padded odd-sized chunk before the data, and a data size claiming more than is there.
    auto w = WavBytes::Header(1, 2, 16).Text("LIST").U32(3).Raw({1, 2, 3, 0});
    // The fourth byte after the LIST size is padding that the size of 3 does not count. A reader
    // that steps by the bare size would look for this tag one byte too early.
    w.Text("data").U32(1000).Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    auto wav = WavFile::Parse(w.bytes, true);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->frames, 3);  // 12 bytes of 2 x 16-bit frames

    auto file = test::MakeTempDir("wav") / "chunky.wav";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(w.bytes.data()), std::streamsize(w.bytes.size()));
    // With false the frame count is still worked out from the bytes present, but no samples are
    // decoded.
    auto head = WavFile::Read(file, false);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->frames, 3);
    EXPECT_TRUE(head->samples.empty());
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
}  // namespace tg
