/*
 * Stores the pictures of one grey part and answers lookups from them, ignoring material, palette
 * and colour. If no place picture is supplied, the constructor has it synthesised along with the
 * inner volume and cut hole; otherwise those two stay null.
 */
#include "sprites/TilePartSprite.h"

#include <utility>

#include "sprites/TilePartMatPalette.h"

namespace inlay {

TilePartSprite::TilePartSprite(TilePartType _partType, SpritePtr _shapeSprite, SpritePtr _decorSprite,
                               SpritePtr _holeSprite)
    : partType(_partType),
      shapeSprite(std::move(_shapeSprite)),
      decorSprite(std::move(_decorSprite)),
      holeSprite(std::move(_holeSprite)) {
    if (!holeSprite) {
        // Uses the members because the parameters have been moved from. The depth is read now, so
        // changing defaultInVolume affects only parts built later.
        TilePartMatPalette::MakeHoleAndInVolumeSprites(shapeSprite, defaultInVolume, holeSprite,
                                                       inVolumeSprite, cuttedHoleSprite);
    }
}

const SpritePtr& TilePartSprite::GetSprite(int /*iMat*/, const std::shared_ptr<Palette>& /*palette*/,
                                           int /*iColor*/, bool isHole) const {
    return isHole ? holeSprite : shapeSprite;
}

bool TilePartSprite::HasPalette(int /*iMat*/, const std::shared_ptr<Palette>& /*palette*/) const {
    return true;
}

}  // namespace inlay
