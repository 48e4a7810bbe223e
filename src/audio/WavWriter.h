#pragma once
// Writes 16-bit PCM samples as a standard WAV image (RIFF, fmt and data chunks)
// into memory, for the mixer to load without any file.

#include <cstdint>
#include <span>
#include <vector>

std::vector<std::uint8_t> write_wav(std::span<const std::int16_t> samples, int sample_rate,
                                    int channels = 1);
