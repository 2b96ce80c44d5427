// Telling whether a frame shows anything new, so that a host can leave the
// screen as it is instead of drawing the same picture again.
#pragma once

#include <cstdint>

#include "platform/Camera.h"
#include "platform/DrawList.h"

namespace inlay {

class Scene;

// The last frame a host drew and the size of the screen it went to.
class LastDrawing {
  public:
    // False when nothing the picture depends on changed since the last frame
    // drawn: the scene (Scene::Changes), any texture's pixels, the camera's
    // height and the screen's size. Then the frame is the one on screen and
    // needs no list at all. True otherwise, or when nothing was drawn yet, or
    // Forget was called.
    bool MayHaveChanged(const Scene& scene, const Camera& camera, int width, int height);
    // The list to build the frame into.
    DrawList& Next() { return next_; }
    // True when Next() seen through `camera` on a width x height screen
    // differs from the last frame drawn (or nothing was drawn yet, or Forget
    // was called); then it becomes the last frame, List(). Pictures count as
    // changed when their pixels did.
    bool Changed(const Camera& camera, int width, int height);
    const DrawList& List() const { return list_; }
    // The screen lost what it showed: the next frame is drawn whatever it holds.
    void Forget() { drawn_ = false; }

  private:
    struct Stamp {
        uint64_t sceneChanges = 0, pixelChanges = 0;
        float cameraHeight = 0.0f;
        int width = 0, height = 0;
        bool operator==(const Stamp&) const = default;
    };
    bool drawn_ = false;
    bool stamped_ = false;
    Stamp stamp_;
    int width_ = 0, height_ = 0;
    float cameraHeight_ = 0.0f;
    // Two lists that trade places, so that building a frame allocates nothing.
    DrawList list_, next_;
};

}  // namespace inlay
