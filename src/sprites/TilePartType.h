// How a gem shape gets its pictures. The game registers only grey parts,
// whose pictures are tinted when drawn.
#pragma once

namespace inlay {

enum class TilePartType : int { Shape = 0, Sprite = 1, GraySprite = 2 };

}  // namespace inlay
