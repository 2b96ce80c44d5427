// The orthographic main camera and the screen it draws to.
#pragma once

#include "platform/Math.h"

namespace inlay {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Size of the game's screen in pixels and the orientation settings. The
// game's screen is the whole window (or page, or picture) unless that is
// too wide for a portrait game: then it is a centred portrait part of it
// (see PortraitViewport.h), and the window's own size is kept here too.
struct Screen {
    int width = 540;
    int height = 960;
    int windowWidth = 0;  // 0: the same as the screen
    int windowHeight = 0;
    float pixelRatio = 1.0f;  // pixels per CSS pixel (device-independent pixel)

    int WindowWidth() const { return windowWidth > 0 ? windowWidth : width; }
    int WindowHeight() const { return windowHeight > 0 ? windowHeight : height; }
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
