// Tile bodies: a bevelled rounded square whose rim is shared by all four tile pictures.

#include "artgen/art.h"
#include "util.h"

namespace artgen {

namespace {

constexpr int kSize = 128;
constexpr double kHalf = 61.0;    // outer half size in pixels
constexpr double kCorner = 20.0;  // outer corner radius
constexpr double kRim = 10.0;     // rim width; the well starts inside it

double OuterSd(Vec2 p) {
    return sd::Box(p, {0, 0}, {kHalf, kHalf}, kCorner);
}
double WellSd(Vec2 p) {
    return sd::Box(p, {0, 0}, {kHalf - kRim, kHalf - kRim}, kCorner - kRim);
}

// Outward direction of the rounded square at p (y up).
Vec2 Outward(Vec2 p) {
    const double e = 0.5;
    return Normalized(Vec2{OuterSd(p + Vec2{e, 0}) - OuterSd(p - Vec2{e, 0}),
                           OuterSd(p + Vec2{0, e}) - OuterSd(p - Vec2{0, e})});
}

// Pixel centre in a y-up frame centred on the picture.
Vec2 Centred(int x, int y) {
    return {x + 0.5 - kSize / 2.0, kSize / 2.0 - (y + 0.5)};
}

// Light on the rim at depth t from the outer edge: a rounded shoulder, a flat top and, when the
// tile has a well, an inner wall falling into it.
double RimLight(double t, Vec2 out, bool hasWell) {
    const double q = t / kRim;
    Vec3 n{0, 0, 1};
    if (q < 0.35)
        n = SlopeNormal(out, Radians(60) * (1.0 - q / 0.35));
    else if (hasWell && q > 0.62)
        n = SlopeNormal(out * -1.0, Radians(55) * Clamp01((q - 0.62) / 0.38));
    return 0.9 + 0.55 * (Dot(n, LightDir()) - LightDir().z);
}

Rgba RimColour(double t, Vec2 p, bool hasWell) {
    const Rgba base = Rgb8(226, 231, 240);
    const double light = RimLight(t, Outward(p), hasWell);
    Rgba c = Scaled(base, light);
    // Never pure white: the game recolours exactly the pure white pixels.
    c.r = std::min(c.r, 0.975f);
    c.g = std::min(c.g, 0.975f);
    c.b = std::min(c.b, 0.98f);
    return c;
}

}  // namespace

Rgba UnderColour() {
    return Rgb8(33, 55, 92);
}

Image DrawTileEmpty() {
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Vec2 p = Centred(x, y);
            const double outer = Clamp01(0.5 - OuterSd(p));
            if (outer <= 0) continue;
            const double well = Clamp01(0.5 - WellSd(p));
            if (well >= 1.0) {
                c.Set(x, y, Grey(1.0f));
                continue;
            }
            // Edge pixels of the well are pre-blended with the under colour for a smooth edge.
            const Rgba rim = RimColour(-OuterSd(p), p, true);
            c.Set(x, y, WithAlpha(Mix(rim, UnderColour(), well), outer));
        }
    return c.ToImage();
}

Image DrawTileBase(bool grey) {
    const Rgba top = grey ? Rgb8(206, 210, 218) : Rgb8(246, 242, 234);
    const Rgba bottom = grey ? Rgb8(178, 183, 193) : Rgb8(228, 220, 206);
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Vec2 p = Centred(x, y);
            const double outer = Clamp01(0.5 - OuterSd(p));
            if (outer <= 0) continue;
            const double t = -OuterSd(p);
            const Rgba face = Mix(bottom, top, Clamp01(0.5 + p.y / (2 * kHalf)));
            const double light = t < kRim ? RimLight(t, Outward(p), false) : 1.0;
            c.Set(x, y, WithAlpha(Scaled(face, std::min(light, 1.04)), outer));
        }
    return c.ToImage();
}

Image DrawTileBorder() {
    Canvas c(kSize, kSize);
    const double width = 7.0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Vec2 p = Centred(x, y);
            const double d = OuterSd(p);
            const double cov = Clamp01(0.5 - d) * Clamp01(0.5 + d + width);
            if (cov <= 0) continue;
            const double q = Clamp01(-d / width);
            const Vec3 n =
                SlopeNormal(Outward(p) * (q < 0.5 ? 1.0 : -1.0), Radians(50) * std::abs(1 - 2 * q));
            const double light = 0.92 + 0.5 * (Dot(n, LightDir()) - LightDir().z);
            c.Set(x, y, WithAlpha(Scaled(Rgb8(250, 244, 222), std::min(light, 1.0)), 0.95 * cov));
        }
    return c.ToImage();
}

}  // namespace artgen
