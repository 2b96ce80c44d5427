// What a tile material prepared for one palette: the recoloured empty
// tile background.
#pragma once

#include "platform/Texture.h"

namespace inlay {

class MatPalette {
  public:
    MatPalette() = default;

    // Replaces the stored background; a null sprite is refused with
    // "Trying to add a null sprite." and the old background stays.
    void SetEmpty(SpritePtr newEmpty);
    const SpritePtr& GetEmpty() const { return empty; }

  private:
    SpritePtr empty;
};

}  // namespace inlay
