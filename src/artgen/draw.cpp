/*
 * Turns coverage masks and distance shapes into paint on a canvas. A mask says how much of each
 * pixel a form covers, and the painters blend a colour through it, so callers paint from back to
 * front. The bevel works without a mask and takes both coverage and light from the shape itself.
 */
#include "draw.h"

#include <algorithm>

#include "util.h"

namespace artgen {

Mask TextMask(const Font& font, int w, int h, std::u32string_view text, double emPx, double cx,
              double baselineY) {
    Mask m(w, h);
    font.DrawTextCentred(m, text, emPx, cx, baselineY);
    return m;
}

void PaintGradient(Canvas& c, const Mask& mask, Rgba top, Rgba bottom, double y0, double y1) {
    for (int y = 0; y < mask.height; ++y) {
        // Sampled at the pixel's centre; y0 and y1 must differ, as their distance is the divisor.
        const Rgba col = Mix(top, bottom, Clamp01((y + 0.5 - y0) / (y1 - y0)));
        for (int x = 0; x < mask.width; ++x)
            if (mask.At(x, y) > 0) c.Blend(x, y, col, mask.At(x, y));
    }
}

void PaintShadow(Canvas& c, const Mask& mask, int dx, int dy, int blur, Rgba colour) {
    c.BlendMask(Blurred(Shifted(mask, dx, dy), blur), colour);
}

Mask Joined(const Mask& a, const Mask& b) {
    Mask m = a;
    // b is read at a's indices, so both masks need the same size.
    for (size_t i = 0; i < m.v.size(); ++i) m.v[i] = std::max(a.v[i], b.v[i]);
    return m;
}

void PaintBevel(Canvas& c, const Frame& frame, const Shape& shape, Rgba colour, double bevelPx,
                double strength) {
    const double e = 0.5 / frame.scale;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const Vec2 p = frame.ToUnit(x + 0.5, y + 0.5);
            const double d = shape(p) * frame.scale;
            const double cover = Clamp01(0.5 - d);
            if (cover <= 0) continue;
            const Vec2 out = Normalized(Vec2{shape(p + Vec2{e, 0}) - shape(p - Vec2{e, 0}),
                                             shape(p + Vec2{0, e}) - shape(p - Vec2{0, e})});
            const double q = Clamp01(-d / bevelPx);
            // The tilt is 55 degrees at the edge, 13.75 half-way in and 0 from bevelPx inwards.
            const Vec3 n = SlopeNormal(out, Radians(55) * (1 - q) * (1 - q));
            const Rgba col = Scaled(colour, 1.0 + strength * (Dot(n, LightDir()) - LightDir().z));
            c.Blend(x, y, {std::min(col.r, 1.0f), std::min(col.g, 1.0f), std::min(col.b, 1.0f), colour.a},
                    static_cast<float>(cover));
        }
}

}  // namespace artgen
