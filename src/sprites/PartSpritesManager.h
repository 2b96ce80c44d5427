// The registry of gem shapes: the pictures of every part, by part index, in
// the order the rules catalogue uses. Filled once at start-up.
#pragma once

#include <memory>
#include <vector>

#include "platform/Texture.h"
#include "sprites/TilePartSprite.h"
#include "sprites/TilePartType.h"

namespace inlay {

class Palette;
class TileMaterial;

class PartSpritesManager {
  public:
    // Grey parts need nothing per material, so the materials are not kept.
    explicit PartSpritesManager(const std::vector<std::shared_ptr<TileMaterial>>& materials);

    // The border and back pictures are not used by grey parts.
    void AddPart(TilePartType partType, SpritePtr shapeSprite, SpritePtr borderSprite, SpritePtr decorSprite,
                 SpritePtr holeSprite, SpritePtr backSprite);
    int Count() const { return static_cast<int>(sprites.size()); }

    // Each lookup below logs "Sprites list is empty." or
    // "Part index <i> is out of range 0-<Count()-1>" for a bad index and
    // answers null (Shape for GetPartType, false for HasPalette).

    // The figure, or the place when isHole; a missing picture is logged as
    // "Sprite <i> mat <m> not found." and returned all the same.
    SpritePtr GetSprite(int iPart, int iMat, const std::shared_ptr<Palette>& palette, int iColor,
                        bool isHole) const;
    SpritePtr GetFlare(int iPart) const;
    SpritePtr GetInVolumeSprite(int iPart) const;
    TilePartType GetPartType(int iPart) const;
    SpritePtr GetCuttedHole(int iPart) const;
    SpritePtr GetHoleDecor(int iPart) const;
    bool HasPalette(int iPart, int iMat, const std::shared_ptr<Palette>& palette) const;

  private:
    const TilePartSprite* FindPart(int iPart) const;

    std::vector<TilePartSprite> sprites;
};

}  // namespace inlay
