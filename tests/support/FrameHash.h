#pragma once
// A 64-bit FNV-1a fingerprint of a surface's pixels, so two runs can be compared by
// what they showed without keeping whole frames.

#include <cstdint>

class Surface;

std::uint64_t frame_hash(const Surface& surface);
