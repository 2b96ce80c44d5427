// Telling whether a frame shows anything new, so that a host can leave the
// screen as it is instead of drawing the same picture again.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/DrawList.h"

namespace inlay {

// Whether two draw lists draw the same picture: the same items in the same
// order, each with the same kind, vertices (positions, texture coordinates,
// colours), texture object and clip, and the same clear colour. Sorting keys
// (layer, order, serial) only decide the order and are not compared.
bool SameDrawing(const DrawList& a, const DrawList& b);

// The last frame a host drew, with the versions its textures had then and
// the size of the screen it went to.
class LastDrawing {
  public:
    // True when `list` on a width x height screen differs from the last frame
    // drawn (or nothing was drawn yet); then it becomes the last frame.
    bool Changed(const DrawList& list, int width, int height);
    const DrawList& List() const { return list_; }

  private:
    bool drawn_ = false;
    int width_ = 0, height_ = 0;
    DrawList list_;
    std::vector<uint64_t> versions_;  // of list_'s textures, item by item (0 for none)
};

}  // namespace inlay
