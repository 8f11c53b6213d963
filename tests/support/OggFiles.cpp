/*
 * Makes small sound files for audio tests and decodes files back to samples through vorbisfile, so
 * that a test can compare rate, channels and content.
 */
#include "support/OggFiles.h"

#include <vorbis/vorbisfile.h>

#include <cmath>

#include "OggWriter.h"

namespace tg::test {

void WriteTestOgg(const std::filesystem::path& file, double seconds, int rate) {
    // Half a second at 22050 Hz gives 11025 samples.
    std::vector<float> tone(std::size_t(std::lround(seconds * rate)));
    // The phase moves 0.3 radians a sample, so the pitch follows the rate: about 1053 Hz at 22050.
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(float(i) * 0.3f);
    std::filesystem::create_directories(file.parent_path());
    sfx::OggWriter::Write(file, tone, rate, 0.1f);
}

std::optional<DecodedOgg> DecodeOgg(const std::filesystem::path& file, std::string* error) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        if (error) *error = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    DecodedOgg out;
    const vorbis_info* info = ov_info(&vf, -1);
    out.rate = int(info->rate);
    out.channels = info->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        // A gap in the stream is reported as a negative count too, so a file with missing pages is
        // refused, not shortened.
        if (n < 0) {
            if (error) *error = "damaged audio data";
            ov_clear(&vf);
            return std::nullopt;
        }
        // `n` counts samples per channel, and the buffer belongs to the decoder, hence the copy
        // before the next read.
        out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return out;
}

}  // namespace tg::test
