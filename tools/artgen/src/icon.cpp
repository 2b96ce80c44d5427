// The program's icon. It is drawn once at the largest size and shrunk for the others, so that
// every size shows the same picture; its shapes are big enough to read at 16 pixels.
#include "artgen/icon.h"

#include <array>

#include "draw.h"
#include "field.h"
#include "util.h"

namespace artgen {

namespace {

// Unit space: the picture spans -1..1 on both axes, y up.
double TileBody(Vec2 p) {
    return sd::Box(p, {0, 0}, {0.86, 0.86}, 0.26);
}
double TileWell(Vec2 p) {
    return sd::Box(p, {0, 0}, {0.70, 0.70}, 0.14);
}
double Diamond(Vec2 p, Vec2 centre, double half) {
    const std::array<Vec2, 4> v = {centre + Vec2{0, half}, centre + Vec2{half * 0.76, 0},
                                   centre + Vec2{0, -half}, centre + Vec2{-half * 0.76, 0}};
    return sd::Polygon(p, v) - 0.03;
}
const Vec2 kPlace{-0.22, -0.22};
const Vec2 kGem{0.22, 0.24};
constexpr double kGemHalf = 0.42;

Mask Coverage(int size, const Frame& f, const Shape& shape) {
    return RasterizeSmooth(size, size, f, shape);
}

// The band inside the upper-left edge of a recess, `depth` pixels wide, where its shadow falls.
Mask InnerEdge(const Mask& recess, int depth) {
    const Mask moved = Shifted(recess, depth, depth);
    Mask edge = recess;
    for (size_t i = 0; i < edge.v.size(); ++i) edge.v[i] *= 1.0f - moved.v[i];
    return edge;
}

// Source-over of `colour` where both masks cover.
void PaintWithin(Canvas& c, const Mask& m, const Mask& clip, Rgba colour) {
    Mask both = m;
    for (size_t i = 0; i < both.v.size(); ++i) both.v[i] *= clip.v[i];
    c.BlendMask(both, colour);
}

Image DrawLarge(int size) {
    const Frame f{size / 2.0, size / 2.0, size / 2.0};
    const int px = size / 64;  // one step of shadow and bevel at this size
    Canvas c(size, size);

    const Mask body = Coverage(size, f, TileBody);
    PaintShadow(c, body, 0, px * 2, px * 3, Rgba{0, 0, 0, 0.45f});
    PaintBevel(c, f, TileBody, Rgb8(214, 220, 232), px * 5, 0.8);

    const Mask well = Coverage(size, f, TileWell);
    PaintGradient(c, well, Rgb8(46, 74, 120), Rgb8(28, 46, 84), size * 0.1, size * 0.9);
    PaintWithin(c, Blurred(InnerEdge(well, px * 2), px * 2), well, Rgba{0, 0, 0, 0.5f});

    // The gem's place: a lighter recess of its shape, shaded inside its upper-left edge.
    const Shape place = [](Vec2 p) { return Diamond(p, kPlace, kGemHalf); };
    const Mask hole = Coverage(size, f, place);
    c.BlendMask(hole, Rgb8(96, 126, 172));
    PaintWithin(c, Blurred(InnerEdge(hole, px * 3), px * 2), hole, Rgba{0.05f, 0.08f, 0.16f, 0.7f});

    // The gem above it, casting its shadow onto the tile.
    const Shape gem = [](Vec2 p) { return Diamond(p, kGem, kGemHalf); };
    PaintShadow(c, Coverage(size, f, gem), px * 3, px * 5, px * 4, Rgba{0, 0, 0, 0.5f});
    PaintBevel(c, f, gem, Rgb8(246, 184, 52), px * 9, 0.9);
    // A glint on its upper-left face.
    const Shape glint = [](Vec2 p) { return sd::Circle(p, kGem + Vec2{-0.08, 0.15}, 0.06); };
    c.BlendMask(Blurred(Coverage(size, f, glint), px), Rgba{1, 1, 0.92f, 0.9f});
    return c.ToImage();
}

}  // namespace

std::vector<Icon> DrawIcons() {
    constexpr int largest = kIconSizes[std::size(kIconSizes) - 1];
    const Image large = DrawLarge(largest);
    std::vector<Icon> icons;
    for (int size : kIconSizes) {
        if (size == largest) {
            icons.push_back({size, large});
            continue;
        }
        Canvas c(size, size);
        c.DrawScaled(large, 0, 0, size, size);
        icons.push_back({size, c.ToImage()});
    }
    return icons;
}

}  // namespace artgen
