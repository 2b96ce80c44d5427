#include "game/CameraFit.h"

#include <algorithm>

#include "platform/Ads.h"
#include "platform/Camera.h"

namespace inlay {

float CameraFit::FitSize(float tableSize, float aspect, float bannerShare) {
    float size = tableSize;
    const float halfWidth = std::max(widestBoardHalfWidth, longestLabelHalfWidth) + margin;
    if (aspect > 0.0f) size = std::max(size, halfWidth / aspect);
    // The banner covers 2 × size × share of the view's height from its bottom edge.
    const float free = 1.0f - 2.0f * std::clamp(bannerShare, 0.0f, 0.45f);
    size = std::max(size, (-lowestBoardBottom + margin) / free);
    return size;
}

float CameraFit::BannerShare(const Screen& screen) {
    if (screen.height <= 0) return 0.0f;
    return static_cast<float>(AdSize::PixelHeight(screen)) / static_cast<float>(screen.height);
}

}  // namespace inlay
