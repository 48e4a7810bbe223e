/*
 * Checks the arguments and works out the sizes first, then appends header fields and samples in
 * file order to one growing vector through the put_ helpers. No field is patched afterwards, so
 * the order of the calls is the layout of the image.
 */
#include "audio/WavWriter.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::uint32_t BYTES_PER_SAMPLE = 2;
constexpr std::uint32_t HEADER_BYTES = 44;  // RIFF header, fmt chunk and data chunk header
constexpr std::uint32_t FMT_CHUNK_BYTES = 16;
constexpr std::uint16_t FORMAT_PCM = 1;

// WAV fields are little-endian whatever the machine's own byte order.
void put_u16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

// Low half first: 44100 (0x0000AC44) goes out as 44 AC 00 00.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put_u16(out, value & 0xFFFFu);
    put_u16(out, value >> 16);
}

// The array type admits four-character literals, whose terminating zero is not copied.
void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> write_wav(std::span<const std::int16_t> samples, int sample_rate,
                                    int channels) {
    // The block align is a 16-bit field, so at most 32767 two-byte channels fit.
    if (sample_rate <= 0 || channels <= 0 || channels > 32767) {
        throw std::invalid_argument("write_wav: sample rate and channel count must be positive");
    }
    // No samples at all pass this check and give a 44-byte image with an empty data chunk.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("write_wav: samples must fill whole frames");
    }
    // Computed in 64 bits so that the products cannot wrap before the limit check below.
    const std::uint64_t block_align = static_cast<std::uint64_t>(channels) * BYTES_PER_SAMPLE;
    const std::uint64_t byte_rate = static_cast<std::uint64_t>(sample_rate) * block_align;
    const std::uint64_t data_bytes = static_cast<std::uint64_t>(samples.size()) * BYTES_PER_SAMPLE;
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    // The RIFF size leaves out its own first 8 bytes, so 36 + data_bytes must fit 32 bits: 8000
    // samples give 16000 and 16036.
    if (byte_rate > limit || data_bytes > limit - (HEADER_BYTES - 8)) {
        throw std::length_error("write_wav: too large for a WAV image");
    }

    std::vector<std::uint8_t> out;
    out.reserve(HEADER_BYTES + static_cast<std::size_t>(data_bytes));
    put_tag(out, "RIFF");
    put_u32(out, static_cast<std::uint32_t>(HEADER_BYTES - 8 + data_bytes));
    put_tag(out, "WAVE");

    put_tag(out, "fmt ");
    put_u32(out, FMT_CHUNK_BYTES);
    put_u16(out, FORMAT_PCM);
    put_u16(out, static_cast<std::uint32_t>(channels));
    put_u32(out, static_cast<std::uint32_t>(sample_rate));
    put_u32(out, static_cast<std::uint32_t>(byte_rate));
    put_u16(out, static_cast<std::uint32_t>(block_align));
    put_u16(out, BYTES_PER_SAMPLE * 8);

    put_tag(out, "data");
    put_u32(out, static_cast<std::uint32_t>(data_bytes));
    for (const std::int16_t sample : samples) {
        // Negative samples keep their two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
        put_u16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}
