#include "play/CameraFit.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PortraitViewport.h"

namespace inlay {
namespace {

constexpr float kContentHalfWidth =
    std::max(CameraFit::widestBoardHalfWidth, CameraFit::longestLabelHalfWidth);

// `size`, or larger where the widest board and label or the boards' bottom
// above the banner would not keep their margin.
float GrownToFit(float size, float aspect, float bannerShare) {
    if (aspect > 0.0f) size = std::max(size, (kContentHalfWidth + CameraFit::margin) / aspect);
    // The banner covers 2 × size × share of the view's height from its bottom edge.
    const float free = 1.0f - 2.0f * std::clamp(bannerShare, 0.0f, 0.45f);
    return std::max(size, (-CameraFit::lowestBoardBottom + CameraFit::margin) / free);
}

// The size at which the boards, the labels over them and the labels along the
// top edge fill `fillShare` of the side they reach first, the top labels
// kept their margin above the highest label over a board.
float FilledSize(float aspect) {
    const float top = CameraFit::highestHintTop + CameraFit::topLabelsDepth;
    float size = (top - CameraFit::lowestBoardBottom) / (2.0f * CameraFit::fillShare);
    if (aspect > 0.0f) size = std::max(size, kContentHalfWidth / (CameraFit::fillShare * aspect));
    return std::max(size, top + CameraFit::margin);
}

}  // namespace

float CameraFit::FitSize(float tableSize, float aspect, float bannerShare) {
    const float size = GrownToFit(tableSize, aspect, bannerShare);
    const float viewWidth = 2.0f * size * aspect;
    if (2.0f * widestBoardHalfWidth >= fillBelow * viewWidth) return size;
    return std::min(size, GrownToFit(FilledSize(aspect), aspect, bannerShare));
}

float CameraFit::BannerShare(const Screen& screen) {
    return IsLandscape(screen) ? 0.0f : Engine::Get().BannerShare();
}

}  // namespace inlay
