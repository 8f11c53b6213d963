/*
 * Stands in for a sound device by keeping two records: a bounded history of starts, and a map of
 * live voices whose mixes follow updates. Voices leave the map only through StopVoice, which
 * AudioSource calls when its own clock says a clip is over.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace tg {
namespace {
// Long headless runs (benchmarks, soak scripts) must not grow the record without end.
constexpr std::size_t kRecordLimit = 4096;
}  // namespace

bool NullAudioBackend::Prepare(const AudioClip&) {
    return true;
}

VoiceId NullAudioBackend::StartVoice(const AudioClip& clip, const std::string& source,
                                     const VoiceMix& mix, bool loop, bool oneShot) {
    // Ids start at 1, leaving 0 to mean no voice. The live map gets its own copy, so trimming the
    // history does not affect a voice still playing.
    Played p{_next++, clip.name(), source, mix, loop, oneShot, Time::time()};
    _live[p.id] = Voice{p, mix};
    _played.push_back(std::move(p));
    if (_played.size() > kRecordLimit) _played.pop_front();
    return _next - 1;
}

void NullAudioBackend::UpdateVoice(VoiceId voice, const VoiceMix& mix) {
    if (auto it = _live.find(voice); it != _live.end()) it->second.mix = mix;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
    _live.erase(voice);
}

std::optional<bool> NullAudioBackend::IsVoiceAlive(VoiceId) const {
    // No answer, rather than false, makes AudioSource::Advance judge the end by play time.
    return std::nullopt;
}

std::vector<NullAudioBackend::Played> NullAudioBackend::PlayedClip(const std::string& clip) const {
    std::vector<Played> out;
    for (const auto& p : _played)
        if (p.clip == clip) out.push_back(p);
    return out;
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::LiveVoices() const {
    std::vector<Voice> out;
    for (const auto& [id, v] : _live) out.push_back(v);
    return out;
}

const NullAudioBackend::Voice* NullAudioBackend::LiveVoiceOf(const std::string& clip) const {
    // Ids only rise and the map is sorted by id, so walking backwards meets the newest voice
    // first.
    for (auto it = _live.rbegin(); it != _live.rend(); ++it)
        if (it->second.start.clip == clip) return &it->second;
    return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId voice) const {
    auto it = _live.find(voice);
    return it == _live.end() ? nullptr : &it->second;
}

}  // namespace tg
