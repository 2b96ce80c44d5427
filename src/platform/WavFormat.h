// The parts of a WAV file's layout that the sound loader (DecodeWav) and the
// music stream (PcmStream) read alike: little-endian numbers, the `fmt `
// chunk, and which formats the mixer takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace inlay {

inline uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// What a `fmt ` chunk says about the samples; zero until one is read.
struct WavFormat {
    int format = 0;  // 1 is PCM
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// The bytes of a `fmt ` chunk's body that are read; a shorter chunk is skipped.
constexpr size_t kWavFmtBytes = 16;

// Whether the chunk `id` with a body of `size` bytes is a `fmt ` chunk to read.
bool IsWavFmtChunk(const unsigned char* id, uint32_t size);
// The format from the first kWavFmtBytes of a `fmt ` chunk's body.
WavFormat ReadWavFmt(const unsigned char* body);
// True for 16-bit PCM with 1 or 2 channels at 8-192 kHz when a data chunk was
// found; false with `error` set otherwise.
bool IsSupportedWav(const WavFormat& f, bool hasData, std::string& error);

}  // namespace inlay
