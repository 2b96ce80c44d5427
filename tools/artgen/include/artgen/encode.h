// File encodings of pictures and clips, produced in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "artgen/audio.h"
#include "artgen/image.h"

namespace artgen {

std::vector<std::uint8_t> EncodePng(const Image& image);
// 16-bit PCM WAV; samples are rounded and clamped to the 16-bit range.
std::vector<std::uint8_t> EncodeWav(const Clip& clip);

}  // namespace artgen
