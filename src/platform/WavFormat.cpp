/*
 * Recognises a WAV format chunk, reads its fields and decides whether they can be played, in that
 * order.
 */
#include "platform/WavFormat.h"

#include <cstring>

namespace inlay {

bool IsWavFmtChunk(const unsigned char* id, uint32_t size) {
    return std::memcmp(id, "fmt ", 4) == 0 && size >= kWavFmtBytes;
}

// The body must hold 16 bytes, which IsWavFmtChunk checks; bytes 8 to 13 are passed over.
WavFormat ReadWavFmt(const unsigned char* body) {
    WavFormat f;
    f.format = U16(body);
    f.channels = U16(body + 2);
    f.sampleRate = static_cast<int>(U32(body + 4));
    f.bits = U16(body + 14);
    return f;
}

bool IsSupportedWav(const WavFormat& f, bool hasData, std::string& error) {
    // A WavFormat never filled in has format 0 and is refused here.
    if (f.format != 1 || f.bits != 16 || f.channels < 1 || f.channels > 2 || f.sampleRate < 8000 ||
        f.sampleRate > 192000 || !hasData) {
        error = "only 16-bit PCM WAV with 1 or 2 channels is supported";
        return false;
    }
    return true;
}

}  // namespace inlay
