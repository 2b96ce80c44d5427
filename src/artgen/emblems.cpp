// The larger compositions: title logo, level-complete emblem, help picture and house adverts.

#include <algorithm>
#include <array>
#include <string>

#include "artgen/art.h"
#include "draw.h"
#include "util.h"

namespace artgen {

namespace {

// A text line as a distance field, so that it can take outlines and a bevel.
DistanceField TextDistance(const Font& font, int w, int h, std::u32string_view text, double emPx, double cx,
                           double baseline) {
    // Doubling em, centre and baseline together keeps the layout and places the letters' edge to
    // half a pixel.
    Mask hi(w * 2, h * 2);
    font.DrawTextCentred(hi, text, emPx * 2, cx * 2, baseline * 2);
    // Tells inside (-1) from outside (1) and gives no real distance. The frame's y points up, so
    // it is negated to get a mask row: (10.25, -3.75) reads column 20, row 7 of the doubled mask.
    const Shape inside = [&hi](Vec2 u) {
        const int x = static_cast<int>(std::floor(u.x * 2)), y = static_cast<int>(std::floor(-u.y * 2));
        return hi.Clamped(x, y) >= 0.5f ? -1.0 : 1.0;
    };
    return DistanceField(w, h, 2, Frame{0, 0, 1}, inside);
}

// Coverage of the field grown by `grow` pixels (negative shrinks).
Mask Grown(const DistanceField& f, double grow) {
    const int ss = f.Ss();
    Mask m(f.SubWidth() / ss, f.SubHeight() / ss);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            // Averages ss x ss sub-samples. Each turns its depth (in pixels, positive inside) into
            // a ramp one sub-sample wide: with ss 2 and no growth, depth -0.25 gives 0, depth 0
            // gives 0.5 and depth 0.25 gives 1.
            double acc = 0;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i)
                    acc += Clamp01(0.5 + (f.Depth(x * ss + i, y * ss + j) + grow) * ss);
            m.At(x, y) = static_cast<float>(acc / (ss * ss));
        }
    return m;
}

// Letters with a white inner stroke, a dark outer stroke, a warm gradient fill and gloss.
void PaintLogoText(Canvas& c, const DistanceField& f, double capTop, double baseline, double scale) {
    // The layers are painted from widest to narrowest, each leaving a rim of the one below. At
    // scale 1 that is a dark rim of 7 pixels (13 - 6) around a light one of 6.
    const Mask outer = Grown(f, 13 * scale);
    const Mask inner = Grown(f, 6 * scale);
    const Mask fill = Grown(f, 0);
    PaintShadow(c, outer, 0, static_cast<int>(9 * scale), static_cast<int>(10 * scale),
                Rgb8(10, 10, 40, 0.5f));
    PaintGradient(c, outer, Rgb8(70, 40, 120), Rgb8(30, 16, 64), capTop, baseline);
    PaintGradient(c, inner, Rgb8(255, 252, 236), Rgb8(255, 226, 170), capTop, baseline);
    const int ss = f.Ss();
    for (int y = 0; y < fill.height; ++y)
        for (int x = 0; x < fill.width; ++x) {
            if (fill.At(x, y) <= 0) continue;
            // Runs from 0 at the top of the capitals to 1 at the baseline, which therefore must
            // not coincide.
            const double t = Clamp01((y + 0.5 - capTop) / (baseline - capTop));
            Rgba col = Mix(Rgb8(255, 232, 110), Rgb8(238, 112, 24), t);
            // The field is finer than the picture, so the sub-sample at the pixel's middle is
            // read: with ss 2, pixel 10 reads index 21.
            const double depth = f.Depth(x * ss + ss / 2, y * ss + ss / 2);
            // The bevel's tilt falls evenly from 55 degrees at the letter's edge to 0 at 7 * scale
            // pixels deep; at scale 1, a depth of 3.5 gives 27.5 degrees.
            const Vec3 n = SlopeNormal(f.Normal(x * ss + ss / 2, y * ss + ss / 2),
                                       Radians(55) * Clamp01(1.0 - depth / (7.0 * scale)));
            col = Scaled(col, 1.0 + 0.5 * (Dot(n, LightDir()) - LightDir().z));
            // The gloss stays on the upper 45 percent of the letters and starts 2 pixels inside
            // the edge, so the steepest part of the bevel keeps its own shading.
            if (t < 0.45)
                col = Mix(col, Grey(1.0f), 0.28 * Smoothstep(0.45, 0.35, t) * Smoothstep(2.0, 5.0, depth));
            // Lighting can push a channel past 1, so each is capped before blending.
            c.Blend(x, y, {std::min(col.r, 1.0f), std::min(col.g, 1.0f), std::min(col.b, 1.0f), 1.0f},
                    fill.At(x, y));
        }
}

// Sums a horizontal streak, a vertical streak and a round core. Each streak fades evenly to
// nothing at `arm` pixels and exponentially across its length, so the square of arm + 2 pixels
// around the centre holds both in full. Neither `arm` nor `width` may be zero, since both are
// divisors.
void PaintSparkle(Canvas& c, double cx, double cy, double arm, double width, double alpha) {
    const int r = static_cast<int>(arm) + 2;
    for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
        for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
            const double dx = std::abs(x + 0.5 - cx), dy = std::abs(y + 0.5 - cy);
            const double v = Clamp01(1 - dx / arm) * std::exp(-dy / width) +
                             Clamp01(1 - dy / arm) * std::exp(-dx / width) +
                             std::exp(-(dx * dx + dy * dy) / (8 * width * width));
            // At the very centre the three parts add up to nearly 3, so the sum is clamped before
            // `alpha` scales it.
            c.Blend(x, y, Grey(1.0f), static_cast<float>(Clamp01(v) * alpha));
        }
}

// Draws an image tinted multiplicatively (as the game tints sprites).
Image Tinted(const Image& img, Rgba tint) {
    Image out = img;
    // Alpha is left as it is. The tint's channels must lie in 0 to 1, because the product is cast
    // straight to a byte; fractions are cut off, so 255 at tint 0.5 becomes 127.
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        out.rgba[i] = static_cast<std::uint8_t>(out.rgba[i] * tint.r);
        out.rgba[i + 1] = static_cast<std::uint8_t>(out.rgba[i + 1] * tint.g);
        out.rgba[i + 2] = static_cast<std::uint8_t>(out.rgba[i + 2] * tint.b);
    }
    return out;
}

// The empty tile as a board shows it: its pure white well in the under colour.
Image TileOnBoard() {
    Image img = DrawTileEmpty();
    const Rgba u = UnderColour();
    // Only pixels of exactly 255, 255, 255 change, so the well has to be drawn in pure white; a
    // blended edge pixel of 254 keeps its colour. Alpha is untouched.
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        if (img.rgba[i] == 255 && img.rgba[i + 1] == 255 && img.rgba[i + 2] == 255) {
            img.rgba[i] = static_cast<std::uint8_t>(std::lround(u.r * 255));
            img.rgba[i + 1] = static_cast<std::uint8_t>(std::lround(u.g * 255));
            img.rgba[i + 2] = static_cast<std::uint8_t>(std::lround(u.b * 255));
        }
    return img;
}

void PaintFigure(Canvas& c, const GemPictures& gem, Rgba tint, double x, double y, double size) {
    // Only the base takes the tint. The decor goes on afterwards in its own colours, stretched to
    // the same square so that the two line up.
    c.DrawScaled(Tinted(gem.base, tint), x, y, size, size);
    c.DrawScaled(gem.decor, x, y, size, size);
}

Mask RoundedRect(int w, int h, double x0, double y0, double x1, double y1, double r) {
    const Frame frame{0, 0, 1};
    // The corners come in picture pixels with y down, while the frame's y points up, hence the
    // negated centre. Rows 6 to 442 give a centre at y -224 and a half height of 218.
    return RasterizeSmooth(w, h, frame, [=](Vec2 p) {
        return sd::Box(p, {(x0 + x1) / 2, -(y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, r);
    });
}

// A pill-shaped button, with room on it for the caption the game writes.
void PaintPill(Canvas& c, double x0, double y0, double x1, double y1, Rgba colour) {
    const Mask pill = RoundedRect(c.Width(), c.Height(), x0, y0, x1, y1, (y1 - y0) / 2);
    PaintShadow(c, pill, 0, 3, 4, Grey(0.0f, 0.35f));
    PaintGradient(c, pill, Mix(colour, Grey(1.0f), 0.25), Scaled(colour, 0.8), y0, y1);
}

// A circled cross: the advert closes on a tap.
void PaintCloseMark(Canvas& c, const Frame& frame) {
    const int w = c.Width(), h = c.Height();
    // The disc has radius 1 in frame units, so the frame's scale is its radius in pixels and its
    // origin the centre; ring and cross follow along.
    const Mask disc = RasterizeSmooth(w, h, frame, [](Vec2 p) { return Length(p) - 1.0; });
    PaintShadow(c, disc, 0, 3, 4, Grey(0.0f, 0.4f));
    c.BlendMask(disc, Grey(0.0f, 0.45f));
    // Taking the absolute value turns the disc into a band, here from radius 0.89 to 0.99, just
    // inside the disc's edge.
    c.BlendMask(RasterizeSmooth(w, h, frame, [](Vec2 p) { return std::abs(Length(p) - 0.94) - 0.05; }),
                Grey(1.0f));
    const Mask cross = Rasterize(w, h, frame, [](Vec2 p) {
        return std::min(sd::Segment(p, {-0.38, -0.38}, {0.38, 0.38}, 0.09),
                        sd::Segment(p, {-0.38, 0.38}, {0.38, -0.38}, 0.09));
    });
    c.BlendMask(cross, Grey(1.0f));
}

void PaintPlainText(Canvas& c, const Font& font, std::u32string_view text, double em, double cx,
                    double baseline, Rgba colour) {
    const Mask m = TextMask(font, c.Width(), c.Height(), text, em, cx, baseline);
    PaintShadow(c, m, 0, 2, 3, Grey(0.0f, 0.4f));
    c.BlendMask(m, colour);
}

}  // namespace

Image DrawTitleOverlay(const Font& font) {
    constexpr int w = 1000, h = 320;  // 5 x 1.6 units at 200 ppu
    const double em = 262;
    // Centres the capitals on row 154, 6 above the picture's middle, which leaves more room below,
    // where the shadow falls 9 pixels lower.
    const double baseline = h / 2.0 + font.CapHeight(em) / 2.0 - 6;
    const double capTop = baseline - font.CapHeight(em);
    const DistanceField f = TextDistance(font, w, h, U"INLAY", em, w / 2.0, baseline);
    Canvas c(w, h);
    PaintLogoText(c, f, capTop, baseline, 1.0);
    PaintSparkle(c, w / 2.0 - 330, capTop + 10, 30, 2.2, 0.95);
    PaintSparkle(c, w / 2.0 + 380, baseline - 30, 22, 1.8, 0.85);
    return c.ToImage();
}

namespace {

void PaintRays(Canvas& c, const Frame& frame) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const Vec2 p = frame.ToUnit(x + 0.5, y + 0.5);
            const double r = Length(p);
            // The cosine peaks 12 times per turn, giving 12 rays. Cubing narrows them: half-way
            // down a ray's side, 0.5 drops to 0.125.
            const double rays = std::pow(0.5 + 0.5 * std::cos(std::atan2(p.y, p.x) * 12), 3.0);
            const double edge = std::min({x + 0.5, y + 0.5, c.Width() - x - 0.5, c.Height() - y - 0.5});
            const double a = (rays * Smoothstep(2.1, 0.8, r) * 0.35 + Smoothstep(1.9, 0.6, r) * 0.25) *
                             Smoothstep(0.0, 24.0, edge);  // never cut off by the picture's edge
            if (a > 0.003) c.Blend(x, y, Rgb8(255, 240, 170), static_cast<float>(a));
        }
}

// Two branches of paired leaves curving up round a medal of radius about 1.1.
double Laurel(Vec2 p) {
    // Starts far outside; each part then joins the shape by taking the smaller distance.
    double d = 1e9;
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 q{p.x * side, p.y};  // mirror the right branch onto the left one
        d = std::min(d, sd::Arc(q, {0, 0.05}, 1.36, Radians(100), Radians(245), 0.035));
        for (int i = 0; i < 8; ++i) {
            // Leaf pairs climb the branch from 240 degrees (i = 0) to 114 (i = 7) while their size
            // shrinks from 0.22 to 0.136.
            const double ang = Radians(240 - i * 18.0);
            const Vec2 on = Vec2{0, 0.05} + Polar(1.36, ang);
            const double size = 0.22 - 0.012 * i;
            for (int k = -1; k <= 1; k += 2) {
                // Leaves point along the branch (upwards) and lean out to either side of it.
                const double lean = ang - kPi / 2 + k * Radians(38);
                // Moves the leaf's centre, one `size` away from the branch, to the origin and
                // turns its long axis onto x. On the branch at 180 degrees, the two leaves point
                // to 52 and 128 degrees, either side of straight up.
                const Vec2 r = Rotated(q - (on + Polar(size, lean)), -lean);
                // The overlap of two offset circles makes a pointed leaf, about 0.89 * size from
                // centre to tip and 0.5 * size from centre to side.
                d = std::min(d, sd::Intersect(sd::Circle(r, {0, size * 0.55}, size * 1.05),
                                              sd::Circle(r, {0, -size * 0.55}, size * 1.05)));
            }
        }
    }
    return d;
}

// A ribbon with notched tails, across the lower part of the medal.
void PaintRibbon(Canvas& c, const Frame& frame) {
    // The corners run in order round the outline; the two at x -1.95 and 1.95 cut the notches into
    // the tails.
    const std::array<Vec2, 6> ribbon = {Vec2{-2.3, -0.35}, {-1.95, -0.62}, {-2.3, -0.9},
                                        {2.3, -0.9},       {1.95, -0.62},  {2.3, -0.35}};
    const Mask m =
        Rasterize(c.Width(), c.Height(), frame, [&ribbon](Vec2 p) { return sd::Polygon(p, ribbon); });
    PaintShadow(c, m, 0, 4, 5, Grey(0.0f, 0.35f));
    // These rows are the ribbon's top (-0.35) and bottom (-0.9) at 100 pixels per unit. A frame of
    // another scale would need other offsets.
    PaintGradient(c, m, Rgb8(240, 70, 80), Rgb8(160, 24, 44), frame.cy + 35, frame.cy + 90);
}

// A gold medal with a white check mark.
void PaintMedal(Canvas& c, const Frame& frame) {
    const int w = c.Width(), h = c.Height();
    const Mask rim = RasterizeSmooth(w, h, frame, [](Vec2 p) { return Length(p) - 1.12; });
    PaintShadow(c, rim, 0, 6, 8, Grey(0.0f, 0.4f));
    // The darker disc reaches 1.12 and the gold body only 1.04, so a thin rim stays visible around
    // it.
    c.BlendMask(rim, Rgb8(176, 104, 16));
    PaintBevel(
        c, frame, [](Vec2 p) { return Length(p) - 1.04; }, Rgb8(255, 206, 60), 16.0, 0.8);
    const Mask ring = RasterizeSmooth(w, h, frame, [](Vec2 p) { return std::abs(Length(p) - 0.84) - 0.025; });
    c.BlendMask(ring, Rgb8(200, 128, 20, 0.8f));
    // The ellipse is cut by a circle of 0.98 to keep the gloss within the gold body. Its gradient
    // fades to clear at the medal's centre row.
    const Mask gloss = RasterizeSmooth(w, h, frame, [](Vec2 p) {
        return sd::Intersect(sd::Ellipse(p, {0, 0.45}, {0.82, 0.5}), Length(p) - 0.98);
    });
    PaintGradient(c, gloss, Grey(1.0f, 0.45f), Grey(1.0f, 0.0f), frame.cy - 100, frame.cy);
    // Both strokes share the point (-0.12, -0.34), so their union forms one unbroken mark.
    const Mask check = Rasterize(w, h, frame, [](Vec2 p) {
        return std::min(sd::Segment(p, {-0.45, 0.0}, {-0.12, -0.34}, 0.13),
                        sd::Segment(p, {-0.12, -0.34}, {0.5, 0.38}, 0.13));
    });
    PaintShadow(c, check, 0, 5, 5, Rgb8(120, 60, 0, 0.55f));
    PaintGradient(c, check, Grey(1.0f), Rgb8(255, 244, 220), frame.cy - 50, frame.cy + 40);
}

// A dotted arc from `from` to `to` (picture pixels) with an arrow head near its end; returns the
// arc's middle, where the flying figure is drawn.
Vec2 PaintFlightPath(Canvas& c, Vec2 from, Vec2 to, double top) {
    const int w = c.Width(), h = c.Height();
    // A quadratic curve whose control point lies at height `top`. The curve is only drawn towards
    // that point: with both ends at row 300 and `top` 10, its middle is at row 155.
    auto arc = [&](double t) {
        const Vec2 mid{(from.x + to.x) / 2, top};
        return from * ((1 - t) * (1 - t)) + mid * (2 * t * (1 - t)) + to * (t * t);
    };
    Mask trail(w, h);
    // Places 21 dots from t = 0.2 to 0.76, clear of both ends and just short of the arrow at 0.8.
    // Joining by maximum keeps the coverage from building up where dots overlap, and lets the
    // whole trail be blended once at one opacity.
    for (int i = 0; i < 21; ++i) {
        const Vec2 p = arc(0.2 + i * 0.028);
        trail =
            Joined(trail, RasterizeSmooth(w, h, Frame{p.x, p.y, 1}, [](Vec2 q) { return Length(q) - 4.5; }));
    }
    const Vec2 tip = arc(0.8);
    // The short chord from t = 0.76 to 0.8 stands in for the curve's direction at the tip.
    const Vec2 dir = Normalized(tip - arc(0.76));
    const Vec2 side{-dir.y, dir.x};
    auto up = [](Vec2 v) { return Vec2{v.x, -v.y}; };  // picture pixels to the y-up frame
    // The head reaches 16 pixels beyond the tip; its base lies 12 behind and is 30 wide.
    // Subtracting 1.5 from the distance below grows it slightly and rounds its corners.
    const std::array<Vec2, 3> head = {up(tip + dir * 16), up(tip - dir * 12 + side * 15),
                                      up(tip - dir * 12 - side * 15)};
    trail = Joined(trail,
                   Rasterize(w, h, Frame{0, 0, 1}, [&head](Vec2 q) { return sd::Polygon(q, head) - 1.5; }));
    PaintShadow(c, trail, 0, 2, 3, Grey(0.0f, 0.4f));
    c.BlendMask(trail, Grey(1.0f, 0.9f));
    return arc(0.5);
}

}  // namespace

Image DrawLevelComplete() {
    constexpr int w = 512, h = 368;  // 4 x 2.875 units at 128 ppu
    // One frame unit is 100 pixels here, not the 128 of the picture's own units. The medal's
    // centre sits at (256, 210), and the ribbon's ends at 2.3 units fall 26 pixels short of the
    // sides.
    const Frame frame{w / 2.0, 210.0, 100.0};
    Canvas c(w, h);
    PaintRays(c, frame);
    const Mask laurel = Rasterize(w, h, frame, Laurel);
    PaintShadow(c, laurel, 0, 3, 3, Grey(0.0f, 0.25f));
    PaintGradient(c, laurel, Rgb8(168, 222, 96), Rgb8(40, 132, 58), 40, h - 40);
    // The medal must follow the ribbon, as it covers the ribbon's middle and leaves the tails
    // showing on both sides.
    PaintRibbon(c, frame);
    PaintMedal(c, frame);
    const Image star = DrawStar(StarKind::Gold);
    // The large star is centred on column 256, the small ones 86 pixels to its left and right.
    c.DrawScaled(star, w / 2.0 - 40, 4, 80, 80);
    c.DrawScaled(star, w / 2.0 - 118, 26, 64, 64);
    c.DrawScaled(star, w / 2.0 + 54, 26, 64, 64);
    return c.ToImage();
}

Image DrawHelpPicture() {
    constexpr int w = 640, h = 448;  // 5 x 3.5 units at 128 ppu
    Canvas c(w, h);
    const Mask panel = RoundedRect(w, h, 6, 6, w - 6, h - 6, 36);
    PaintGradient(c, panel, Rgb8(24, 40, 72, 0.85f), Rgb8(14, 24, 46, 0.85f), 0, h);
    const GemPictures& heart = Gem(7);
    const Rgba pink = Rgb8(255, 87, 206);
    const Image tile = TileOnBoard();
    // The two places span columns 40 to 240 and 400 to 600, with equal margins at the sides.
    constexpr double size = 200, top = 200, leftX = 40, rightX = w - 40 - size;
    c.DrawScaled(tile, leftX, top, size, size);
    c.DrawScaled(tile, rightX, top, size, size);
    // The place as a board shows it: the gem's hole in a light tint of the same colour.
    c.DrawScaled(Tinted(DrawGemHole(7), Mix(pink, Grey(1.0f), 0.6)), rightX, top, size, size);
    // The figure is tapped, and its copy flies along an arc into the place.
    PaintFigure(c, heart, pink, leftX, top, size);
    const Vec2 from{leftX + size / 2, top + size / 2}, to{rightX + size / 2, top + size / 2};
    const Vec2 flying = PaintFlightPath(c, from, to, 10);
    // Drawn after the path, so the copy covers the dots beneath it. Half of 132 is 66, which
    // centres it on the arc's middle at (320, 155).
    PaintFigure(c, heart, pink, flying.x - 66, flying.y - 66, 132);
    // A ring from 74 to 82 pixels around the left figure's centre marks the tap; it goes on last
    // to lie over the figure.
    const Mask tap =
        RasterizeSmooth(w, h, Frame{from.x, from.y, 1}, [](Vec2 q) { return std::abs(Length(q) - 78) - 4; });
    c.BlendMask(tap, Rgb8(255, 240, 150, 0.8f));
    return c.ToImage();
}

// Four times as wide as tall: drawn whole at the banner strip's height on a
// narrow phone, its button (three quarters of the height) stays big enough
// for a finger.
Image DrawAdBanner(const Font& font) {
    constexpr int w = 400, h = 100;
    Canvas c(w, h);
    const Mask strip = RoundedRect(w, h, 2, 2, w - 2, h - 2, 18);
    PaintGradient(c, strip, Rgb8(112, 64, 190), Rgb8(40, 120, 150), 0, h);
    const Mask shine = RoundedRect(w, h, 8, 6, w - 8, 44, 14);
    PaintGradient(c, shine, Grey(1.0f, 0.22f), Grey(1.0f, 0.0f), 6, 44);
    const std::array<int, 3> gems = {27, 7, 12};
    const std::array<Rgba, 3> tints = {Rgb8(255, 217, 127), Rgb8(255, 87, 206), Rgb8(135, 186, 255)};
    for (int i = 0; i < 3; ++i) PaintFigure(c, Gem(gems[i]), tints[i], 10 + i * 28, 24 + (i % 2) * 12, 40);
    PaintPlainText(c, font, U"INLAY", 40, 170, 64, Rgb8(255, 230, 120));
    const double plateX = w / 2.0 + kAdBannerPlateX * 100;
    const Mask plate = RoundedRect(w, h, plateX - 65, 12, plateX + 65, 88, 38);
    c.BlendMask(plate, Grey(0.0f, 0.28f));
    return c.ToImage();
}

Image DrawAdButton(AdButtonSign sign) {
    constexpr int w = 260, h = 152;
    Canvas c(w, h);
    PaintPill(c, 8, 6, w - 8, h - 14, Rgb8(60, 184, 70));  // room for its shadow
    const Frame frame{w / 2.0, 72.0, 40.0};
    const Mask mark = RasterizeSmooth(w, h, frame, [sign](Vec2 p) {
        if (sign == AdButtonSign::Play) {
            const std::array<Vec2, 3> triangle = {Vec2{-0.6, -0.75}, Vec2{0.85, 0.0}, Vec2{-0.6, 0.75}};
            return sd::Polygon(p, triangle);
        }
        const std::array<Vec2, 3> head = {Vec2{-0.55, 0.1}, Vec2{0.55, 0.1}, Vec2{0.0, -0.55}};
        const double arrow = sd::Union(sd::Segment(p, {0.0, 0.95}, {0.0, 0.0}, 0.16), sd::Polygon(p, head));
        const double tray = sd::Union(sd::Segment(p, {-0.8, -0.85}, {0.8, -0.85}, 0.12),
                                      sd::Union(sd::Segment(p, {-0.8, -0.85}, {-0.8, -0.45}, 0.12),
                                                sd::Segment(p, {0.8, -0.85}, {0.8, -0.45}, 0.12)));
        return sd::Union(arrow, tray);
    });
    PaintShadow(c, mark, 0, 2, 2, Grey(0.0f, 0.3f));
    c.BlendMask(mark, Grey(1.0f));
    return c.ToImage();
}

Image DrawAdInterstitial(const Font& font) {
    constexpr int w = 540, h = 960;
    Canvas c(w, h);
    Mask card(w, h);
    card.v.assign(card.v.size(), 1.0f);
    PaintGradient(c, card, Rgb8(108, 60, 186), Rgb8(20, 92, 116), 0, h);
    // A 4:3 screen shows its middle 720 rows, a 20:9 one its middle 432
    // columns: everything stays inside both.
    PaintCloseMark(c, Frame{w - 100.0, 178.0, 22.0});
    const Image title = DrawTitleOverlay(font);
    c.DrawScaled(title, 50, 200, w - 100, (w - 100) * title.height / static_cast<double>(title.width));
    // A small board of gems.
    const Image tile = TileOnBoard();
    const std::array<Rgba, 6> tints = {Rgb8(255, 217, 127), Rgb8(255, 87, 206), Rgb8(135, 186, 255),
                                       Rgb8(76, 230, 120),  Rgb8(235, 150, 88), Rgb8(240, 240, 240)};
    constexpr double cell = 72;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const double x = w / 2.0 - 1.5 * cell + col * cell, y = 408 + row * cell;
            c.DrawScaled(tile, x, y, cell, cell);
            const int i = row * 3 + col;
            PaintFigure(c, Gem((i * 7 + 3) % kGemCount), tints[static_cast<size_t>(i % 6)], x, y, cell);
        }
    // The best score goes on this plate.
    const double bestY = h / 2.0 - kAdCardBestY * 100;
    c.BlendMask(RoundedRect(w, h, 130, bestY - 32, w - 130, bestY + 48, 24), Grey(0.0f, 0.22f));
    return c.ToImage();
}

}  // namespace artgen
