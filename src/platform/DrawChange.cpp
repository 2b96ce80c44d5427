/*
 * A cheap comparison of change counters comes first; only when it fails need the host build a
 * list, which is then compared in full.
 */
#include "platform/DrawChange.h"

#include <utility>

#include "platform/Scene.h"

namespace inlay {

bool LastDrawing::MayHaveChanged(const Scene& scene, const Camera& camera, int width, int height) {
    const Stamp now{scene.Changes(), Texture::PixelChanges(), camera.orthographicSize, width, height};
    const bool same = drawn_ && stamped_ && now == stamp_;
    // Stored even if Changed then finds the same picture, so later frames with this stamp stop
    // here.
    stamp_ = now;
    stamped_ = true;
    return !same;
}

bool LastDrawing::Changed(const Camera& camera, int width, int height) {
    if (drawn_ && width == width_ && height == height_ && camera.orthographicSize == cameraHeight_ &&
        SameDrawList(next_, list_))
        return false;
    drawn_ = true;
    width_ = width;
    height_ = height;
    cameraHeight_ = camera.orthographicSize;
    // Next() now holds the older frame until it is rebuilt.
    std::swap(list_, next_);
    return true;
}

}  // namespace inlay
