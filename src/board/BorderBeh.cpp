#include "board/BorderBeh.h"

// Filled in with the area borders.

namespace inlay {

void BorderBeh::Create(int _index) { index = _index; }
void BorderBeh::MakeBorder(Vec2, int, int, const std::shared_ptr<CardinalDirMask>&) {}
void BorderBeh::Clear() {}

}  // namespace inlay
