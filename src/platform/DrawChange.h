// Telling whether a frame shows anything new, so that a host can leave the
// screen as it is instead of drawing the same picture again.
#pragma once

#include "platform/DrawList.h"

namespace inlay {

// The last frame a host drew and the size of the screen it went to.
class LastDrawing {
  public:
    // True when `list` on a width x height screen differs from the last frame
    // drawn (or nothing was drawn yet, or Forget was called); then it becomes
    // the last frame. Pictures count as changed when their pixels did.
    bool Changed(DrawList list, int width, int height);
    const DrawList& List() const { return list_; }
    // The screen lost what it showed: the next frame is drawn whatever it holds.
    void Forget() { drawn_ = false; }

  private:
    bool drawn_ = false;
    int width_ = 0, height_ = 0;
    DrawList list_;
};

}  // namespace inlay
