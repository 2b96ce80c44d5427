// The PNG loader: any bytes give a texture of a sensible size or an error
// message, and a decoded picture survives the game's own encoder unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ImageIO.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    inlay::TexturePtr tex = inlay::DecodePng(bytes, error);
    if (!tex) {
        Check(!error.empty());
        return 0;
    }
    const int w = tex->Width(), h = tex->Height();
    Check(w > 0 && h > 0 && w <= 8192 && h <= 8192);
    const std::vector<inlay::Color32> pixels = tex->GetPixels32();
    Check(pixels.size() == static_cast<size_t>(w) * h);
    if (pixels.size() > 64 * 64) return 0;  // the round trip below is for small pictures

    // Textures keep row 0 at the bottom; the encoder takes the top row first.
    std::vector<inlay::Color32> topFirst;
    topFirst.reserve(pixels.size());
    for (int y = h - 1; y >= 0; --y)
        topFirst.insert(topFirst.end(), pixels.begin() + y * w, pixels.begin() + (y + 1) * w);
    inlay::TexturePtr again = inlay::DecodePng(inlay::EncodePng(w, h, topFirst), error);
    Check(again && again->Width() == w && again->Height() == h);
    const std::vector<inlay::Color32> back = again->GetPixels32();
    for (size_t i = 0; i < pixels.size(); ++i) {
        Check(back[i].r == pixels[i].r && back[i].g == pixels[i].g && back[i].b == pixels[i].b &&
              back[i].a == pixels[i].a);
    }
    return 0;
}
