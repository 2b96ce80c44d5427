#include "ui/TextFit.h"

#include <algorithm>

#include "platform/Engine.h"
#include "ui/Text2DBeh.h"

namespace inlay {

float TextFit::Scale(float widthAtOne, float anchorX, TextAlign align, float scale, float halfWidth) {
    if (!(widthAtOne > 0.0f) || !(scale > 0.0f)) return scale;
    const float right = halfWidth - margin - anchorX;  // room from the anchor to the right edge
    const float left = anchorX + halfWidth - margin;   // and to the left edge
    float room = 0.0f;
    switch (align) {
        case TextAlign::Left:
            room = right;
            break;
        case TextAlign::Right:
            room = left;
            break;
        default:
            room = 2.0f * std::min(left, right);
            break;
    }
    if (room <= 0.0f) return scale;  // the anchor itself is off the view: shrinking cannot help
    return std::min(scale, room / widthAtOne);
}

float TextFit::ScaleInView(float widthAtOne, float anchorX, TextAlign align, float scale) {
    if (!Engine::Exists()) return scale;
    const Camera& cam = Engine::Get().camera;
    return Scale(widthAtOne, anchorX, align, scale, cam.orthographicSize * cam.Aspect());
}

}  // namespace inlay
