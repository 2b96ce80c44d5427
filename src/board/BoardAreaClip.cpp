#include "board/BoardAreaBeh.h"
#include "board/BoardAreaScheme.h"
#include "config/SharedConfig.h"

namespace inlay {

// The cells' rectangle: a border piece starts where the outer cells end.
ClipRect BoardAreaBeh::GetClipRect() const {
    ClipRect rect;
    if (!scheme) return rect;
    const float half = SharedConfig::tileSizeScale * 0.5f;
    const Vec3 first = CalcTilePosition({0, 0});
    const BoardCoords size = scheme->GetSize();
    const Vec3 last = CalcTilePosition({size.x - 1, size.y - 1});
    rect.min = {first.x - half, first.y - half};
    rect.max = {last.x + half, last.y + half};
    return rect;
}

void BoardAreaBeh::ClipToArea(ObjectRef object) const {
    if (GameObject* go = scene().Get(object)) go->clipRect = GetClipRect();
}

}  // namespace inlay
