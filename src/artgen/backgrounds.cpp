// Full-screen backgrounds: smooth gradients with soft light, so they stretch and compress well.

#include <array>

#include "artgen/art.h"
#include "util.h"

namespace artgen {

namespace {

// The picture is 9:16. Horizontal distances below are multiplied by kW / kH (0.5625) to count in
// screen heights like the vertical ones; without that, round lights would come out as ellipses.
constexpr int kW = 360;
constexpr int kH = 640;

// Normalised position: x in 0..1 across, y in 0..1 down the screen.
struct Uv {
    double x, y;
};

// Returns a brightness factor: 1 at the centre, falling with the squared distance. In a corner dx
// is 0.65 and dy 0.5, so strength 0.35 gives 1 - 0.35 * 0.6725 * 2, about 0.53.
double Vignette(Uv uv, double strength) {
    const double dx = (uv.x - 0.5) * 1.3, dy = uv.y - 0.5;
    return 1.0 - strength * (dx * dx + dy * dy) * 2.0;
}

// A soft disc of light: 1 inside radius r fading to 0 over `blur` (both in screen heights).
double Glow(Uv uv, double cx, double cy, double r, double blur) {
    const double dx = (uv.x - cx) * kW / kH, dy = uv.y - cy;
    // The edges are passed in falling order, which turns the step round: 1 near the centre, 0
    // beyond r + blur.
    return Smoothstep(r + blur, r, std::sqrt(dx * dx + dy * dy));
}

// Lightens each channel by a share of its remaining distance to 1, so it can't pass 1 while light
// times amount stays within 1. Base 0.5, light 0.8 and amount 0.5 give 0.5 + 0.5 * 0.4 = 0.7.
Rgba Screen(Rgba base, Rgba light, double amount) {
    const auto s = [&](float b, float l) { return b + (1 - b) * l * static_cast<float>(amount); };
    return {s(base.r, light.r), s(base.g, light.g), s(base.b, light.b), 1.0f};
}

// Floating soft circles (out-of-focus lights) at fixed places.
class Bokeh {
  public:
    // The last hash argument separates the properties of one light: x, y, radius and strength. The
    // same seed therefore gives the same lights on each run.
    explicit Bokeh(int seed) {
        for (int i = 0; i < kCount; ++i)
            lights_[i] = {Hash01(seed, i, 1), Hash01(seed, i, 2), 0.03 + 0.07 * Hash01(seed, i, 3),
                          0.4 + 0.6 * Hash01(seed, i, 4)};
    }
    double operator()(Uv uv) const {
        double v = 0;
        for (const Light& l : lights_) {
            const double dx = (uv.x - l.x) * kW / kH, dy = uv.y - l.y;
            // A light is full up to its radius and gone at 1.5 times it, so the box test below
            // skips only lights that would add nothing.
            const double reach = l.r * 1.5;
            if (std::abs(dx) > reach || std::abs(dy) > reach) continue;
            // Overlapping lights add up and the sum may pass 1; callers multiply it by a small
            // factor such as 0.05.
            v += l.strength * Smoothstep(reach, l.r, std::sqrt(dx * dx + dy * dy));
        }
        return v;
    }

  private:
    static constexpr int kCount = 9;
    struct Light {
        double x, y, r, strength;
    };
    std::array<Light, kCount> lights_{};
};

// Broad diagonal rays of light from the top left.
double Rays(Uv uv) {
    // The rays fan out from a point outside the picture, at (-0.3, -0.2), so their meeting point
    // is never seen. They fade to nothing at y = 1 / 1.2, about 0.83.
    const double a = std::atan2(uv.y + 0.2, uv.x + 0.3);
    return Clamp01(0.5 + 0.5 * std::sin(a * 14.0)) * Clamp01(1.0 - uv.y * 1.2);
}

// These are built once at program start, so the per-pixel functions don't hash the lights again.
// Code in other source files must not draw backgrounds from its own static initialisers, as these
// may not exist yet.
const Bokeh bokeh11(11), bokeh23(23), bokeh31(31);

Rgba Teal(Uv uv) {
    Rgba c = Mix(Rgb8(30, 132, 140), Rgb8(10, 58, 82), uv.y);
    c = Screen(c, Rgb8(120, 220, 210), 0.35 * Glow(uv, 0.5, 0.22, 0.05, 0.55));
    c = Screen(c, Grey(1.0f), 0.06 * bokeh11(uv) + 0.035 * Rays(uv));
    // The vignette comes last so that it dims the added light as well as the gradient.
    return Scaled(c, Vignette(uv, 0.35));
}

Rgba Milky(Uv uv) {
    Rgba c = Mix(Rgb8(250, 244, 233), Rgb8(224, 210, 190), uv.y);
    // The inner sine bends the phase of the outer one, which turns straight horizontal bands into
    // waves. The result is 0..1 and is mixed in at a quarter strength at most.
    const double silk = 0.5 + 0.5 * std::sin(uv.y * 9.0 + 2.5 * std::sin(uv.x * 3.0 + uv.y * 2.0));
    c = Mix(c, Rgb8(255, 252, 246), 0.25 * silk);
    c = Screen(c, Grey(1.0f), 0.3 * Glow(uv, 0.5, 0.3, 0.05, 0.5));
    return Scaled(c, Vignette(uv, 0.22));
}

Rgba Wood(Uv uv) {
    constexpr int planks = 4;
    const double px = uv.x * planks;
    // For uv.x = 0.6, px is 2.4: plank 2, 0.4 of the way across it. The min keeps x = 1 on the
    // last plank.
    const int plank = std::min(planks - 1, static_cast<int>(px));
    const double across = px - plank;
    // Each plank gets its own phase, so the grain breaks at the joints instead of running through
    // them.
    const double shift = Hash01(plank, 7) * 10.0;
    const double wobble = 0.6 * std::sin(uv.y * 5.0 + shift) + 0.25 * std::sin(uv.y * 13.0 + shift * 2);
    const double ring =
        std::sin((across + 0.05 * wobble) * 18.0 + shift + 3.0 * std::sin(uv.y * 2.0 + shift));
    // The fourth power narrows the dark lines: a ring of 1 stays 1, but a ring of 0 falls from 0.5
    // to about 0.06.
    const double grain = std::pow(0.5 + 0.5 * ring, 4.0);
    Rgba c = Mix(Rgb8(170, 110, 60), Rgb8(120, 72, 36), 0.55 * grain + 0.25 * Hash01(plank, 3));
    // The product is 0 at both sides of a plank and 1 from 2.5% inwards; the next line turns it
    // into a dark seam.
    const double edge = Smoothstep(0.0, 0.025, across) * Smoothstep(1.0, 0.975, across);
    c = Scaled(c, Lerp(0.55, 1.0, edge) * (1.05 - 0.12 * uv.y));
    c = Screen(c, Rgb8(255, 220, 170), 0.18 * Glow(uv, 0.5, 0.3, 0.05, 0.6));
    return Scaled(c, Vignette(uv, 0.45));
}

Rgba Purple(Uv uv) {
    Rgba c = Mix(Rgb8(104, 60, 170), Rgb8(38, 20, 82), uv.y);
    c = Screen(c, Rgb8(255, 140, 220), 0.25 * Glow(uv, 0.8, 0.15, 0.03, 0.45));
    c = Screen(c, Rgb8(120, 160, 255), 0.2 * Glow(uv, 0.15, 0.75, 0.03, 0.45));
    c = Screen(c, Grey(1.0f), 0.05 * bokeh23(uv));
    return Scaled(c, Vignette(uv, 0.35));
}

Rgba Triple(Uv uv) {
    const std::array<Rgba, 3> bands = {Rgb8(26, 118, 132), Rgb8(76, 58, 146), Rgb8(160, 84, 96)};
    const double t = std::clamp(uv.y * 2.0, 0.0, 2.0);
    // Picks the pair of bands to blend: y = 0.75 gives t = 1.5, so i = 1 and the colour is halfway
    // between the second and third. The min keeps t = 2 from reading past the array.
    const int i = std::min(1, static_cast<int>(t));
    Rgba c =
        Mix(bands[static_cast<size_t>(i)], bands[static_cast<size_t>(i + 1)], Smoothstep(0.0, 1.0, t - i));
    c = Screen(c, Grey(1.0f), 0.05 * bokeh31(uv));
    return Scaled(c, Vignette(uv, 0.4) * (1.0 - 0.15 * uv.y));
}

Rgba Title(Uv uv) {
    Rgba c = Mix(Rgb8(36, 150, 156), Rgb8(12, 64, 90), uv.y);
    // The rays turn about the centre of the glow below. Their number, 16, must stay whole, or a
    // seam would show where atan2 jumps from pi to -pi.
    const double a = std::atan2(uv.y - 0.3, (uv.x - 0.5) * kW / kH);
    const double rays = std::pow(0.5 + 0.5 * std::sin(a * 16.0), 2.0) * Clamp01(1.0 - uv.y * 0.9);
    c = Screen(c, Rgb8(180, 255, 240), 0.1 * rays + 0.35 * Glow(uv, 0.5, 0.3, 0.04, 0.4));
    return Scaled(c, Vignette(uv, 0.4));
}

// Height of a snowy hill line at x (0..1), in screen heights from the top.
double Hill(double x, double base, double amp, double freq, double phase) {
    // The weights 0.6 and 0.4 sum to 1, so the line stays within amp of base. The minus makes
    // positive values rise, as y grows downwards.
    return base - amp * (0.6 * std::sin(x * freq + phase) + 0.4 * std::sin(x * freq * 2.3 + phase * 1.7));
}

double Pine(Uv uv, double cx, double baseY, double size) {
    const double dx = std::abs((uv.x - cx) * kW / kH);
    double inside = 0;
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers are stacked from the bottom up: each starts 0.3 of the size above the last but is
        // 0.5 tall, so neighbours overlap by 0.2 and leave no gap.
        const double top = baseY - size * (0.45 + 0.3 * tier);
        const double bottom = top + size * 0.5;
        if (uv.y < top || uv.y > bottom) continue;
        const double halfWidth = (uv.y - top) / (bottom - top) * size * (0.32 - 0.06 * tier);
        inside = std::max(inside, Smoothstep(halfWidth + 0.002, halfWidth - 0.002, dx));
    }
    const double trunk = (dx < size * 0.05 && uv.y > baseY - size * 0.45 && uv.y < baseY) ? 1.0 : 0.0;
    return std::max(inside, trunk);
}

Rgba WinterCampMap(Uv uv) {
    Rgba c = Mix(Rgb8(150, 196, 236), Rgb8(226, 240, 250), Clamp01(uv.y / 0.45));
    c = Screen(c, Rgb8(255, 250, 225), 0.5 * Glow(uv, 0.72, 0.12, 0.03, 0.25));
    struct Layer {
        double base, amp, freq, phase;
        Rgba colour;
    };
    const std::array<Layer, 4> hills = {{{0.42, 0.04, 5.0, 0.7, Rgb8(206, 224, 242)},
                                         {0.55, 0.05, 4.0, 2.1, Rgb8(224, 236, 248)},
                                         {0.7, 0.05, 3.2, 4.0, Rgb8(238, 245, 252)},
                                         {0.85, 0.04, 2.5, 5.5, Rgb8(250, 252, 255)}}};
    // Hills are painted from far to near, each covering what lies below its line. Reordering the
    // array would let far hills hide near ones.
    for (size_t i = 0; i < hills.size(); ++i) {
        const Layer& l = hills[i];
        const double line = Hill(uv.x, l.base, l.amp, l.freq, l.phase);
        const double cover = Smoothstep(line - 0.002, line + 0.002, uv.y);
        // The snow is brightest at the ridge and loses 12% by a quarter of a screen below it.
        const Rgba snow = Scaled(l.colour, 1.0 - 0.12 * Clamp01((uv.y - line) * 4.0));
        c = Mix(c, snow, cover);
        // A few pines stand on each of the two far hills.
        if (i < 2)
            for (int k = 0; k < 4; ++k) {
                const double px = Hash01(static_cast<int>(i), k, 5);
                const double size = 0.05 + 0.03 * Hash01(static_cast<int>(i), k, 6);
                // The foot is set slightly below the ridge so that the tree doesn't float above
                // it.
                const double baseY = Hill(px, l.base, l.amp, l.freq, l.phase) + 0.012;
                // Trees are painted after their own hill but before the next, so a nearer hill can
                // hide them.
                c = Mix(c, i == 0 ? Rgb8(70, 118, 140) : Rgb8(46, 96, 112), Pine(uv, px, baseY, size));
            }
    }
    // A dotted trail down the map.
    const double dotY = (std::floor(uv.y * 36.0) + 0.5) / 36.0;
    const double dotX = 0.5 + 0.18 * std::sin(dotY * 9.0);
    const double dist = std::hypot((uv.x - dotX) * kW / kH, uv.y - dotY);
    // The second factor fades the trail in between 50% and 60% of the way down.
    const double dot = Smoothstep(0.0075, 0.0045, dist) * Smoothstep(0.5, 0.6, uv.y);
    c = Mix(c, Rgb8(120, 160, 200), 0.7 * dot);
    return Scaled(c, Vignette(uv, 0.2));
}

}  // namespace

Image DrawBackground(Background kind) {
    Canvas c(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Sampling at pixel centres keeps both coordinates strictly between 0 and 1.
            const Uv uv{(x + 0.5) / kW, (y + 0.5) / kH};
            Rgba col;
            switch (kind) {
                case Background::Teal:
                    col = Teal(uv);
                    break;
                case Background::Milky:
                    col = Milky(uv);
                    break;
                case Background::Wood:
                    col = Wood(uv);
                    break;
                case Background::Purple:
                    col = Purple(uv);
                    break;
                case Background::Triple:
                    col = Triple(uv);
                    break;
                case Background::Title:
                    col = Title(uv);
                    break;
                case Background::WinterCampMap:
                    col = WinterCampMap(uv);
                    break;
            }
            // The painters scale and mix whole colours, so opacity is set here rather than left to
            // their arithmetic.
            col.a = 1.0f;
            c.Set(x, y, col);
        }
    return c.ToImage();
}

}  // namespace artgen
