#include "platform/Ads.h"

namespace inlay {

AdSize AdSize::AdaptiveFullWidth(int screenWidth) {
    AdSize size;
    size.width = screenWidth > 0 ? screenWidth : 320;
    // Anchored adaptive banners are about 1/8 of the width, between 50 and 90 px.
    int h = size.width / 8;
    size.height = h < 50 ? 50 : (h > 90 ? 90 : h);
    return size;
}

}  // namespace inlay
