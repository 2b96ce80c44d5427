// The orthographic main camera and the screen it draws to.
#pragma once

#include "platform/Math.h"

namespace inlay {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Size of the drawing surface in pixels and the orientation settings.
struct Screen {
    int width = 540;
    int height = 960;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
};

// Centred on the origin, y up. Screen positions are pixels with the origin at
// the bottom-left corner of the screen.
class Camera {
public:
    explicit Camera(const Screen& screen) : screen_(&screen) {}

    bool orthographic = true;
    float orthographicSize = 5.0f;

    float Aspect() const;
    int PixelWidth() const { return screen_->width; }
    int PixelHeight() const { return screen_->height; }

    Vec3 ScreenToWorldPoint(Vec2 screenPixels) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;

private:
    const Screen* screen_;
};

}  // namespace inlay
