// Place pictures synthesised from a gem picture: the white silhouette (the
// hole), a white band along the silhouette's upper inner edges that suggests
// depth (the inner volume), and the cut hole, which shows the inner volume's
// picture over the same texture.
#pragma once

#include "platform/Texture.h"

namespace inlay {

class TilePartMatPalette {
  public:
    // The band holds the non-transparent pixels whose nearest fully
    // transparent pixel above them in the same column is 1 to
    // insideVolumeSize - 1 rows away. A negative size is logged as
    // "Negative size of inner volume." and taken as 0.
    static void MakeHoleAndInVolumeSprites(const SpritePtr& baseSprite, int insideVolumeSize,
                                           SpritePtr& holeSprite, SpritePtr& inVolumeSprite,
                                           SpritePtr& cuttedHoleSprite);
};

}  // namespace inlay
