// The registry of gem shapes: figure, flare and place pictures by part index.
#pragma once

#include <memory>
#include <vector>

#include "platform/Texture.h"

namespace inlay {

class TileMaterial;

enum class TilePartType : int { Shape = 0, Sprite = 1, GraySprite = 2 };

class PartSpritesManager {
public:
    explicit PartSpritesManager(const std::vector<std::shared_ptr<TileMaterial>>& materials);

    void AddPart(TilePartType partType, SpritePtr shapeSprite, SpritePtr borderSprite, SpritePtr decorSprite,
                 SpritePtr holeSprite, SpritePtr backSprite);
    int Count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace inlay
