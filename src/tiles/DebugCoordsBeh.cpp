/*
 * Shows the board coordinates of a followed tile with two digit objects that this behaviour
 * creates, moves and destroys. Create picks the tile, and each Update reads its position and
 * coordinates afresh.
 */
#include "tiles/DebugCoordsBeh.h"

#include <cstdlib>

#include "tiles/TileBeh.h"

namespace inlay {

void DebugCoordsBeh::Create(ObjectRef _tile) {
    tile = _tile;
    // Digits are made once, so calling Create again only switches the tile.
    if (!columnDigit) columnDigit = MakeDigit("DebugColumn");
    if (!rowDigit) rowDigit = MakeDigit("DebugRow");
    Update(0.0f);
}

ObjectRef DebugCoordsBeh::MakeDigit(const char* name) {
    ObjectRef digit = scene().CreateObject(name);
    GameObject* go = scene().Get(digit);
    go->renderer.emplace();
    go->renderer->SetLayer("InterLevel");
    go->SetParent(ref(), false);
    return digit;
}

void DebugCoordsBeh::Update(float) {
    auto* t = scene().Get<TileBeh>(tile);
    // Without a tile the digits keep their last place and picture.
    if (!t) return;
    Vec3 p = t->gameObject()->Position();
    BoardCoords c = t->GetBoardCoords();
    ShowDigit(columnDigit, c.x, p - Vec3(digitOffset, 0.0f, 0.0f));
    ShowDigit(rowDigit, c.y, p + Vec3(digitOffset, 0.0f, 0.0f));
}

void DebugCoordsBeh::ShowDigit(ObjectRef digit, int value, Vec3 position) {
    GameObject* go = scene().Get(digit);
    if (!go) return;
    go->SetPosition(position);
    // Only one digit fits on each side: the last digit of the absolute value.
    int d = std::abs(value) % 10;
    // A value of -13 shows 3; a digit with no picture in the list shows nothing.
    go->renderer->sprite =
        d < static_cast<int>(digitSprites.size()) ? digitSprites[static_cast<size_t>(d)] : nullptr;
}

void DebugCoordsBeh::OnDestroy() {
    scene().Destroy(columnDigit);
    scene().Destroy(rowDigit);
}

}  // namespace inlay
