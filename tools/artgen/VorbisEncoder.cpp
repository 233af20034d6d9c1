#include "tools/artgen/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>

namespace Artgen {
namespace {

// Any fixed number will do; a random one would make every build's files differ.
constexpr int STREAM_SERIAL = 0x50694e61;
// Samples handed to the encoder at a time; its own blocks are at most 2048.
constexpr int CHUNK = 4096;

void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The libvorbis and libogg states, torn down in reverse order whatever way the encoding ends.
struct EncoderState {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool dspReady = false, streamReady = false;

    EncoderState() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~EncoderState() {
        if (streamReady) ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    EncoderState(const EncoderState&) = delete;
    EncoderState& operator=(const EncoderState&) = delete;
};

}  // namespace

std::vector<std::uint8_t> EncodeVorbis(std::span<const float> samples, int sampleRate, float quality) {
    EncoderState s;
    if (vorbis_encode_init_vbr(&s.info, 1, sampleRate, quality) != 0) return {};
    if (vorbis_analysis_init(&s.dsp, &s.info) != 0) return {};
    vorbis_block_init(&s.dsp, &s.block);
    s.dspReady = true;
    if (ogg_stream_init(&s.stream, STREAM_SERIAL) != 0) return {};
    s.streamReady = true;

    std::vector<std::uint8_t> out;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&s.dsp, &s.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&s.stream, &identification);
    ogg_stream_packetin(&s.stream, &comments);
    ogg_stream_packetin(&s.stream, &codebooks);
    // The headers go on pages of their own, as decoders expect.
    ogg_page page;
    while (ogg_stream_flush(&s.stream, &page) != 0) Append(out, page);

    std::size_t next = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t count = std::min<std::size_t>(CHUNK, samples.size() - next);
        if (count == 0) {
            // No more input: the encoder pads its last block and marks the true end in the granule.
            vorbis_analysis_wrote(&s.dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&s.dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) buffer[0][i] = std::clamp(samples[next + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&s.dsp, static_cast<int>(count));
            next += count;
        }
        while (vorbis_analysis_blockout(&s.dsp, &s.block) == 1) {
            vorbis_analysis(&s.block, nullptr);
            vorbis_bitrate_addblock(&s.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&s.dsp, &packet) == 1) {
                ogg_stream_packetin(&s.stream, &packet);
                while (ogg_stream_pageout(&s.stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (count == 0 && !ended) {
            // Whatever is left after the end-of-stream packet still belongs to the file.
            while (ogg_stream_flush(&s.stream, &page) != 0) {
                Append(out, page);
                if (ogg_page_eos(&page)) ended = true;
            }
            if (!ended) return {};
        }
    }
    return out;
}

}  // namespace Artgen
