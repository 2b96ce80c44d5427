/*
 * Generates pictures and tones in memory, with no file needed. The picture functions follow one
 * path: make a named texture, write its pixels, upload it, then wrap the whole of it in a sprite
 * that turns about its middle. Pixels are written before Upload, and a new generator should keep
 * that order. The tone fills a mono clip's samples directly.
 */
#include "content/StandInArt.h"
#include "platform/Audio.h"

#include <cmath>

namespace inlay::content {
namespace {

TexturePtr MakeTexture(const std::string& name, int w, int h) {
    auto tex = std::make_shared<Texture>(w, h);
    tex->name = name;
    return tex;
}

// Size in the world is pixels divided by `ppu`: 128 pixels at 100 give 1.28 units. The sprite
// takes the texture's name.
SpritePtr WholeSprite(const TexturePtr& tex, float ppu) {
    return Sprite::Create(tex,
                          Rect{0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())},
                          Vec2{0.5f, 0.5f}, ppu, tex->name);
}

}  // namespace

SpritePtr StandInRect(const std::string& name, int w, int h, float ppu) {
    auto tex = MakeTexture(name, w, h);
    std::vector<Color32> px(static_cast<size_t>(w) * h, Color32(255, 255, 255, 255));
    tex->SetPixels32(px);
    tex->Upload();
    return WholeSprite(tex, ppu);
}

// Sizes the buffer itself and overwrites every pixel, so earlier contents do not matter.
void FillPlaceholder(std::vector<Color32>& pixels, int w, int h) {
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Squares are 8 pixels wide: pixel (8, 0) gives 1 + 0, odd, so black; pixel (8, 8)
            // gives 1 + 1, even, so magenta.
            const bool on = ((x / 8) + (y / 8)) % 2 == 0;
            pixels[static_cast<size_t>(y) * w + x] = on ? Color32(255, 0, 255, 255) : Color32(0, 0, 0, 255);
        }
    }
}

SpritePtr StandInPlaceholder(const std::string& name, int w, int h, float ppu) {
    auto tex = MakeTexture(name, w, h);
    std::vector<Color32> px;
    FillPlaceholder(px, w, h);
    tex->SetPixels32(px);
    tex->Upload();
    return WholeSprite(tex, ppu);
}

// Six shapes per round, each round larger and turned further: index 7 is a square of radius 44
// turned by 0.3 radians. The radius returns to 40 after five rounds while the turn keeps growing.
// Its greatest value, 56, still fits the 64 pixels from middle to border.
SpritePtr StandInGem(int index) {
    const int size = 128;
    auto tex = MakeTexture("standin_gem_" + std::to_string(index), size, size);
    const int sides = 3 + index % 6;  // triangle .. octagon
    const float radius = 40.0f + 4.0f * static_cast<float>((index / 6) % 5);
    const float turn = 0.3f * static_cast<float>(index / 6);
    const float pi = 3.14159265f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            float ang = std::atan2(dy, dx) - turn;
            float sector = 2.0f * pi / sides;
            // Four full turns are added so that fmod gets a positive angle; the result is the
            // offset from the middle of a side.
            float local = std::fmod(ang + 8.0f * pi, sector) - sector / 2.0f;
            // Distance to the polygon's edge in this direction: for radius 44 and four sides,
            // about 31 at a side's middle and 44 at a corner.
            float edge = radius * std::cos(pi / sides) / std::cos(local);
            float dist = std::sqrt(dx * dx + dy * dy);
            if (dist <= edge) {
                auto g = static_cast<uint8_t>(255.0f - 80.0f * dist / radius);
                tex->SetPixel(x, y, Color32(g, g, g, 255));
            }
        }
    }
    tex->Upload();
    return WholeSprite(tex, 100.0f);
}

AudioClipPtr StandInTone(const std::string& name, float frequency, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 44100;
    clip->channels = 1;
    int n = static_cast<int>(seconds * clip->sampleRate);
    clip->samples.resize(n);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / clip->sampleRate;
        // Rises over the first 5 ms and falls over the last 20 ms, so the tone starts and ends
        // near silence without a click.
        float env = std::min(1.0f, std::min(t * 200.0f, (seconds - t) * 50.0f));
        clip->samples[i] = 0.25f * env * std::sin(2.0f * 3.14159265f * frequency * t);
    }
    return clip;
}

}  // namespace inlay::content
