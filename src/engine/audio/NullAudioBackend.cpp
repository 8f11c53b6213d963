#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace tg {
namespace {
// Long headless runs (benchmarks, soak scripts) must not grow the record without end.
constexpr std::size_t kRecordLimit = 4096;
// An Ogg page: a 27-byte header, up to 255 lacing values, up to 255 segments of 255 bytes.
constexpr std::size_t kPageHeader = 27;
constexpr std::size_t kLongestPage = kPageHeader + 255 + 255 * 255;

std::uint64_t U64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// `n` bytes of `in` from `at`; fewer when the file ends first.
std::vector<std::uint8_t> ReadAt(std::ifstream& in, std::uint64_t at, std::size_t n) {
    std::vector<std::uint8_t> b(n);
    in.clear();
    in.seekg(std::streamoff(at));
    in.read(reinterpret_cast<char*>(b.data()), std::streamsize(n));
    b.resize(std::size_t(std::max<std::streamsize>(0, in.gcount())));
    return b;
}

}  // namespace

// Without a mixer, the length comes from the stream itself: the rate from the Vorbis
// identification header on the first page, the sample count from the granule position of the
// last page (the one whose segments end exactly at the end of the file). Only those two pages
// are read, each checked against the bytes present.
std::optional<double> NullAudioBackend::Prepare(const std::filesystem::path& file,
                                                std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open";
        return std::nullopt;
    }
    const auto size = std::uint64_t(std::max<std::streamoff>(0, in.tellg()));
    const std::vector<std::uint8_t> head = ReadAt(in, 0, kPageHeader + 255 + 30);
    if (head.size() < kPageHeader || std::memcmp(head.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    const std::size_t id = kPageHeader + head[26];
    if (id + 16 > head.size() || head[id] != 1 || std::memcmp(&head[id + 1], "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    const int channels = head[id + 11];
    const std::uint32_t rate = U32(&head[id + 12]);
    if (channels < 1 || rate < 1000 || rate > 384000) {
        error = "unsupported Vorbis format";
        return std::nullopt;
    }
    const std::uint64_t tailAt = size > kLongestPage ? size - kLongestPage : 0;
    const std::vector<std::uint8_t> tail = ReadAt(in, tailAt, std::size_t(size - tailAt));
    for (std::size_t pos = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0;
         pos-- > 0;) {
        if (std::memcmp(&tail[pos], "OggS", 4) != 0) continue;
        const std::size_t lacing = pos + kPageHeader;
        if (lacing + tail[pos + 26] > tail.size()) continue;
        std::size_t end = lacing + tail[pos + 26];
        for (std::size_t i = lacing; i < lacing + tail[pos + 26]; ++i) end += tail[i];
        if (end != tail.size()) continue;  // the bytes "OggS" inside a packet, not a page
        const std::uint64_t granule = U64(&tail[pos + 6]);
        if (granule == ~std::uint64_t(0)) break;
        return double(granule) / rate;
    }
    error = "no final page with a sample count";
    return std::nullopt;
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
