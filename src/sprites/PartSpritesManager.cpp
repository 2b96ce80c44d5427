#include "sprites/PartSpritesManager.h"

// Filled in with the part registry.

namespace inlay {

PartSpritesManager::PartSpritesManager(const std::vector<std::shared_ptr<TileMaterial>>&) {}

void PartSpritesManager::AddPart(TilePartType, SpritePtr, SpritePtr, SpritePtr, SpritePtr, SpritePtr) { ++count_; }

}  // namespace inlay
