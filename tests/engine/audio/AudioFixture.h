#pragma once
// AudioFixture: a headless engine with a fresh recording audio backend and a resource folder
// of its own, into which tests write small Ogg Vorbis clips by resource path.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"
#include "support/OggFiles.h"

namespace tg::test {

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
        WriteTestOgg(TempDir() / "resources" / (path + ".ogg"), seconds);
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
