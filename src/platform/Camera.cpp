/*
 * Maps between screen pixels and world units on the z = 0 plane, with `orthographicSize` as half
 * the visible height and the aspect ratio giving half the width.
 */
#include "platform/Camera.h"

namespace inlay {

float Camera::Aspect() const {
    if (screen_->height <= 0) return 1.0f;
    return static_cast<float>(screen_->width) / static_cast<float>(screen_->height);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 px) const {
    // A size of 1 stands in for an empty screen to avoid dividing by zero.
    float h = static_cast<float>(screen_->height > 0 ? screen_->height : 1);
    float w = static_cast<float>(screen_->width > 0 ? screen_->width : 1);
    float halfH = orthographicSize;
    float halfW = orthographicSize * Aspect();
    return {(px.x / w * 2.0f - 1.0f) * halfW, (px.y / h * 2.0f - 1.0f) * halfH, 0.0f};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    float h = static_cast<float>(screen_->height);
    float w = static_cast<float>(screen_->width);
    float halfH = orthographicSize;
    float halfW = orthographicSize * Aspect();
    return {(world.x / halfW + 1.0f) * 0.5f * w, (world.y / halfH + 1.0f) * 0.5f * h};
}

}  // namespace inlay
