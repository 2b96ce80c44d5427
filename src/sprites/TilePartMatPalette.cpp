/*
 * Builds the place pictures of a gem from the alpha of its figure. One pass over the sprite's
 * rectangle fills two white pixel buffers, the whole silhouette and a band under its upper edges,
 * using a per-column memory of the last transparent row. The buffers become two textures and three
 * sprites, the last two sprites sharing the band texture.
 */
#include "sprites/TilePartMatPalette.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"

namespace inlay {

namespace {

constexpr Color32 kOpaqueWhite{255, 255, 255, 255};
constexpr Color32 kClearWhite{255, 255, 255, 0};
// No transparent pixel seen above yet in this column.
constexpr int kNoClear = 999;

struct GemRect {
    int x0, y0, width, height;
};

// The origin is cut to whole pixels and the size rounded down and kept at 0 or more, so the buffer
// sizes computed from it cannot be negative.
GemRect PixelRect(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(0, static_cast<int>(std::floor(r.width))),
            std::max(0, static_cast<int>(std::floor(r.height)))};
}

// Alpha of a gem pixel; anything outside the texture counts as transparent.
uint8_t AlphaAt(const std::vector<Color32>& pixels, int texWidth, int texHeight, int x, int y) {
    if (x < 0 || y < 0 || x >= texWidth || y >= texHeight) return 0;
    return pixels[static_cast<size_t>(y) * texWidth + x].a;
}

TexturePtr MakeTexture(const GemRect& r, const Texture& source, const std::vector<Color32>& pixels,
                       const std::string& name) {
    auto texture = std::make_shared<Texture>(r.width, r.height, source.Format());
    texture->name = name;
    texture->SetPixels32(pixels);
    texture->Upload();
    texture->Compress(true);
    texture->Upload();
    return texture;
}

}  // namespace

void TilePartMatPalette::MakeHoleAndInVolumeSprites(const SpritePtr& baseSprite, int insideVolumeSize,
                                                    SpritePtr& holeSprite, SpritePtr& inVolumeSprite,
                                                    SpritePtr& cuttedHoleSprite) {
    // Cleared before any check so that an early return leaves nulls, not old pictures. The base
    // sprite comes in by reference, so it must not be the same variable as one of the outputs.
    holeSprite = inVolumeSprite = cuttedHoleSprite = nullptr;
    if (insideVolumeSize < 0) {
        Log::Info("Negative size of inner volume.");
        insideVolumeSize = 0;
    }
    if (!baseSprite || !baseSprite->texture) {
        Log::Error("Trying to make a hole from a null sprite.");
        return;
    }
    const Texture& source = *baseSprite->texture;
    const GemRect r = PixelRect(baseSprite->rect);
    const std::vector<Color32>& gem = source.Pixels();

    const size_t count = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    std::vector<Color32> hole(count, kClearWhite);
    std::vector<Color32> inner(count, kClearWhite);
    std::vector<int> lastClear(static_cast<size_t>(r.width), kNoClear);

    // Rows run from the highest y down, so when a pixel is reached its column entry already holds
    // the nearest transparent row above it.
    for (int n = r.height - 1; n >= 0; --n) {
        for (int j = r.width - 1; j >= 0; --j) {
            const size_t at = static_cast<size_t>(n) * r.width + j;
            int& clearAbove = lastClear[static_cast<size_t>(j)];
            // Only alpha 0 counts as transparent; a faint edge pixel of alpha 1 becomes fully
            // opaque white in the hole.
            if (AlphaAt(gem, source.Width(), source.Height(), r.x0 + j, r.y0 + n) == 0) {
                clearAbove = n;
                continue;
            }
            // With size 7 and a transparent pixel at row 20, rows 19 to 14 (distances 1 to 6) are
            // in the band and row 13 is not. Size 1 gives an empty band. Pixels above the
            // rectangle are not examined, so a column that is solid up to its top row gets no band
            // there.
            const bool inBand =
                insideVolumeSize >= 1 && clearAbove != kNoClear && clearAbove - n < insideVolumeSize;
            hole[at] = kOpaqueWhite;
            if (inBand) inner[at] = kOpaqueWhite;
        }
    }

    const Rect rect{0.0f, 0.0f, static_cast<float>(r.width), static_cast<float>(r.height)};
    const Vec2 centre{0.5f, 0.5f};
    const float ppu = baseSprite->pixelsPerUnit;
    TexturePtr holeTexture = MakeTexture(r, source, hole, baseSprite->name + "_hole");
    TexturePtr innerTexture = MakeTexture(r, source, inner, baseSprite->name + "_inner");
    holeSprite = Sprite::Create(holeTexture, rect, centre, ppu, baseSprite->name + "_hole");
    inVolumeSprite = Sprite::Create(innerTexture, rect, centre, ppu, baseSprite->name + "_inner");
    cuttedHoleSprite = Sprite::Create(innerTexture, rect, centre, ppu, baseSprite->name + "_cut");
}

}  // namespace inlay
