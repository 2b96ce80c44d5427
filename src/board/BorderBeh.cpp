/*
 * Builds frames out of sprite objects laid on the cells around a board area. Create must come
 * first: it copies one style's eight pictures into borderSprites, and MakeBorder refuses to work
 * without them. MakeBorder places its pieces through AddPiece, which also appends each one to the
 * shared borders list. MakeGlow works back from such pieces to their pictures to lay a matching
 * glow on each. Clear destroys whatever the list holds, and the chosen style stays.
 */
#include "board/BorderBeh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "config/SharedConfig.h"
#include "grid/CardinalDirMask.h"
#include "platform/Log.h"

namespace inlay {

void BorderBeh::Create(int _index) {
    // Worked out in 64 bits so a huge index can't overflow before the range check. Index 2 gives
    // 24, so borderBases must hold at least 24 pictures.
    const int64_t last = static_cast<int64_t>(_index) * kSpritesPerStyle + kSpritesPerStyle;
    if (_index < 0 || last > static_cast<int64_t>(borderBases.size())) {
        Log::Error("Index of border bases is out of range.");
        return;
    }
    // The pictures are never emptied again, not even by Clear, so an object takes its style once
    // and keeps it.
    if (!borderSprites.empty()) {
        Log::Error("Double creation of border.");
        return;
    }
    borders.clear();
    index = _index;
    changed = false;
    const auto first = borderBases.begin() + static_cast<std::ptrdiff_t>(_index) * kSpritesPerStyle;
    borderSprites.assign(first, first + kSpritesPerStyle);
}

std::vector<ObjectRef> BorderBeh::MakeBorder(Vec2 start, int xSize, int ySize,
                                             const std::shared_ptr<CardinalDirMask>& borderMask) {
    if (static_cast<int>(borderSprites.size()) < kSpritesPerStyle) {
        Log::Error("Border sprites are not ready.");
        return {};
    }
    if (!borderTile) {
        Log::Error("Border tile template is missing.");
        return {};
    }
    if (xSize < 1 || ySize < 1) {
        Log::Error("Border size is out of range.");
        return {};
    }
    auto side = [&borderMask](CardinalDir dir) { return !borderMask || borderMask->GetValue(dir); };
    const bool west = side(CardinalDir::West), east = side(CardinalDir::East);
    const bool south = side(CardinalDir::South), north = side(CardinalDir::North);

    // The list may already hold other areas' pieces; remembering its length lets the return copy
    // just the ones added below.
    const size_t first = borders.size();
    const float t = SharedConfig::tileSizeScale;
    const float s = SharedConfig::spriteScale;
    const float xs = static_cast<float>(xSize), ys = static_cast<float>(ySize);
    // Three cells with t = 1 and start.x = 0 are centred at 0, 1 and 2, so the left column lies at
    // -1, the right at 3 and the middle at 1.
    const float leftX = start.x - t, rightX = start.x + t * xs, middleX = start.x + (xs * 0.5f - 0.5f) * t;
    const float bottomY = start.y - t, topY = start.y + t * ys, middleY = start.y + (ys * 0.5f - 0.5f) * t;

    // A side is one piece stretched over the whole length, hence the scale times ys or xs and the
    // centre at the middle.
    if (west) AddPiece({leftX, middleY}, Left, {s, s * ys});
    if (east) AddPiece({rightX, middleY}, Right, {s, s * ys});
    if (south) AddPiece({middleX, bottomY}, Bottom, {s * xs, s});
    if (north) AddPiece({middleX, topY}, Top, {s * xs, s});
    // A corner needs both of its sides. With east masked off, three sides and the two western
    // corners remain.
    if (west && north) AddPiece({leftX, topY}, TopLeft, {s, s});
    if (east && north) AddPiece({rightX, topY}, TopRight, {s, s});
    if (east && south) AddPiece({rightX, bottomY}, BottomRight, {s, s});
    if (west && south) AddPiece({leftX, bottomY}, BottomLeft, {s, s});
    return {borders.begin() + static_cast<std::ptrdiff_t>(first), borders.end()};
}

void BorderBeh::AddPiece(Vec2 centre, Piece piece, Vec2 scale) {
    Scene& sc = scene();
    ObjectRef ref = borderTile->Instantiate(sc, Vec3(centre.x, centre.y, 0.0f), 0.0f);
    GameObject* go = sc.Get(ref);
    // A piece that could not be made is left out of the list, so an area may end up with fewer
    // pieces than its mask asks for.
    if (!go) return;
    if (!go->renderer) go->renderer.emplace();
    go->renderer->sprite = borderSprites[static_cast<size_t>(piece)];
    go->SetLocalScale({scale.x, scale.y, 1.0f});
    borders.push_back(ref);
}

std::vector<ObjectRef> BorderBeh::MakeGlow(const std::vector<ObjectRef>& pieces) {
    std::vector<ObjectRef> glows;
    if (!glowTile || static_cast<int>(borderGlows.size()) < kSpritesPerStyle) {
        Log::Error("Border glow is not ready.");
        return glows;
    }
    Scene& sc = scene();
    for (ObjectRef piece : pieces) {
        const GameObject* go = sc.Get(piece);
        if (!go || !go->renderer) continue;
        // A piece doesn't store its position, so it is found from the picture it shows; the same
        // index then picks the glow. A picture from outside this style gets none.
        const auto at = std::find(borderSprites.begin(), borderSprites.end(), go->renderer->sprite);
        if (at == borderSprites.end()) continue;
        const ObjectRef ref = glowTile->Instantiate(sc);
        GameObject* glow = sc.Get(ref);
        if (!glow) continue;
        glow->SetParent(piece, false);  // on the piece, stretched with it
        if (!glow->renderer) glow->renderer.emplace();
        glow->renderer->sprite = borderGlows[static_cast<size_t>(at - borderSprites.begin())];
        glow->renderer->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
        // Skipped pieces leave no gap, so glows need not line up with pieces by index. They are
        // not added to borders either: the returned refs are the caller's to keep.
        glows.push_back(ref);
    }
    return glows;
}

void BorderBeh::Clear() {
    // Empty the list before destroying, so the style is consistent whatever a piece does on destruction.
    std::vector<ObjectRef> pieces;
    pieces.swap(borders);
    for (ObjectRef piece : pieces) scene().Destroy(piece);
}

}  // namespace inlay
