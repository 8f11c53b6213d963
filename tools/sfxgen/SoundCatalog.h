#pragma once
// SoundCatalog: every sound the game plays, as the generator writes it: the resource path,
// and for music the loop's grid (tempo and bars) that fixes its exact length in samples.
// The asset test reads the same table, and the build takes its list of outputs from the quoted
// paths of this file, so the files, the build and the checks never drift apart.
#include <array>
#include <cstdint>
#include <string_view>

namespace tg::sfx {

// Every file is mono Ogg Vorbis at this rate, the rate the sound device is opened at, so
// nothing is resampled on the way.
inline constexpr int kRate = 44100;
// Vorbis quality (-0.1 to 1): effects are short and start on sharp attacks, which lower
// qualities smear into a click before the first note (0.5 did, for UI_unlockcountry);
// the music loops (two minutes each) are most of the package's bytes, and at 0 a mono loop
// still keeps its highs to 14 kHz.
inline constexpr float kEffectQuality = 0.7f;
inline constexpr float kMusicQuality = 0.0f;

struct SoundPlan {
    std::string_view path;  // resource path without extension
    bool isLoop;
    int bpm;          // loops: beats per minute, chosen so a beat is a whole number of samples
    int beatsPerBar;  // loops
    int bars;         // loops
    float seconds;    // effects: the length rendered

    constexpr std::int64_t BeatSamples() const { return std::int64_t(kRate) * 60 / bpm; }
    constexpr std::int64_t LoopSamples() const { return BeatSamples() * beatsPerBar * bars; }
};

constexpr SoundPlan Effect(std::string_view path, float seconds) {
    return {path, false, 0, 0, 0, seconds};
}
constexpr SoundPlan Loop(std::string_view path, int bpm, int beatsPerBar, int bars) {
    return {path, true, bpm, beatsPerBar, bars, 0.0f};
}

// clang-format off
inline constexpr std::array kSounds = {
    Effect("Sounds/SFX/UI_button", 0.14f),
    Effect("Sounds/SFX/UI_popup", 0.42f),
    Effect("Sounds/SFX/move", 0.26f),
    Effect("Sounds/SFX/match", 0.6f),
    Effect("Sounds/SFX/item_rewind", 0.8f),
    Effect("Sounds/SFX/item_broom", 1.0f),
    Effect("Sounds/SFX/item_hammer", 0.7f),
    Effect("Sounds/SFX/item_stick", 1.0f),
    Effect("Sounds/SFX/block_wonder", 2.8f),
    Effect("Sounds/SFX/block_warning", 0.9f),
    Effect("Sounds/SFX/Game_Result", 3.0f),
    Effect("Sounds/SFX/mission_getitem", 0.6f),
    Effect("Sounds/SFX/mission_clear", 1.6f),
    Effect("Sounds/SFX/UI_bldup", 2.0f),
    Effect("Sounds/SFX/Bld_move", 1.1f),
    Effect("Sounds/SFX/UI_unlockcountry", 1.4f),
    Loop("Sounds/BGM/egypt_bgm", 98, 4, 48),
    Loop("Sounds/BGM/usa_bgm", 100, 4, 48),
    Loop("Sounds/BGM/china_bgm", 84, 4, 40),
    Loop("Sounds/BGM/lobby_bgm", 70, 4, 32),
};
// clang-format on

// A beat must be a whole number of samples, and so must a swung eighth (a third of a beat)
// and a sixteenth, so every note lands on an exact sample.
constexpr bool GridIsExact(const SoundPlan& s) {
    return !s.isLoop || (std::int64_t(kRate) * 60 % s.bpm == 0 && s.BeatSamples() % 12 == 0);
}

}  // namespace tg::sfx
