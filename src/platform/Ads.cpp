/*
 * Works out a banner's size from the screen's pixels and pixel ratio, and its height back in
 * pixels.
 */
#include "platform/Ads.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/PortraitViewport.h"

namespace inlay {

AdSize AdSize::AdaptiveFullWidth(int width) {
    AdSize size;
    size.width = width > 0 ? width : 320;
    // Width 320 gives 53, raised to 60; 480 gives 80; 600 gives 100, cut to 90.
    size.height = std::clamp(size.width / 6, 60, 90);
    return size;
}

AdSize AdSize::ForScreen(const Screen& screen) {
    const float ratio = screen.pixelRatio > 0.0f ? screen.pixelRatio : 1.0f;
    // A landscape screen's banner is as wide as the column it stands in.
    const float width =
        IsLandscape(screen) ? LandscapeColumns(screen).RightWidth(screen) : static_cast<float>(screen.width);
    // A portrait screen 1080 pixels wide at ratio 3 gives width 360 and height 60, which
    // PixelHeight turns into 180 pixels.
    return AdaptiveFullWidth(static_cast<int>(std::lround(width / ratio)));
}

int AdSize::PixelHeight(const Screen& screen) {
    const float ratio = screen.pixelRatio > 0.0f ? screen.pixelRatio : 1.0f;
    return static_cast<int>(std::lround(static_cast<float>(ForScreen(screen).height) * ratio));
}

}  // namespace inlay
