/*
 * Keeps the last drawn frame and its screen size, replacing them only when a new frame differs.
 */
#include "platform/DrawChange.h"

#include <utility>

namespace inlay {

bool LastDrawing::Changed(DrawList list, int width, int height) {
    if (drawn_ && width == width_ && height == height_ && SameDrawList(list, list_)) return false;
    drawn_ = true;
    width_ = width;
    height_ = height;
    list_ = std::move(list);
    return true;
}

}  // namespace inlay
