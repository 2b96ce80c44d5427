/*
 * Keeps one picture set per part in a vector, where the position of a part is its index. Parts are
 * appended at start-up, and each lookup by index then goes through FindPart, which does the range
 * check and the logging, so the getters only choose a fallback for a null part. Results are handed
 * out as shared pointers by value, so they outlive later changes to the list.
 */
#include "sprites/PartSpritesManager.h"

#include <string>
#include <utility>

#include "platform/Log.h"

namespace inlay {

PartSpritesManager::PartSpritesManager(const std::vector<std::shared_ptr<TileMaterial>>& /*materials*/) {}

void PartSpritesManager::AddPart(TilePartType partType, SpritePtr shapeSprite, SpritePtr /*borderSprite*/,
                                 SpritePtr decorSprite, SpritePtr holeSprite, SpritePtr /*backSprite*/) {
    sprites.emplace_back(partType, std::move(shapeSprite), std::move(decorSprite), std::move(holeSprite));
}

// The result points into the vector, so it holds only until the next AddPart, which may move the
// elements.
const TilePartSprite* PartSpritesManager::FindPart(int iPart) const {
    // Tested apart from the range so that an empty list does not report the range 0--1.
    if (sprites.empty()) {
        Log::Error("Sprites list is empty.");
        return nullptr;
    }
    if (iPart < 0 || iPart >= Count()) {
        Log::Error("Part index " + std::to_string(iPart) + " is out of range 0-" +
                   std::to_string(Count() - 1));
        return nullptr;
    }
    return &sprites[static_cast<size_t>(iPart)];
}

SpritePtr PartSpritesManager::GetSprite(int iPart, int iMat, const std::shared_ptr<Palette>& palette,
                                        int iColor, bool isHole) const {
    const TilePartSprite* part = FindPart(iPart);
    if (!part) return nullptr;
    const SpritePtr& sprite = part->GetSprite(iMat, palette, iColor, isHole);
    if (!sprite)
        Log::Info("Sprite " + std::to_string(iPart) + " mat " + std::to_string(iMat) + " not found.");
    return sprite;
}

SpritePtr PartSpritesManager::GetFlare(int iPart) const {
    const TilePartSprite* part = FindPart(iPart);
    return part ? part->GetFlare() : nullptr;
}

SpritePtr PartSpritesManager::GetInVolumeSprite(int iPart) const {
    const TilePartSprite* part = FindPart(iPart);
    return part ? part->GetInVolume() : nullptr;
}

TilePartType PartSpritesManager::GetPartType(int iPart) const {
    const TilePartSprite* part = FindPart(iPart);
    // Shape is also a genuine part type, so the answer alone does not tell a bad index from a
    // Shape part.
    return part ? part->GetPartType() : TilePartType::Shape;
}

SpritePtr PartSpritesManager::GetCuttedHole(int iPart) const {
    const TilePartSprite* part = FindPart(iPart);
    return part ? part->GetCuttedHole() : nullptr;
}

SpritePtr PartSpritesManager::GetHoleDecor(int iPart) const {
    const TilePartSprite* part = FindPart(iPart);
    return part ? part->GetHoleDecor() : nullptr;
}

bool PartSpritesManager::HasPalette(int iPart, int iMat, const std::shared_ptr<Palette>& palette) const {
    const TilePartSprite* part = FindPart(iPart);
    return part && part->HasPalette(iMat, palette);
}

}  // namespace inlay
