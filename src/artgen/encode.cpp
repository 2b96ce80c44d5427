/*
 * Turns pictures and sound clips into complete PNG and WAV files held in byte vectors. For a PNG,
 * the pixels are scanned for the channels they need and packed down to those, then stb_image_write
 * compresses them and passes the file to a callback that appends it to the result. A WAV is
 * written field by field through small little-endian helpers, header first and samples after.
 */
#include "artgen/encode.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#if ARTGEN_ZLIB
#include <zlib.h>

#include <cstdlib>

// stb's own deflate is quick but weak: zlib at its best level makes the pack's
// pictures and the page's icons a third smaller, with the very same pixels.
static unsigned char* ZlibCompress(unsigned char* data, int size, int* outSize, int /*quality*/) {
    // The worst-case size, so the output always fits; compress2 then overwrites it with the length
    // really used.
    uLongf bound = compressBound(static_cast<uLong>(size));
    // stb releases this buffer itself, by default with free, so it has to come from malloc.
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    if (out == nullptr) return nullptr;
    if (compress2(out, &bound, data, static_cast<uLong>(size), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outSize = static_cast<int>(bound);
    return out;
}
// Has to be defined before the implementation is included below, or stb falls back to its own
// deflate.
#define STBIW_ZLIB_COMPRESS ZlibCompress
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_headers.h"

namespace artgen {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Low byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// The fewest PNG channels that keep every pixel: 1 (grey), 2 (grey, alpha), 3 (RGB) or 4 (RGBA).
int ChannelsNeeded(const Image& image, bool opaque) {
    bool grey = true, solid = true;
    // Stops early once a coloured and a translucent pixel have both been seen, since 4 channels
    // are then certain unless `opaque` is set.
    for (size_t i = 0; i < image.rgba.size() && (grey || solid); i += 4) {
        const std::uint8_t* p = &image.rgba[i];
        grey = grey && p[0] == p[1] && p[1] == p[2];
        solid = solid && p[3] == 255;
    }
    solid = solid || opaque;
    return grey ? (solid ? 1 : 2) : (solid ? 3 : 4);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image, bool opaque) {
    const int channels = ChannelsNeeded(image, opaque);
    // Which of a pixel's RGBA bytes each PNG channel takes: grey, grey and alpha, RGB, RGBA.
    static constexpr int kSource[5][4] = {{}, {0}, {0, 3}, {0, 1, 2}, {0, 1, 2, 3}};
    std::vector<std::uint8_t> pixels;
    pixels.reserve(image.rgba.size() / 4 * static_cast<size_t>(channels));
    // With 2 channels, the pixel (90, 90, 90, 128) becomes 90, 128.
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        for (int c = 0; c < channels; ++c) pixels.push_back(image.rgba[i + kSource[channels][c]]);
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, channels, pixels.data(),
                           image.width * channels);
    return out;
}

std::vector<std::uint8_t> EncodeWav(const Clip& clip) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size: 44 - 8 = 36, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(clip.sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, static_cast<std::uint32_t>(clip.sampleRate) * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : clip.samples) {
        // Clamping first keeps the result within -32767 to 32767, so the narrowing below cannot
        // wrap; 0.5 becomes 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

}  // namespace artgen
