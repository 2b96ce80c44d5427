/*
 * Splits a colour into hue in degrees plus saturation and value, then rebuilds it at reduced
 * value, so the dark companion is computed once, at construction.
 */
#include "sprites/HSVColor.h"

#include <algorithm>

namespace inlay {

HSVColor::HSVColor(const Color& _color) : color(_color) {
    RgbToHsv(color.r, color.g, color.b, h, s, v);
    darkColor = HsvToRgb(h, s, kDarkFactor * v);
}

void HSVColor::RgbToHsv(float r, float g, float b, float& h, float& s, float& v) {
    float max = std::max({r, g, b});
    float min = std::min({r, g, b});
    if (max == 0.0f) {
        h = 0.0f;
        s = 0.0f;
        v = 0.0f;
        return;
    }
    v = max;
    float delta = max - min;
    // Near-greys get hue 0 here, before the hue formulas divide by delta.
    if (static_cast<double>(delta) < 0.00001) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    s = delta / max;
    // The largest channel picks the 120-degree span: (0, 0.5, 1) gives -0.5 + 4 = 3.5, so 210.
    // Only the red case can go negative, hence the wrap below.
    if (r >= max) {
        h = (g - b) / delta;
    } else if (g >= max) {
        h = (b - r) / delta + 2.0f;
    } else {
        h = (r - g) / delta + 4.0f;
    }
    h = h * 60.0f;
    if (h < 0.0f) h += 360.0f;
}

Color HSVColor::HsvToRgb(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    // Hue 360 must become 0; as sector 6 it would reach the default case and turn red into
    // magenta.
    float hh = h >= 360.0f ? 0.0f : h / 60.0f;
    int i = static_cast<int>(hh);
    float f = hh - static_cast<float>(i);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

}  // namespace inlay
