// File encodings of pictures and clips, produced in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "artgen/audio.h"
#include "artgen/image.h"

namespace artgen {

// PNG in the narrowest colour type that keeps every pixel (grey, grey and alpha, RGB or RGBA);
// any decoder that asks for RGBA gets the picture's pixels back exactly. With `opaque` the alpha
// channel is left out whatever it holds.
std::vector<std::uint8_t> EncodePng(const Image& image, bool opaque = false);
// 16-bit PCM WAV; samples are rounded and clamped to the 16-bit range.
std::vector<std::uint8_t> EncodeWav(const Clip& clip);

}  // namespace artgen
