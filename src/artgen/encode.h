// File encodings of pictures and clips, produced in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "artgen/audio.h"
#include "artgen/image.h"

namespace artgen {

// RGBA PNG; with `opaque` the alpha channel is left out (for pictures without transparency).
std::vector<std::uint8_t> EncodePng(const Image& image, bool opaque = false);
// 16-bit PCM WAV; samples are rounded and clamped to the 16-bit range.
std::vector<std::uint8_t> EncodeWav(const Clip& clip);

}  // namespace artgen
