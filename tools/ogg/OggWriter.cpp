/*
 * Encodes mono float samples to Ogg Vorbis entirely in memory, then puts the result on disk in one
 * go. Samples pass in chunks through the Vorbis analysis state, come out as packets, and are
 * gathered by the Ogg stream into pages appended to one string. The three header packets must
 * enter the stream before any audio, and an end mark must follow the last sample.
 */
#include "OggWriter.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tg::sfx {
namespace {

// The encoder's state, torn down in the order libvorbis asks for whatever happens.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Both flags stay false if the encoder refuses its settings, so the destructor then clears
    // only the comment and info, which the constructor has set up.
    bool dspReady = false;
    bool streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// Copies at once, because a page points into the stream's own buffers, which later calls on the
// stream reuse.
void Put(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), std::size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), std::size_t(page.body_len));
}

}  // namespace

void OggWriter::Write(const std::filesystem::path& file, std::span<const float> samples, int rate,
                      float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, rate, quality) != 0)
        throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(rate) + " Hz");
    vorbis_comment_add_tag(&e.comment, "ENCODER", "tg_sfxgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.dspReady = true;
    ogg_stream_init(&e.stream, 1);  // one stream a file; any serial number does
    e.streamReady = true;

    std::string out;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers end on a page of their own, as the format asks.
    while (ogg_stream_flush(&e.stream, &page)) Put(out, page);

    constexpr std::size_t kChunk = 4096;
    // Takes out every block the encoder can complete so far. Samples short of a block wait in the
    // encoder for the next chunk, and packets short of a page wait in the stream for the final
    // flush.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page)) Put(out, page);
            }
        }
    };
    // 10000 samples go in as 4096, 4096 and 1808; an empty span skips straight to the end mark.
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, int(n));
        for (std::size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, int(n));
        drain();
    }
    // Without this mark the samples still buffered would never come out as packets.
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    drain();
    while (ogg_stream_flush(&e.stream, &page)) Put(out, page);

    std::filesystem::path temp = file;
    temp += ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f.write(out.data(), std::streamsize(out.size())))
            throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, file);
}

}  // namespace tg::sfx
