// The pictures of one gem shape: the grey figure, its flare, the place and,
// when the place had to be synthesised, the inner-volume band and cut hole.
#pragma once

#include <memory>

#include "platform/Texture.h"
#include "sprites/TilePartType.h"

namespace inlay {

class Palette;

class TilePartSprite {
  public:
    // Depth of the inner-volume band given to the synthesis (a 6-pixel band).
    static inline int defaultInVolume = 7;

    // Without a place picture, the place, inner volume and cut hole are
    // synthesised from the figure.
    TilePartSprite(TilePartType _partType, SpritePtr _shapeSprite, SpritePtr _decorSprite,
                   SpritePtr _holeSprite);

    // Grey pictures serve every material, palette and colour.
    const SpritePtr& GetSprite(int iMat, const std::shared_ptr<Palette>& palette, int iColor,
                               bool isHole) const;
    bool HasPalette(int iMat, const std::shared_ptr<Palette>& palette) const;

    const SpritePtr& GetFlare() const { return decorSprite; }
    const SpritePtr& GetInVolume() const { return inVolumeSprite; }
    const SpritePtr& GetCuttedHole() const { return cuttedHoleSprite; }
    const SpritePtr& GetHoleDecor() const { return holeDecorSprite; }
    TilePartType GetPartType() const { return partType; }

  private:
    TilePartType partType;
    SpritePtr shapeSprite;
    SpritePtr decorSprite;
    SpritePtr holeSprite;
    SpritePtr inVolumeSprite;
    SpritePtr cuttedHoleSprite;
    SpritePtr holeDecorSprite;
};

}  // namespace inlay
