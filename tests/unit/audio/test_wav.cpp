// The in-memory WAV writer: the header fields a standard reader relies on, the
// little-endian sample bytes, and that SDL's own WAV reader gets the samples back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/WavWriter.h"

namespace {

std::uint32_t u32_at(const std::vector<std::uint8_t>& image, std::size_t at) {
    return static_cast<std::uint32_t>(image.at(at)) |
           static_cast<std::uint32_t>(image.at(at + 1)) << 8 |
           static_cast<std::uint32_t>(image.at(at + 2)) << 16 |
           static_cast<std::uint32_t>(image.at(at + 3)) << 24;
}

std::uint16_t u16_at(const std::vector<std::uint8_t>& image, std::size_t at) {
    return static_cast<std::uint16_t>(image.at(at) | image.at(at + 1) << 8);
}

std::string tag_at(const std::vector<std::uint8_t>& image, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(image.data() + at), 4);
}

const std::vector<std::int16_t> SOME_SAMPLES = {0, 1, -1, 0x1234, -32768, 32767, -2};

}  // namespace

TEST(WavWriter, HeaderDescribesOneChannelOf16BitPcmAt44100Hz) {
    const std::vector<std::uint8_t> image = write_wav(SOME_SAMPLES, 44100);
    const std::uint32_t data_bytes = 2 * static_cast<std::uint32_t>(SOME_SAMPLES.size());
    ASSERT_EQ(image.size(), 44u + data_bytes);

    EXPECT_EQ(tag_at(image, 0), "RIFF");
    EXPECT_EQ(u32_at(image, 4), 36u + data_bytes);  // everything after this field
    EXPECT_EQ(tag_at(image, 8), "WAVE");
    EXPECT_EQ(tag_at(image, 12), "fmt ");
    EXPECT_EQ(u32_at(image, 16), 16u);
    EXPECT_EQ(u16_at(image, 20), 1u);  // PCM
    EXPECT_EQ(u16_at(image, 22), 1u);  // channels
    EXPECT_EQ(u32_at(image, 24), 44100u);
    EXPECT_EQ(u32_at(image, 28), 88200u);  // byte rate
    EXPECT_EQ(u16_at(image, 32), 2u);      // block align
    EXPECT_EQ(u16_at(image, 34), 16u);     // bits per sample
    EXPECT_EQ(tag_at(image, 36), "data");
    EXPECT_EQ(u32_at(image, 40), data_bytes);
}

TEST(WavWriter, SamplesAreStoredLittleEndianInOrder) {
    const std::vector<std::uint8_t> image = write_wav(SOME_SAMPLES, 44100);
    const std::vector<std::uint8_t> expected = {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x34,
                                                0x12, 0x00, 0x80, 0xFF, 0x7F, 0xFE, 0xFF};
    ASSERT_EQ(image.size(), 44 + expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 44, image.end()), expected);
}

TEST(WavWriter, RateAndChannelsSetByteRateAndBlockAlign) {
    struct Case {
        int rate;
        int channels;
        std::uint32_t byte_rate;
        std::uint16_t block_align;
    };
    const std::vector<std::int16_t> frames(12, 7);  // whole frames for 1, 2 and 3 channels
    for (const Case& c :
         {Case{44100, 1, 88200, 2}, Case{22050, 2, 88200, 4}, Case{8000, 3, 48000, 6}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        const std::vector<std::uint8_t> image = write_wav(frames, c.rate, c.channels);
        EXPECT_EQ(u16_at(image, 22), c.channels);
        EXPECT_EQ(u32_at(image, 24), static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(u32_at(image, 28), c.byte_rate);
        EXPECT_EQ(u16_at(image, 32), c.block_align);
        EXPECT_EQ(u32_at(image, 40), 24u);
    }
}

TEST(WavWriter, NoSamplesGiveAnEmptyDataChunk) {
    const std::vector<std::uint8_t> image = write_wav({}, 44100);
    ASSERT_EQ(image.size(), 44u);
    EXPECT_EQ(u32_at(image, 4), 36u);
    EXPECT_EQ(tag_at(image, 36), "data");
    EXPECT_EQ(u32_at(image, 40), 0u);
}

TEST(WavWriter, InputsThatMakeNoValidImageAreRefused) {
    const std::vector<std::int16_t> three = {1, 2, 3};
    EXPECT_THROW(write_wav(three, 44100, 0), std::invalid_argument);
    EXPECT_THROW(write_wav(three, 0, 1), std::invalid_argument);
    EXPECT_THROW(write_wav(three, -44100, 1), std::invalid_argument);
    EXPECT_THROW(write_wav(three, 44100, 2), std::invalid_argument);  // half a frame left over
}

// SDL's reader needs no audio device, so this checks the image against an
// independent parser on any machine.
TEST(WavWriter, SdlReadsTheSamplesBack) {
    const std::vector<std::uint8_t> image = write_wav(SOME_SAMPLES, 44100);
    SDL_AudioSpec layout{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1,
                             &layout, &buffer, &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(layout.freq, 44100);
    EXPECT_EQ(layout.format, AUDIO_S16LSB);
    EXPECT_EQ(layout.channels, 1);
    ASSERT_EQ(length, 2 * SOME_SAMPLES.size());
    std::vector<std::int16_t> read;
    for (Uint32 at = 0; at < length; at += 2) {
        read.push_back(static_cast<std::int16_t>(buffer[at] | buffer[at + 1] << 8));
    }
    SDL_FreeWAV(buffer);
    EXPECT_EQ(read, SOME_SAMPLES);
}
