/*
 * Holds the images of a tile body and, for each palette, a recoloured copy of the empty
 * background. AddPalette does the pixel work once and stores the result; GetEmptySprite only looks
 * it up, so a palette must be added before its background is requested. The lookup goes by palette
 * object, so another palette with equal colours needs its own AddPalette call.
 */
#include "sprites/TileMaterial.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "sprites/Palette.h"

namespace inlay {

TileMaterial::TileMaterial(SpritePtr _baseSprite, SpritePtr _empty, SpritePtr _border)
    : baseSprite(std::move(_baseSprite)), empty(std::move(_empty)), border(std::move(_border)) {}

void TileMaterial::AddPalette(const std::shared_ptr<Palette>& newPalette) {
    if (!newPalette) {
        Log::Error("Trying to add a null palette.");
        return;
    }
    if (matPalettes.count(newPalette) > 0) return;
    SpritePtr recoloured = MakeRecolouredEmpty(*newPalette);
    // A failed recolouring stores nothing, so a later AddPalette with the same palette tries
    // again.
    if (!recoloured) return;
    MatPalette prepared;
    prepared.SetEmpty(std::move(recoloured));
    matPalettes.emplace(newPalette, std::move(prepared));
}

SpritePtr TileMaterial::GetEmptySprite(const std::shared_ptr<Palette>& palette) const {
    auto found = matPalettes.find(palette);
    if (found == matPalettes.end()) {
        Log::Error("Material doesn't contain prepared palette.");
        return nullptr;
    }
    return found->second.GetEmpty();
}

// A copy of the empty background's rectangle in which every pure-white pixel
// takes the under colour and keeps its alpha.
SpritePtr TileMaterial::MakeRecolouredEmpty(const Palette& palette) const {
    if (!empty || !empty->texture) {
        Log::Error("Material has no empty sprite.");
        return nullptr;
    }
    const Texture& source = *empty->texture;
    // Fractional sizes are rounded down, so a width of 63.9 gives 63 columns, and a negative size
    // becomes 0 before it is used for the buffer.
    const int width = std::max(0, static_cast<int>(std::floor(empty->rect.width)));
    const int height = std::max(0, static_cast<int>(std::floor(empty->rect.height)));
    const int x0 = static_cast<int>(empty->rect.x);
    const int y0 = static_cast<int>(empty->rect.y);
    const Color32 under = Color32::FromColor(palette.GetUnderColor());

    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color32 p = source.GetPixel(x0 + x, y0 + y);
            // The match is exact: a pixel of 254, 255, 255 keeps its colour.
            if (p.r == 255 && p.g == 255 && p.b == 255) p = Color32(under.r, under.g, under.b, p.a);
            pixels[static_cast<size_t>(y) * width + x] = p;
        }
    }
    auto texture = std::make_shared<Texture>(width, height, source.Format());
    texture->name = source.name + "_under";
    texture->SetPixels32(pixels);
    texture->Upload();
    // The new texture holds just the copied rectangle, so the sprite starts at 0, 0. At 100 pixels
    // per unit a 128-pixel width spans 1.28 units.
    return Sprite::Create(texture, Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
                          Vec2{0.5f, 0.5f}, 100.0f, empty->name + "_under");
}

}  // namespace inlay
