/*
 * Derives the banner's size from the screen: pixels become CSS pixels, the height follows from
 * that width, and PixelHeight converts it back.
 */
#include "platform/Ads.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"

namespace inlay {

AdSize AdSize::AdaptiveFullWidth(int width) {
    AdSize size;
    size.width = width > 0 ? width : 320;
    size.height = std::clamp(size.width / 6, 60, 90);
    return size;
}

AdSize AdSize::ForScreen(const Screen& screen) {
    const float ratio = screen.pixelRatio > 0.0f ? screen.pixelRatio : 1.0f;
    return AdaptiveFullWidth(static_cast<int>(std::lround(static_cast<float>(screen.width) / ratio)));
}

// At 1080 pixels and ratio 3 the width is 360, the height 60, and the result 180.
int AdSize::PixelHeight(const Screen& screen) {
    const float ratio = screen.pixelRatio > 0.0f ? screen.pixelRatio : 1.0f;
    return static_cast<int>(std::lround(static_cast<float>(ForScreen(screen).height) * ratio));
}

}  // namespace inlay
