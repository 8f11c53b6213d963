/*
 * Checks how clips load by resource path: the length, the cache for repeats, the single log line
 * for a miss, and the refusal of damaged files. The clips are small Ogg files written into
 * temporary folders, so each test decides what a path finds. The damaged ones include cut and
 * patched copies of one good file, and each must give both a null clip and a log line naming the
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/audio/AudioFixture.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace tg {
namespace {

// The bytes of a file, and a file made of bytes.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators keep every byte; reading with >> would drop those that look like
    // whitespace.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

using AudioClipTest = test::AudioFixture;

TEST_F(AudioClipTest, LoadReadsTheLengthAndServesRepeatsFromTheCache) {
    // 1.25 seconds at 22050 Hz would be 27562.5 samples; the file holds the whole number 27563, so
    // its length is slightly over 1.25.
    auto clip = Clip("Sounds/SFX/hit", 1.25);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "hit");
    // The stream holds every sample and no padding: 27563 at 22050 Hz.
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 27563.0 / 22050.0);
    // Equal pointers show that the repeat is the same object and not a second decode.
    EXPECT_EQ(AudioClip::Load("Sounds/SFX/hit"), clip);
}

TEST_F(AudioClipTest, AMissingClipLoadsNothingAndIsLoggedOnce) {
    EXPECT_EQ(AudioClip::Load("Sounds/SFX/never_made"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/SFX/never_made"), nullptr);
    int lines = 0;
    for (const auto& line : Debug::RecentLines())
        if (line.find("Sounds/SFX/never_made") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioClipTest, OtherResourceFoldersAreSearchedAfresh) {
    EXPECT_EQ(AudioClip::Load("Sounds/SFX/elsewhere"), nullptr);
    const auto other = TempDir() / "other";
    test::WriteTestOgg(other / "Sounds/SFX/elsewhere.ogg", 0.5);
    // A copy, since auto drops any reference, so the SetRoots below can't change it.
    const auto roots = Resources::Roots();
    Resources::SetRoots({other});
    auto found = AudioClip::Load("Sounds/SFX/elsewhere");
    ASSERT_NE(found, nullptr) << "the miss in the first folders is not remembered";
    EXPECT_NEAR(found->length(), 0.5f, 1e-4f);
    Resources::SetRoots(roots);
    EXPECT_EQ(AudioClip::Load("Sounds/SFX/elsewhere"), nullptr) << "nor the hit in the second";
}

TEST_F(AudioClipTest, ADamagedFileLoadsNothingWithAClearLine) {
    const auto good = TempDir() / "good.ogg";
    test::WriteTestOgg(good, 2.0);
    const std::vector<std::uint8_t> whole = Bytes(good);
    ASSERT_GT(whole.size(), 200u);
    // Overwrites bytes in a copy of the good file and inserts none, so the size and the later
    // offsets stay as they were.
    auto with = [&](std::size_t at, std::string_view text) {
        std::vector<std::uint8_t> b = whole;
        std::copy(text.begin(), text.end(), b.begin() + std::ptrdiff_t(at));
        return b;
    };
    // An Ogg page header has 27 bytes, then a segment table whose length is in byte 26; with one
    // segment the packet starts at 28. In a Vorbis identification packet, a type byte and the
    // codec name take the first 7 bytes and the version the next 4, so the channel count is byte
    // 11.
    const std::size_t packet = 27 + whole[26];  // the identification packet on the first page
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The codec patch is 7 bytes long, just the type and the name. The zero byte needs its
    // explicit length of 1, as a view made from the bare literal would be empty.
    const Case cases[] = {
        {"empty", {}},
        {"a WAV file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"the first page alone", {whole.begin(), whole.begin() + 40}},
        {"another codec", with(packet, "\x01opusxx")},
        {"no channels", with(packet + 11, std::string_view("\0", 1))},
        {"cut short", {whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2 + 1)}},
        {"bytes after the last page",
         [&] {
             auto b = whole;
             // The tail begins with OggS, the mark that opens a page, so it looks like one more
             // page at first.
             for (char c : std::string_view("OggS and then some more bytes of nothing"))
                 b.push_back(std::uint8_t(c));
             return b;
         }()},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new path for each case, so that no result remembered from an earlier load can answer
        // for this one.
        std::string path = "Sounds/broken" + std::to_string(n++);
        auto file = TempDir() / "resources" / (path + ".ogg");
        Write(file, c.bytes);
        Debug::ClearRecent();
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        EXPECT_TRUE(Debug::RecentContains("Audio clip could not be read: " + file.string()));
    }
}

}  // namespace
}  // namespace tg
