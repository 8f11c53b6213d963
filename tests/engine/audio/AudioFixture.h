#pragma once
// AudioFixture: a headless engine with a fresh recording audio backend and a resource folder
// of its own, into which tests write small WAV clips by resource path.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

namespace tg::test {

// Writes a mono 16-bit PCM WAV holding a quiet tone of `seconds`.
inline void WriteTestWav(const std::filesystem::path& file, double seconds, int rate = 8000) {
    const auto frames = std::uint32_t(std::lround(seconds * rate));
    auto put = [](std::ofstream& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xFF));
    };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    put(out, 36 + frames * 2, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, 1, 2);
    put(out, std::uint32_t(rate), 4);
    put(out, std::uint32_t(rate) * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        put(out, std::uint32_t(std::uint16_t(std::int16_t(3000 * std::sin(i * 0.3)))), 2);
}

class AudioFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _savedRoots = Resources::Roots();
        Resources::SetRoots({TempDir() / "resources"});
        AudioDevice::Open(true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AudioDevice::Close();
        Resources::SetRoots(_savedRoots);
    }

    // Writes a clip at resource path `path` (no extension) lasting `seconds`.
    void AddClip(const std::string& path, double seconds) {
        WriteTestWav(TempDir() / "resources" / (path + ".wav"), seconds);
    }
    // Writes a clip and loads it.
    std::shared_ptr<AudioClip> Clip(const std::string& path, double seconds) {
        AddClip(path, seconds);
        return AudioClip::Load(path);
    }
    NullAudioBackend& Record() { return *AudioDevice::Null(); }

private:
    std::vector<std::filesystem::path> _savedRoots;
};

}  // namespace tg::test
