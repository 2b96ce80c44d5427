// Small interface pictures: stars, glow, hint marker, plain sprites, meter, level box, menu plate,
// slider, debug markers.

#include <algorithm>
#include <array>

#include "artgen/art.h"
#include "draw.h"
#include "util.h"

namespace artgen {

namespace {

// A five-point star whose arms are split into a lit and a shaded half, like a cut gem.
void PaintFacetedStar(Canvas& c, const Frame& frame, Rgba light, Rgba dark, Rgba rim) {
    const std::vector<Vec2> outline = StarPolygon(5, 1.0, 0.45, kPi / 2, {0, -0.04});
    const Shape star = [&outline](Vec2 p) { return sd::Polygon(p, outline) - 0.04; };
    const Mask mask = Rasterize(c.Width(), c.Height(), frame, star, 4);
    const Mask inner = Rasterize(c.Width(), c.Height(), frame,
                                 [&outline](Vec2 p) { return sd::Polygon(p, outline) + 0.07; });
    c.BlendMask(mask, rim);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float cov = inner.At(x, y);
            if (cov <= 0) continue;
            const Vec2 p = frame.ToUnit(x + 0.5, y + 0.5) - Vec2{0, -0.04};
            // Angle relative to the nearest arm (or notch) axis; its sign picks the facet.
            const double step = kPi / 5;
            const double a = std::atan2(p.y, p.x) - kPi / 2;
            const double rel = a - std::round(a / step) * step;
            const int axis = static_cast<int>(std::lround(a / step));
            const double facetAngle = kPi / 2 + axis * step + (rel > 0 ? 1 : -1) * step * 0.5;
            const Vec3 n = Normalized(Vec3{0.55 * std::cos(facetAngle), 0.55 * std::sin(facetAngle), 1.0});
            const double lit = Clamp01(0.5 + 1.2 * (Dot(n, LightDir()) - 0.45));
            c.Blend(x, y, Mix(dark, light, lit), cov);
        }
}

Frame CentredFrame(int size, double radiusPx) {
    return {size / 2.0, size / 2.0, radiusPx};
}

Image Star(int size, Rgba light, Rgba dark, Rgba rim, bool glow) {
    Canvas c(size, size);
    const Frame frame = CentredFrame(size, size * 0.46);
    if (glow) {
        const Mask halo = RasterizeSmooth(size, size, frame, [](Vec2 p) { return Length(p) - 0.7; });
        c.BlendMask(Blurred(halo, size / 10), Grey(1.0f, 0.35f));
    }
    PaintFacetedStar(c, frame, light, dark, rim);
    return c.ToImage();
}

}  // namespace

Image DrawStar(StarKind kind) {
    switch (kind) {
        case StarKind::Gold:
            return Star(64, Rgb8(255, 240, 130), Rgb8(250, 180, 30), Rgb8(214, 128, 16), false);
        case StarKind::Blue:
            return Star(64, Rgb8(150, 220, 255), Rgb8(40, 110, 230), Rgb8(20, 60, 150), false);
        case StarKind::White:
            return Star(64, Grey(1.0f), Grey(0.78f), Grey(0.62f), false);
        case StarKind::Big:
            // Tinted by the game in its gold and warm colours: the lit facets keep the tint's full
            // colour and the shaded ones and the rim darken it, so that a star reads as cut metal.
            return Star(128, Grey(1.0f), Grey(0.7f), Grey(0.52f), true);
        case StarKind::Shadow: {
            const int size = 64;
            const Frame frame = CentredFrame(size, size * 0.4);  // room for the blur
            const std::vector<Vec2> outline = StarPolygon(5, 1.0, 0.45, kPi / 2, {0, -0.04});
            const Mask m =
                Rasterize(size, size, frame, [&outline](Vec2 p) { return sd::Polygon(p, outline); });
            Canvas c(size, size);
            c.BlendMask(Blurred(m, 4), Rgb8(10, 14, 30, 0.55f));
            return c.ToImage();
        }
    }
    return {};
}

Image DrawGlow() {
    // 160 px at 128 ppu drawn at scale 0.78125: the tile edge lies at about 72 px from the centre.
    // The strongest mark on the board: a solid band over the tile's rim with a bright halo
    // on both sides of it.
    constexpr int size = 160;
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec2 p{x + 0.5 - size / 2.0, size / 2.0 - (y + 0.5)};
            const double d = sd::Box(p, {0, 0}, {70, 70}, 22);
            const double band = Smoothstep(5.5, 3.5, std::abs(d));
            const double halo =
                d > 0 ? std::exp(-d / 4.5) * Smoothstep(10.0, 5.0, d) : std::exp(d / 12.0) * 0.45;
            const double edge = std::max(std::abs(p.x), std::abs(p.y));
            const double a = Clamp01(band + 0.6 * halo) * Smoothstep(size / 2.0 - 1, size / 2.0 - 6, edge);
            if (a > 0.002) c.Set(x, y, Grey(1.0f, static_cast<float>(a)));
        }
    return c.ToImage();
}

Image DrawHintMarker() {
    // A thin dashed golden ring with four inward ticks, half see-through: it points the way
    // without outshining the player's own selection. The game spins it.
    constexpr int size = 128;
    const Frame frame = CentredFrame(size, 60.0);
    const Shape ring = [](Vec2 p) {
        const double a = std::atan2(p.y, p.x);
        const double dash = std::abs(std::fmod(a + 2 * kPi + kPi / 12, kPi / 6) - kPi / 12) / (kPi / 12);
        const double d = std::abs(Length(p) - 0.8) - 0.035;
        return dash > 0.55 ? std::max(d, 0.02) : d;
    };
    const Shape ticks = [](Vec2 p) {
        double d = 1e9;
        for (int i = 0; i < 4; ++i) {
            const Vec2 q = Rotated(p, -i * kPi / 2 - kPi / 4);
            const std::array<Vec2, 3> tri = {Vec2{0.9, 0.0}, {1.03, 0.1}, {1.03, -0.1}};
            d = std::min(d, sd::Polygon(q, tri) - 0.02);
        }
        return d;
    };
    const Mask m = Joined(Rasterize(size, size, frame, ring), Rasterize(size, size, frame, ticks));
    Canvas c(size, size);
    PaintShadow(c, m, 0, 0, 4, Rgb8(120, 70, 0, 0.35f));
    PaintGradient(c, m, Rgb8(255, 244, 200, 0.65f), Rgb8(250, 200, 80, 0.65f), 4, size - 4);
    return c.ToImage();
}

Image DrawPlain(int width, int height, Rgba colour) {
    Canvas c(width, height);
    c.Fill(colour);
    return c.ToImage();
}

Rgba MeterMaskColour() {
    return Rgb8(26, 32, 46);
}

Image DrawMeterBar() {
    // Square ends, like the track the meter's mask leaves showing over the part still to fill:
    // the mask has the track's colour, so fill and track read as one bar.
    constexpr int w = 481, h = 40;
    const Frame frame{w / 2.0, h / 2.0, 1.0};
    Canvas c(w, h);
    c.Fill(MeterMaskColour());
    const Shape fill = [](Vec2 p) { return sd::Box(p, {0, 0}, {236.5, 16.0}, 2.0); };
    PaintGradient(c, RasterizeSmooth(w, h, frame, fill), Rgb8(120, 240, 200), Rgb8(20, 160, 140), 4, 36);
    const Mask shine = RasterizeSmooth(w, h, frame, [](Vec2 p) {
        return sd::Box(p, {0, 8}, {234.5, 5.0}, 1.5);
    });
    c.BlendMask(shine, Grey(1.0f, 0.3f));
    return c.ToImage();
}

Image DrawLevelBox() {
    constexpr int size = 96;
    const Frame frame = CentredFrame(size, 1.0);
    const Shape box = [](Vec2 p) { return sd::Box(p, {0, 0}, {45, 45}, 16); };
    Canvas c(size, size);
    c.BlendMask(RasterizeSmooth(size, size, frame, box), Grey(0.72f));
    PaintBevel(
        c, frame,
        [](Vec2 p) {
            return sd::Box(p, {0, 0}, {42, 42}, 13);
        },
        Grey(0.93f), 9.0, 0.6);
    const Mask gloss = RasterizeSmooth(size, size, frame, [](Vec2 p) {
        return sd::Box(p, {0, 18}, {34, 16}, 12);
    });
    PaintGradient(c, gloss, Grey(1.0f, 0.5f), Grey(1.0f, 0.0f), 8, 42);
    return c.ToImage();
}

// The plate fills its picture but for a few pixels of shadow, so that the game's hit area (the
// picture's bounds) is the plate a player sees. Its face is dark enough for a white label.
Image DrawMenuPlate() {
    constexpr int w = kMenuPlateWidth, h = kMenuPlateHeight;
    const Frame frame{w / 2.0, h / 2.0, 1.0};
    const Vec2 half{w / 2.0 - 9, h / 2.0 - 10};
    const Vec2 centre{0, 4};  // lifted for the shadow
    const double corner = 0.42 * half.y;
    constexpr double rimPx = 7;
    const Shape face = [&](Vec2 p) { return sd::Box(p, centre, half - Vec2{rimPx, rimPx}, corner - rimPx); };
    Canvas c(w, h);
    const Mask body = RasterizeSmooth(w, h, frame, [&](Vec2 p) { return sd::Box(p, centre, half, corner); });
    PaintShadow(c, body, 0, 5, 4, Grey(0.0f, 0.45f));
    c.BlendMask(body, Rgb8(14, 48, 104));
    Canvas bevelled(w, h);
    PaintBevel(bevelled, frame, face, Rgb8(24, 92, 182), 14.0, 0.55);
    c.Draw(bevelled, 0, 0);
    const double top = h / 2.0 - centre.y - half.y, bottom = h / 2.0 - centre.y + half.y;
    PaintGradient(c, RasterizeSmooth(w, h, frame, face), Grey(1.0f, 0.0f), Grey(0.0f, 0.22f), top, bottom);
    const Mask gloss = RasterizeSmooth(w, h, frame, [&](Vec2 p) {
        return sd::Box(p, centre + Vec2{0, half.y * 0.45}, Vec2{half.x - 22, half.y * 0.4}, corner * 0.6);
    });
    PaintGradient(c, gloss, Grey(1.0f, 0.3f), Grey(1.0f, 0.03f), top + 10, h / 2.0 - centre.y);
    return c.ToImage();
}

namespace {

// The whole plate, its three slices one under the other: a dark navy face with a soft bevel and a
// thin gold line inside its rim, and a short shadow. Its corners and their shadow lie wholly
// within the end slices, so that the middle slice is the same in every row and stretches cleanly.
Canvas PlateCanvas() {
    constexpr int w = kPlateWidthPx, h = 2 * kPlateEndPx + kPlateMiddlePx;
    const Frame frame{w / 2.0, h / 2.0, 1.0};
    const double top = h / 2.0 - kPlateTopMarginPx, bottom = -h / 2.0 + kPlateBottomMarginPx;
    const Vec2 centre{0, (top + bottom) / 2};
    const Vec2 half{kPlateBodyPx / 2.0, (top - bottom) / 2};
    constexpr double corner = 36;
    auto box = [&](double inset) {
        return [=](Vec2 p) { return sd::Box(p, centre, half - Vec2{inset, inset}, corner - inset); };
    };
    Canvas c(w, h);
    const Mask body = RasterizeSmooth(w, h, frame, box(0));
    PaintShadow(c, body, 0, 6, 6, Grey(0.0f, 0.45f));
    c.BlendMask(body, Rgb8(12, 20, 40));
    Canvas face(w, h);
    PaintBevel(face, frame, box(5), Rgb8(30, 48, 88), 10.0, 0.35);
    c.Draw(face, 0, 0);
    const Shape line = [&](Vec2 p) { return std::abs(box(12)(p)) - 1.2; };
    c.BlendMask(RasterizeSmooth(w, h, frame, line), Rgb8(214, 172, 84, 0.8f));
    return c;
}

Image Rows(const Image& from, int first, int count) {
    Image out(from.width, count);
    const size_t rowBytes = static_cast<size_t>(from.width) * 4;
    std::copy_n(from.Pixel(0, first), rowBytes * count, out.Pixel(0, 0));
    return out;
}

}  // namespace

Image DrawPlate(PlateSlice slice) {
    const Image whole = PlateCanvas().ToImage();
    switch (slice) {
        case PlateSlice::Top:
            return Rows(whole, 0, kPlateEndPx);
        case PlateSlice::Middle:
            return Rows(whole, kPlateEndPx, kPlateMiddlePx);
        case PlateSlice::Bottom:
            return Rows(whole, kPlateEndPx + kPlateMiddlePx, kPlateEndPx);
    }
    return {};
}

Image DrawSliderTrack() {
    constexpr int w = 600, h = 60;  // 3 x 0.3 units at 200 ppu
    const Frame frame{w / 2.0, h / 2.0, 1.0};
    Canvas c(w, h);
    const Mask outer = RasterizeSmooth(w, h, frame, [](Vec2 p) { return sd::Box(p, {0, 0}, {290, 20}, 20); });
    PaintShadow(c, outer, 0, 3, 4, Grey(0.0f, 0.3f));
    c.BlendMask(outer, Rgb8(24, 40, 64));
    const Mask groove = RasterizeSmooth(w, h, frame, [](Vec2 p) {
        return sd::Box(p, {0, 0}, {290, 12}, 12);
    });
    PaintGradient(c, groove, Rgb8(8, 16, 30), Rgb8(60, 84, 110), 18, 42);
    return c.ToImage();
}

// The groove's filled part, left of the knob: light and neutral, so that the game's tint gives
// its colour (bright while the slider works, grey while its sound is off). The game clips it at
// the knob.
Image DrawSliderFill() {
    constexpr int w = 600, h = 60;  // the track's size, laid over it
    const Frame frame{w / 2.0, h / 2.0, 1.0};
    Canvas c(w, h);
    const Mask fill = RasterizeSmooth(w, h, frame, [](Vec2 p) { return sd::Box(p, {0, 0}, {289, 10}, 10); });
    PaintGradient(c, fill, Grey(1.0f), Grey(0.74f), 20, 40);
    const Mask shine = RasterizeSmooth(w, h, frame, [](Vec2 p) { return sd::Box(p, {0, 5}, {284, 3}, 3); });
    c.BlendMask(shine, Grey(1.0f, 0.45f));
    return c.ToImage();
}

namespace {

Image SliderKnob(Rgba rim, Rgba face) {
    constexpr int size = 120;  // 0.6 units at 200 ppu
    const Frame frame = CentredFrame(size, 46.0);
    Canvas c(size, size);
    const Mask body = RasterizeSmooth(size, size, frame, [](Vec2 p) { return Length(p) - 1.0; });
    PaintShadow(c, body, 0, 4, 6, Grey(0.0f, 0.4f));
    c.BlendMask(body, rim);
    PaintBevel(
        c, frame, [](Vec2 p) { return Length(p) - 0.9; }, face, 12.0, 0.8);
    const Mask gloss = RasterizeSmooth(size, size, frame, [](Vec2 p) {
        return sd::Ellipse(p, {0, 0.38}, {0.58, 0.36});
    });
    PaintGradient(c, gloss, Grey(1.0f, 0.6f), Grey(1.0f, 0.05f), 15, 60);
    return c.ToImage();
}

}  // namespace

Image DrawSliderKnob() {
    return SliderKnob(Rgb8(150, 100, 10), Rgb8(255, 200, 60));
}

// The knob of a slider whose sound is switched off: the same knob in a quiet grey.
Image DrawSliderKnobOff() {
    return SliderKnob(Rgb8(74, 80, 92), Rgb8(150, 156, 168));
}

// A two-state switch: a pill with its knob at the right end on a green face when on, at the
// left end on a slate face when off.
Image DrawSwitch(bool on) {
    constexpr int w = kSwitchWidth, h = kSwitchHeight;
    const Frame frame{w / 2.0, h / 2.0 - 3, 1.0};  // lifted for the shadow
    const Vec2 half{w / 2.0 - 10, h / 2.0 - 12};
    const Shape pill = [half](Vec2 p) { return sd::Box(p, {0, 0}, half, half.y); };
    const Rgba face = on ? Rgb8(40, 168, 84) : Rgb8(84, 94, 112);
    Canvas c(w, h);
    const Mask body = RasterizeSmooth(w, h, frame, pill);
    PaintShadow(c, body, 0, 4, 5, Grey(0.0f, 0.4f));
    c.BlendMask(body, Scaled(face, 0.55));
    const Mask inner = RasterizeSmooth(w, h, frame, [half](Vec2 p) {
        return sd::Box(p, {0, 0}, half - Vec2{5, 5}, half.y - 5);
    });
    // A recessed face: darker at the top, where the rim's shadow falls.
    PaintGradient(c, inner, Scaled(face, 0.8), face, frame.cy - half.y, frame.cy + half.y);
    const double knobR = half.y - 7;
    const Vec2 knobAt{(on ? 1 : -1) * (half.x - half.y), 0};
    const Shape knob = [knobAt, knobR](Vec2 p) { return Length(p - knobAt) - knobR; };
    PaintShadow(c, RasterizeSmooth(w, h, frame, knob), 0, 3, 4, Grey(0.0f, 0.45f));
    PaintBevel(c, frame, knob, Grey(0.97f), 9.0, 0.7);
    return c.ToImage();
}

// A soft golden halo round a level box (drawn at the box's scale), for the next level to play.
Image DrawLevelGlow() {
    constexpr int size = 160;  // the box's 96 and a third of a box more each way, inside the view
    const Frame frame = CentredFrame(size, 1.0);
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec2 p = frame.ToUnit(x + 0.5, y + 0.5);
            const double d = sd::Box(p, {0, 0}, {45, 45}, 16);  // the box's own outline
            const double edge =
                Smoothstep(size / 2.0, size / 2.0 - 10, std::max(std::abs(p.x), std::abs(p.y)));
            const double a = d < 0 ? 1.0 : std::exp(-d / 13.0) * edge;
            if (a > 0.002) c.Set(x, y, Rgb8(255, 210, 80, static_cast<float>(a)));
        }
    return c.ToImage();
}

Image DrawDigit(int digit, const Font& font) {
    constexpr int w = 32, h = 48;
    const char32_t text[2] = {static_cast<char32_t>(U'0' + digit), 0};
    const double em = 38;
    const Mask m = TextMask(font, w, h, text, em, w / 2.0, h / 2.0 + font.CapHeight(em) / 2.0);
    Canvas c(w, h);
    PaintShadow(c, m, 0, 0, 2, Grey(0.0f, 1.0f));
    c.BlendMask(m, Rgb8(255, 255, 140));
    return c.ToImage();
}

Image DrawChainHead() {
    constexpr int size = 64;
    const Frame frame = CentredFrame(size, 28.0);
    const std::array<Vec2, 3> tri = {Vec2{0.95, 0}, {-0.6, 0.75}, {-0.6, -0.75}};
    const Mask m = Rasterize(size, size, frame, [&tri](Vec2 p) { return sd::Polygon(p, tri) - 0.05; });
    Canvas c(size, size);
    PaintShadow(c, m, 0, 0, 3, Grey(0.0f, 0.9f));
    c.BlendMask(m, Rgb8(255, 120, 60));
    return c.ToImage();
}

Image DrawChainBody() {
    constexpr int size = 64;
    const Mask m =
        RasterizeSmooth(size, size, CentredFrame(size, 14.0), [](Vec2 p) { return Length(p) - 1.0; });
    Canvas c(size, size);
    PaintShadow(c, m, 0, 0, 3, Grey(0.0f, 0.9f));
    c.BlendMask(m, Rgb8(255, 200, 60));
    return c.ToImage();
}

}  // namespace artgen
