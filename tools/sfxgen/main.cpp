// tg_sfxgen: synthesises every sound of the game into a resource folder.
//   tg_sfxgen <resource folder>
// writes <folder>/Sounds/SFX/*.ogg and <folder>/Sounds/BGM/*.ogg. The output is the same on
// every run (fixed seeds), so the build can treat the files as ordinary outputs.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Effects.h"
#include "Music.h"
#include "OggWriter.h"
#include "SoundCatalog.h"

int main(int argc, char** argv) {
    using namespace tg::sfx;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    static_assert(
        [] {
            for (const SoundPlan& s : kSounds)
                if (!GridIsExact(s)) return false;
            return true;
        }(),
        "every loop's beat must be a whole number of samples");

    const std::filesystem::path root = argv[1];
    const auto began = std::chrono::steady_clock::now();
    try {
        for (const SoundPlan& plan : kSounds) {
            Samples s = plan.isLoop ? RenderMusic(plan) : RenderEffect(plan);
            std::filesystem::path file = root / (std::string(plan.path) + ".ogg");
            std::filesystem::create_directories(file.parent_path());
            OggWriter::Write(file, s, kRate, plan.isLoop ? kMusicQuality : kEffectQuality);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tg_sfxgen: %s\n", e.what());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("tg_sfxgen: %zu sounds in %.1f s\n", kSounds.size(), seconds);
    return 0;
}
