// Board frames. Each piece sits on one cell of the ring around a board; side pieces are
// stretched along the side, so everything in them depends only on the distance across the
// frame, and corners continue the same profile with a mitred, rounded outer corner.

#include <array>

#include "artgen/art.h"
#include "util.h"

namespace artgen {

namespace {

constexpr int kSize = 128;
constexpr double kBand = 46.0;         // frame width in pixels, from the board side outwards
constexpr double kOuterRadius = 30.0;  // rounding of a corner's outer edge
constexpr double kShadow = 9.0;        // soft shadow outside the frame
constexpr float kGlowCover = 0.85f;    // how much of the frame the warning's glow hides at its peak
constexpr double kGlowHalo = 36.0;     // the glow's soft halo beyond the frame

struct Style {
    Rgba colour;
    bool wood;
};

const std::array<Style, kBorderStyles> kStyles = {{
    {Rgb8(158, 100, 52), true},    // wood
    {Rgb8(22, 150, 150), false},   // teal
    {Rgb8(228, 86, 150), false},   // pink
    {Rgb8(48, 108, 222), false},   // blue
    {Rgb8(138, 144, 156), false},  // gray
    {Rgb8(58, 168, 78), false},    // green
    {Rgb8(240, 136, 36), false},   // orange
    {Rgb8(206, 44, 50), false},    // red
}};

// Where the board lies from a piece: -1/0/+1 per axis (x right, y up), in piece order.
constexpr std::array<std::array<int, 2>, kBorderPieces> kPlacement = {{
    {-1, 1},
    {0, 1},
    {1, 1},  // top-left corner, top side, top-right corner
    {-1, 0},
    {1, 0},  // left side, right side
    {-1, -1},
    {0, -1},
    {1, -1},  // bottom-left corner, bottom side, bottom-right corner
}};

// Distance across the frame from the board side, and the outward direction (y up).
struct Across {
    double t;
    Vec2 out;
};

Across AcrossAt(double px, double py, int hx, int hy) {
    // a and b grow away from the board side of the cell.
    const double a = hx < 0 ? kSize - px : px;
    const double b = hy > 0 ? kSize - py : py;
    if (hy == 0) return {a, {static_cast<double>(hx), 0}};
    if (hx == 0) return {b, {0, static_cast<double>(hy)}};
    const double c = kBand - kOuterRadius;
    if (a > c && b > c) {
        const Vec2 v{a - c, b - c};
        return {c + Length(v), Normalized(Vec2{v.x * hx, v.y * hy})};
    }
    return a > b ? Across{a, {static_cast<double>(hx), 0}} : Across{b, {0, static_cast<double>(hy)}};
}

// Moulding across the frame: an inner bead, a groove and a rounded main body.
Vec3 FrameNormal(double q, Vec2 out) {
    if (q < 0.16) {
        const double x = q / 0.16 * 2 - 1;
        return SlopeNormal(out, std::asin(0.8 * x));
    }
    if (q < 0.22) return {0, 0, 1};
    const double x = (q - 0.22) / 0.78 * 2 - 1;
    return SlopeNormal(out, std::asin(0.88 * std::clamp(x, -1.0, 1.0)));
}

// Light and dark streaks of the grain, running along the frame.
double WoodGrain(double t) {
    const double ring = std::sin(t * 0.75 + 2.4 * std::sin(t * 0.19) + 0.9 * std::sin(t * 0.47));
    const double fine = std::sin(t * 2.9 + 1.3 * std::sin(t * 0.37));
    const double streak = std::pow(0.5 + 0.5 * ring, 3.0);
    return Clamp01(0.62 - 0.55 * streak + 0.12 * fine);
}

Rgba FrameColour(const Style& style, double t, Vec2 out) {
    const double q = t / kBand;
    const Vec3 n = FrameNormal(q, out);
    const double diffuse = Dot(n, LightDir());
    const double facing = std::max(0.0, Dot(n, HalfVector()));
    Rgba base = style.colour;
    if (style.wood) base = Mix(Scaled(base, 0.55), Scaled(base, 1.25), WoodGrain(t));
    if (q < 0.16) base = Mix(base, Rgb8(255, 246, 220), style.wood ? 0.15 : 0.3);  // lighter bead
    double light = 0.45 + 0.75 * diffuse;
    if (q >= 0.16 && q < 0.22) light *= 0.6;  // groove
    const double edge = Smoothstep(kBand - 1.5, kBand - 4.0, t);
    light *= Lerp(0.6, 1.0, edge);
    Rgba c = Scaled(base, light);
    const double gloss = style.wood ? 0.25 * std::pow(facing, 14.0) : 0.75 * std::pow(facing, 50.0);
    return Mix(c, Grey(1.0f), gloss);
}

// One piece's picture, 3 x 3 samples a pixel, each coloured by where it lies across the frame.
template <class ColourAcross>
Image DrawAcross(int piece, ColourAcross colour) {
    const int hx = kPlacement.at(static_cast<size_t>(piece))[0];
    const int hy = kPlacement.at(static_cast<size_t>(piece))[1];
    Canvas c(kSize, kSize);
    constexpr int ss = 3;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Rgba acc{0, 0, 0, 0};
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    const Rgba s = colour(AcrossAt(x + (i + 0.5) / ss, y + (j + 0.5) / ss, hx, hy));
                    acc.r += s.r * s.a;
                    acc.g += s.g * s.a;
                    acc.b += s.b * s.a;
                    acc.a += s.a;
                }
            if (acc.a <= 0) continue;
            c.Set(x, y, {acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a / (ss * ss)});
        }
    return c.ToImage();
}

}  // namespace

Image DrawBorderPiece(int style, int piece) {
    const Style& st = kStyles.at(static_cast<size_t>(style));
    return DrawAcross(piece, [&st](const Across& ac) {
        if (ac.t <= kBand) return FrameColour(st, ac.t, ac.out);
        if (ac.t < kBand + kShadow)
            return Grey(0.0f, static_cast<float>(0.28 * std::pow(1.0 - (ac.t - kBand) / kShadow, 2.0)));
        return Rgba{0, 0, 0, 0};
    });
}

Image DrawBorderGlow(int piece) {
    return DrawAcross(piece, [](const Across& ac) {
        if (ac.t <= kBand) {
            // The moulding's light and shade, so that bead and groove still read through the glow.
            const Vec3 n = FrameNormal(ac.t / kBand, ac.out);
            const double light = 0.7 + 0.3 * std::clamp(Dot(n, LightDir()), -1.0, 1.0);
            return Grey(static_cast<float>(light), kGlowCover);
        }
        if (ac.t < kBand + kGlowHalo) {
            const double f = 1.0 - (ac.t - kBand) / kGlowHalo;
            return Grey(1.0f, static_cast<float>(kGlowCover * 0.7 * f * f));
        }
        return Rgba{0, 0, 0, 0};
    });
}

}  // namespace artgen
