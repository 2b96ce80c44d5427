/*
 * Builds complete PNG and WAV files as byte vectors. Pixels go through stb_image_write, which
 * hands its output to a callback that appends it to the result; the WAV header is written field by
 * field, followed by the samples. The implementation macro makes this source hold the library's
 * function bodies, so no other source of the program may define it.
 */
#include "artgen/encode.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_headers.h"

namespace artgen {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// WAV numbers are stored low byte first: 44100 becomes 44 AC 00 00 in hexadecimal.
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

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image, bool opaque) {
    std::vector<std::uint8_t> out;
    if (!opaque) {
        stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4);
        return out;
    }
    // Copies three of every four bytes; the row stride below shrinks to match.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.rgba.size() / 4 * 3);
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        rgb.insert(rgb.end(), &image.rgba[i], &image.rgba[i] + 3);
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 3, rgb.data(), image.width * 3);
    return out;
}

std::vector<std::uint8_t> EncodeWav(const Clip& clip) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the file's first 8 bytes: 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(clip.sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 176400.
    Put32(out, static_cast<std::uint32_t>(clip.sampleRate) * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : clip.samples) {
        // Clamping comes first, as a value beyond 16 bits would wrap in the cast; -1 and 1 become
        // -32767 and 32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

}  // namespace artgen
