// The WAV loader: any bytes give a 16-bit PCM clip within the mixer's limits
// or an error message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/ImageIO.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    inlay::AudioClipPtr clip = inlay::DecodeWav(bytes, "fuzz.wav", error);
    if (!clip) {
        Check(!error.empty());
        return 0;
    }
    Check(clip->channels == 1 || clip->channels == 2);
    Check(clip->sampleRate >= 8000 && clip->sampleRate <= 192000);
    Check(clip->samples.size() % static_cast<size_t>(clip->channels) == 0);
    Check(clip->samples.size() * 2 <= size);
    for (float s : clip->samples) Check(s >= -1.0f && s < 1.0f);
    return 0;
}
