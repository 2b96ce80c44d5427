/*
 * Builds coverage masks, from text or by combining others, and blends colours through them onto a
 * canvas. Bevels instead take coverage and slope straight from a supersampled distance field.
 * Nothing is kept between calls, so the order of paint calls alone decides what lies on top.
 */
#include "draw.h"

#include <algorithm>

#include "util.h"

namespace artgen {

Mask TextMask(const Font& font, int w, int h, std::u32string_view text, double emPx, double cx, double baselineY) {
    Mask m(w, h);
    font.DrawTextCentred(m, text, emPx, cx, baselineY);
    return m;
}

void PaintGradient(Canvas& c, const Mask& mask, Rgba top, Rgba bottom, double y0, double y1) {
    for (int y = 0; y < mask.height; ++y) {
        // Sampled at the row's centre: from y0 = 0 to y1 = 10, row 4 is 0.45 of the way. Rows
        // outside keep an end colour; y0 and y1 must differ.
        const Rgba col = Mix(top, bottom, Clamp01((y + 0.5 - y0) / (y1 - y0)));
        for (int x = 0; x < mask.width; ++x)
            if (mask.At(x, y) > 0) c.Blend(x, y, col, mask.At(x, y));
    }
}

void PaintShadow(Canvas& c, const Mask& mask, int dx, int dy, int blur, Rgba colour) {
    c.BlendMask(Blurred(Shifted(mask, dx, dy), blur), colour);
}

Mask Intersected(const Mask& a, const Mask& b) {
    Mask m = a;
    // Both masks must be the same size, as a's length drives the loop.
    for (size_t i = 0; i < m.v.size(); ++i) m.v[i] = a.v[i] * b.v[i];
    return m;
}

Mask Without(const Mask& a, const Mask& b) {
    Mask m = a;
    for (size_t i = 0; i < m.v.size(); ++i) m.v[i] = a.v[i] * (1.0f - b.v[i]);
    return m;
}

Mask Joined(const Mask& a, const Mask& b) {
    Mask m = a;
    for (size_t i = 0; i < m.v.size(); ++i) m.v[i] = std::max(a.v[i], b.v[i]);
    return m;
}

void PaintBevel(Canvas& c, const DistanceField& f, Rgba colour, double bevelPx, double strength) {
    const int ss = f.Ss();
    const int w = f.SubWidth() / ss, h = f.SubHeight() / ss;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double lum = 0;
            int n = 0;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    const int sx = x * ss + i, sy = y * ss + j;
                    if (!f.Inside(sx, sy)) continue;
                    const double q = Clamp01(f.Depth(sx, sy) / bevelPx);
                    // The tilt is 55 degrees at the rim, 13.75 halfway in and 0 from bevelPx
                    // inwards.
                    const Vec3 n3 = SlopeNormal(f.Normal(sx, sy), Radians(55) * (1 - q) * (1 - q));
                    lum += 1.0 + strength * (Dot(n3, LightDir()) - LightDir().z);
                    ++n;
                }
            if (n == 0) continue;
            // Light is averaged over inside samples only, so edge pixels fade through alpha
            // without darkening.
            const Rgba col = Scaled(colour, lum / n);
            c.Blend(x, y, {std::min(col.r, 1.0f), std::min(col.g, 1.0f), std::min(col.b, 1.0f), colour.a},
                    n / static_cast<float>(ss * ss));
        }
}

}  // namespace artgen
