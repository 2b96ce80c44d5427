/*
 * Keeps a tile background that SetEmpty can replace but, once set, never clear.
 */
#include "sprites/MatPalette.h"

#include <utility>

#include "platform/Log.h"

namespace inlay {

void MatPalette::SetEmpty(SpritePtr newEmpty) {
    if (!newEmpty) {
        Log::Error("Trying to add a null sprite.");
        return;
    }
    empty = std::move(newEmpty);
}

}  // namespace inlay
