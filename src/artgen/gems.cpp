// The 30 gem shapes and their grey, faceted look. Shapes are written in a unit space where
// one unit is kGemUnitPx pixels and y points up; most fit in a radius of about 1.

#include <array>
#include <mutex>
#include <vector>

#include "artgen/art.h"
#include "field.h"
#include "util.h"

namespace artgen {

namespace {

using sd::Box;
using sd::Circle;
using sd::Intersect;
using sd::Polygon;
using sd::Segment;
using sd::Subtract;
using sd::Union;

double Heart(Vec2 p) {
    // The classic heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 = 0, negative inside.
    const double a = p.x * p.x + p.y * p.y - 1.0;
    return a * a * a - p.x * p.x * p.y * p.y * p.y;
}

// Union of a circle and its tangent cone towards an apex (a drop or a pin).
double CircleWithApex(Vec2 p, Vec2 centre, double r, Vec2 apex) {
    const Vec2 axis = apex - centre;
    const double d = Length(axis);
    const double beta = std::acos(r / d);
    const double base = std::atan2(axis.y, axis.x);
    const std::array<Vec2, 3> tri = {apex, centre + Polar(r, base + beta), centre + Polar(r, base - beta)};
    return Union(Circle(p, centre, r), Polygon(p, tri));
}

double Triangle(Vec2 p) {
    static const std::vector<Vec2> v = RegularPolygon(3, 0.98, kPi / 2, {0, -0.16});
    return Polygon(p, v) - 0.07;
}

double Diamond(Vec2 p) {
    static const std::array<Vec2, 4> v = {Vec2{0, 0.98}, {0.74, 0}, {0, -0.98}, {-0.74, 0}};
    return Polygon(p, v) - 0.04;
}

double Pentagon(Vec2 p) {
    static const std::vector<Vec2> v = RegularPolygon(5, 0.92, kPi / 2, {0, -0.05});
    return Polygon(p, v) - 0.05;
}

double Hexagon(Vec2 p) {
    static const std::vector<Vec2> v = RegularPolygon(6, 0.93, kPi / 2);
    return Polygon(p, v) - 0.04;
}

double Sparkle(Vec2 p) {
    // Four points joined by concave curves: |x|^k + |y|^k < 1 with k < 1.
    const double k = 0.62;
    const double v = std::pow(std::abs(p.x) / 0.98, k) + std::pow(std::abs(p.y) / 1.02, k);
    return v - 1.0;
}

double HeartGem(Vec2 p) {
    return Heart({p.x * 1.14, p.y * 1.14 + 0.1});
}

double Crescent(Vec2 p) {
    const Vec2 q = Rotated(p, Radians(-25));
    return Subtract(Circle(q, {0, 0}, 0.93), Circle(q, {0.42, 0.18}, 0.74));
}

double Plus(Vec2 p) {
    return Union(Box(p, {0, 0}, {0.31, 0.92}, 0.08), Box(p, {0, 0}, {0.92, 0.31}, 0.08));
}

double Saltire(Vec2 p) {
    const Vec2 q = Rotated(p, kPi / 4);
    return Union(Box(q, {0, 0}, {0.26, 1.08}, 0.08), Box(q, {0, 0}, {1.08, 0.26}, 0.08));
}

double Ring(Vec2 p) {
    return Subtract(Circle(p, {0, 0}, 0.93), Circle(p, {0, 0}, 0.45));
}

double Drop(Vec2 p) {
    return CircleWithApex(p, {0, -0.33}, 0.64, {0, 1.02});
}

double Shield(Vec2 p) {
    static const std::vector<Vec2> v = [] {
        std::vector<Vec2> pts = {{-0.8, 0.86}, {0.0, 0.74}, {0.8, 0.86}, {0.8, 0.15}};
        // Right flank curving down to the point, then the mirror image back up.
        for (int i = 1; i <= 12; ++i) {
            const double t = i / 12.0;
            const Vec2 a{0.8, 0.15}, c{0.72, -0.6}, b{0.0, -1.0};
            pts.push_back(a * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + b * (t * t));
        }
        for (int i = 11; i >= 0; --i) {
            const double t = i / 12.0;
            const Vec2 a{-0.8, 0.15}, c{-0.72, -0.6}, b{0.0, -1.0};
            pts.push_back(a * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + b * (t * t));
        }
        return pts;
    }();
    return Polygon(p, v) - 0.04;
}

double ArrowUp(Vec2 p) {
    static const std::array<Vec2, 3> head = {Vec2{0, 1.0}, {-0.9, 0.08}, {0.9, 0.08}};
    return Union(Polygon(p, head) - 0.04, Box(p, {0, -0.42}, {0.33, 0.56}, 0.05));
}

double Lightning(Vec2 p) {
    static const std::array<Vec2, 7> v = {Vec2{-0.12, 1.0}, {0.58, 1.0},   {0.16, 0.2},  {0.66, 0.2},
                                          {-0.34, -1.02},   {-0.04, -0.1}, {-0.58, -0.1}};
    return Polygon(p, v) - 0.03;
}

double Club(Vec2 p) {
    double d = Circle(p, {0, 0.46}, 0.38);
    d = Union(d, Circle(p, {-0.46, -0.1}, 0.38));
    d = Union(d, Circle(p, {0.46, -0.1}, 0.38));
    d = Union(d, Circle(p, {0, 0.05}, 0.3));
    static const std::array<Vec2, 4> stem = {Vec2{-0.1, 0.0}, {0.1, 0.0}, {0.36, -0.96}, {-0.36, -0.96}};
    return Union(d, Polygon(p, stem));
}

double Spade(Vec2 p) {
    const double top = Heart({p.x * 1.3, -(p.y - 0.22) * 1.3 + 0.1});
    static const std::array<Vec2, 4> stem = {Vec2{-0.08, -0.1}, {0.08, -0.1}, {0.34, -0.98}, {-0.34, -0.98}};
    return Polygon(p, stem) < 0 ? -1.0 : top;
}

double Bell(Vec2 p) {
    static const std::array<Vec2, 4> flare = {Vec2{-0.54, 0.2}, {0.54, 0.2}, {0.84, -0.5}, {-0.84, -0.5}};
    double d = Union(Circle(p, {0, 0.2}, 0.56), Polygon(p, flare));
    d = Union(d, Box(p, {0, -0.56}, {0.94, 0.14}, 0.12));
    d = Union(d, Circle(p, {0, -0.8}, 0.2));
    return Union(d, Circle(p, {0, 0.84}, 0.15));
}

double Key(Vec2 p) {
    const Vec2 q = Rotated(p * 0.93, Radians(-40));
    double d = Subtract(Circle(q, {0, 0.56}, 0.44), Circle(q, {0, 0.56}, 0.19));
    d = Union(d, Box(q, {0, -0.3}, {0.16, 0.62}, 0.04));
    d = Union(d, Box(q, {0.3, -0.62}, {0.18, 0.1}, 0.03));
    return Union(d, Box(q, {0.26, -0.86}, {0.14, 0.1}, 0.03));
}

double Leaf(Vec2 p) {
    const Vec2 q = Rotated(p * 0.9, Radians(-40));
    const double lens = Intersect(Circle(q, {0.56, 0.1}, 1.0), Circle(q, {-0.56, 0.1}, 1.0));
    return Union(lens, Segment(q, {0, -0.7}, {0, -1.05}, 0.09));
}

double Gear(Vec2 p) {
    const double r = Length(p);
    const double ang = std::atan2(p.y, p.x) + kPi / 8;
    const int teeth = 8;
    const double cell = 2 * kPi / teeth;
    const double rel = std::abs(std::fmod(ang + 100 * cell, cell) - cell / 2);  // 0 at a tooth centre
    const double toothHalf = 0.19 / std::max(r, 0.3);                           // constant tooth width
    double d = Circle(p, {0, 0}, 0.68);
    if (rel < toothHalf && r < 0.97) d = -1.0;
    return Subtract(d, Circle(p, {0, 0}, 0.27));
}

double HalfDisc(Vec2 p) {
    return Intersect(Circle(p, {0, -0.44}, 0.98), -(p.y + 0.44));
}

double Flower(Vec2 p) {
    double d = Circle(p, {0, 0}, 0.4);
    for (int i = 0; i < 6; ++i) d = Union(d, Circle(p, Polar(0.62, kPi / 2 + i * kPi / 3), 0.32));
    return d;
}

double Crown(Vec2 p) {
    static const std::array<Vec2, 7> v = {Vec2{-0.9, 0.5}, {-0.42, 0.02}, {0, 0.74},     {0.42, 0.02},
                                          {0.9, 0.5},      {0.74, -0.72}, {-0.74, -0.72}};
    double d = Polygon(p, v) - 0.03;
    d = Union(d, Circle(p, {-0.9, 0.56}, 0.13));
    d = Union(d, Circle(p, {0.9, 0.56}, 0.13));
    return Union(d, Circle(p, {0, 0.8}, 0.14));
}

double Cloud(Vec2 p) {
    double d = Circle(p, {-0.5, -0.1}, 0.42);
    d = Union(d, Circle(p, {0.06, 0.22}, 0.55));
    d = Union(d, Circle(p, {0.56, -0.08}, 0.4));
    return Union(d, Box(p, {0.03, -0.3}, {0.95, 0.2}, 0.2));
}

double Hourglass(Vec2 p) {
    static const std::array<Vec2, 6> v = {Vec2{-0.7, 0.86}, {0.7, 0.86},   {0.13, 0.0},
                                          {0.7, -0.86},     {-0.7, -0.86}, {-0.13, 0.0}};
    double d = Polygon(p, v) - 0.03;
    d = Union(d, Box(p, {0, 0.86}, {0.84, 0.12}, 0.06));
    return Union(d, Box(p, {0, -0.86}, {0.84, 0.12}, 0.06));
}

double Star5(Vec2 p) {
    static const std::vector<Vec2> v = StarPolygon(5, 1.04, 0.45, kPi / 2, {0, -0.07});
    return Polygon(p, v) - 0.03;
}

double LShape(Vec2 p) {
    return Union(Box(p, {-0.45, 0}, {0.34, 0.9}, 0.08), Box(p, {0.04, -0.56}, {0.83, 0.34}, 0.08));
}

double Bone(Vec2 p) {
    const Vec2 q = Rotated(p, Radians(35));
    double d = Segment(q, {-0.6, 0}, {0.6, 0}, 0.21);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) d = Union(d, Circle(q, {0.72 * sx, 0.19 * sy}, 0.25));
    return d;
}

using ShapeFn = double (*)(Vec2);

constexpr std::array<ShapeFn, kGemCount> kShapes = {
    [](Vec2 p) {
        return Circle(p, {0, 0}, 0.92);
    },  // 0 circle
    [](Vec2 p) {
        return Box(p, {0, 0}, {0.88, 0.88}, 0.15);
    },          // 1 square
    Triangle,   // 2
    Diamond,    // 3
    Pentagon,   // 4
    Hexagon,    // 5
    Sparkle,    // 6 four-point star
    HeartGem,   // 7
    Crescent,   // 8
    Plus,       // 9
    Saltire,    // 10 X
    Ring,       // 11
    Drop,       // 12
    Shield,     // 13
    ArrowUp,    // 14
    Lightning,  // 15
    Club,       // 16
    Spade,      // 17
    Bell,       // 18
    Key,        // 19
    Leaf,       // 20
    Gear,       // 21
    HalfDisc,   // 22
    Flower,     // 23
    Crown,      // 24
    Cloud,      // 25
    Hourglass,  // 26
    Star5,      // 27
    LShape,     // 28
    Bone,       // 29
};

Frame GemFrame() {
    return {kGemSize / 2.0, kGemSize / 2.0, kGemUnitPx};
}

constexpr int kGemSs = 3;

// Facet layout of one gem: a steep outer crown, a gentle inner crown and a flat table.
struct Facets {
    double steep, gentle;  // depths in pixels where each band ends
};

Facets FacetsFor(const DistanceField& f) {
    const double maxDepth = f.MaxDepth();
    return {std::min(4.5, 0.22 * maxDepth), std::min(12.0, 0.5 * maxDepth)};
}

// Curved outlines are cut into flat facets by snapping the outward direction to a few angles;
// the two crowns are offset by half a facet like a brilliant cut. Directions within a few
// degrees of a facet boundary are blended, so that a straight edge lying right on a boundary
// does not flicker between two facets.
Vec2 SnappedOutward(double angle, int facets, double offset) {
    const double step = 2 * kPi / facets;
    const double x = angle / step - offset;
    const double k = std::floor(x);
    const double t = Smoothstep(0.5 - 0.25, 0.5 + 0.25, x - k);
    const Vec2 a = Polar(1.0, (k + offset) * step), b = Polar(1.0, (k + 1 + offset) * step);
    return Normalized(a * (1 - t) + b * t);
}

// The snapped directions of both crowns, looked up rather than recomputed per sample.
class FacetDirections {
  public:
    FacetDirections() {
        for (int i = 0; i < 2 * kSteps; ++i) {
            const double ang = -kPi + (i + 0.5) * kPi / kSteps;
            steep_[static_cast<size_t>(i)] = SnappedOutward(ang, 16, 0.5);
            gentle_[static_cast<size_t>(i)] = SnappedOutward(ang, 16, 0.0);
        }
    }
    Vec2 Steep(Vec2 out) const { return steep_[Bin(out)]; }
    Vec2 Gentle(Vec2 out) const { return gentle_[Bin(out)]; }

  private:
    static constexpr int kSteps = 512;
    static size_t Bin(Vec2 out) {
        const int i = static_cast<int>((std::atan2(out.y, out.x) + kPi) / kPi * kSteps);
        return static_cast<size_t>(std::clamp(i, 0, 2 * kSteps - 1));
    }
    std::array<Vec2, 2 * kSteps> steep_{}, gentle_{};
};

const FacetDirections& Directions() {
    static const FacetDirections dirs;
    return dirs;
}

Vec3 GemNormal(double depth, Vec2 out, Vec2 unitPos, const Facets& facets) {
    if (depth < facets.steep) return SlopeNormal(Directions().Steep(out), Radians(50));
    if (depth < facets.gentle) return SlopeNormal(Directions().Gentle(out), Radians(24));
    return Normalized(Vec3{unitPos.x * 0.1, unitPos.y * 0.1, 1.0});
}

double GemLuminance(double depth, Vec3 n, Vec2 unitPos, const Facets& facets) {
    const double tableDiffuse = LightDir().z;
    double lum = 0.9 + 0.6 * (Dot(n, LightDir()) - tableDiffuse);
    if (depth >= facets.gentle) {
        // Light enters at the upper left and glows again inside the lower right edge.
        const double along = -0.55 * unitPos.x + 0.83 * unitPos.y;
        lum += 0.07 * along;
        const double rim = Smoothstep(facets.gentle + 6.0, facets.gentle, depth);
        lum += 0.10 * rim * Clamp01(-along * 1.5);
    }
    if (depth < 1.6) lum *= Lerp(0.55, 1.0, depth / 1.6);  // a dark line keeps the outline crisp
    return std::clamp(lum, 0.18, 1.0);
}

// Where the reflections of the light sit: the centre of the table and its point nearest the light.
struct Highlights {
    Vec2 centroid, extreme;
};

Highlights FindHighlights(const DistanceField& f, const Facets& facets) {
    Vec2 sum{0, 0}, extreme{0, 0};
    double n = 0, best = -1e9;
    for (int sy = 0; sy < f.SubHeight(); sy += 2)
        for (int sx = 0; sx < f.SubWidth(); sx += 2) {
            if (f.Depth(sx, sy) < facets.gentle + 2.0) continue;
            const Vec2 u = f.SubToUnit(sx, sy);
            sum = sum + u;
            n += 1;
            const double score = -0.55 * u.x + 0.83 * u.y;
            if (score > best) {
                best = score;
                extreme = u;
            }
        }
    if (n == 0) return {{0, 0}, {-0.3, 0.3}};
    return {sum * (1.0 / n), extreme};
}

double SparkleAt(Vec2 d, double armPx, double widthPx) {
    const double ax = std::abs(d.x), ay = std::abs(d.y);
    const double h = Clamp01(1.0 - ax / armPx) * std::exp(-ay / widthPx);
    const double v = Clamp01(1.0 - ay / armPx) * std::exp(-ax / widthPx);
    const double core = std::exp(-(ax * ax + ay * ay) / (2.0 * widthPx * widthPx * 2.5));
    return std::min(1.0, h + v + core);
}

double GlareAt(Vec2 u, Vec2 centre) {
    const Vec2 q = Rotated(u - centre, Radians(-35));
    const double e = (q.x * q.x) / (0.36 * 0.36) + (q.y * q.y) / (0.15 * 0.15);
    return 1.0 - Smoothstep(0.35, 1.0, e);
}

// The light on one gem's facets and the flare over them, sub-sample by sub-sample.
class GemShader {
  public:
    struct Sample {
        double luminance, flare;
    };

    explicit GemShader(const DistanceField& f) : f_(f), facets_(FacetsFor(f)) {
        const Highlights hl = FindHighlights(f, facets_);
        glareCentre_ = hl.centroid + (hl.extreme - hl.centroid) * 0.5;
        sparkle_ = hl.extreme + (hl.centroid - hl.extreme) * 0.12;
    }

    Sample At(int sx, int sy) const {
        const double depth = f_.Depth(sx, sy);
        const Vec2 u = f_.SubToUnit(sx, sy);
        const Vec3 normal = GemNormal(depth, f_.Normal(sx, sy), u, facets_);
        const double facing = Dot(normal, HalfVector());
        const double specular = facing > 0.88 ? std::pow(facing, 60.0) : 0.0;
        const double onTable = Smoothstep(facets_.gentle - 1.0, facets_.gentle + 2.0, depth);
        const double glare = 0.5 * GlareAt(u, glareCentre_) * onTable;
        const Vec2 toSparkle = (u - sparkle_) * kGemUnitPx;
        const double star = Length(toSparkle) < 12.0 ? SparkleAt(toSparkle, 10.0, 1.1) : 0.0;
        // The flare fades out a little inside the outline, so it never leaves the silhouette.
        const double flare = Clamp01(Smoothstep(1.5, 3.5, depth) * (0.85 * specular + glare + star));
        return {GemLuminance(depth, normal, u, facets_), flare};
    }

  private:
    const DistanceField& f_;
    Facets facets_;
    Vec2 glareCentre_, sparkle_;
};

}  // namespace

Shape GemShape(int index) {
    return kShapes.at(static_cast<size_t>(index));
}

GemPictures DrawGem(int index) {
    const DistanceField f(kGemSize, kGemSize, kGemSs, GemFrame(), GemShape(index));
    const GemShader shader(f);
    constexpr float kSubsamples = kGemSs * kGemSs;
    Canvas base(kGemSize, kGemSize), decor(kGemSize, kGemSize);
    for (int y = 0; y < kGemSize; ++y)
        for (int x = 0; x < kGemSize; ++x) {
            double lum = 0, flare = 0;
            int n = 0;
            for (int j = 0; j < kGemSs; ++j)
                for (int i = 0; i < kGemSs; ++i) {
                    const int sx = x * kGemSs + i, sy = y * kGemSs + j;
                    if (!f.Inside(sx, sy)) continue;
                    const GemShader::Sample s = shader.At(sx, sy);
                    lum += s.luminance;
                    flare += s.flare;
                    ++n;
                }
            if (n == 0) continue;
            base.Set(x, y, Grey(static_cast<float>(lum / n), n / kSubsamples));
            if (flare > 0) decor.Set(x, y, Grey(1.0f, static_cast<float>(flare / kSubsamples)));
        }
    return {base.ToImage(), decor.ToImage()};
}

const GemPictures& Gem(int index) {
    static std::array<std::once_flag, kGemCount> once;
    static std::array<GemPictures, kGemCount> gems;
    const size_t i = static_cast<size_t>(index);
    std::call_once(once.at(i), [i] { gems[i] = DrawGem(static_cast<int>(i)); });
    return gems[i];
}

namespace {

// A place is lit by the pack's one light from the upper left: the wall on that side throws a
// soft shadow onto the floor of the recess, the wall opposite catches a little light. Offsets
// and blurs are in gem pixels.
constexpr int kHoleShadowShift = 4, kHoleShadowBlur = 6;
constexpr int kHoleGlintShift = 2, kHoleGlintBlur = 2;
// Luminance of the floor, how much the shadow takes off it and the glint adds to it. The floor
// stays near white, since the game tints places with a light palette colour.
constexpr double kHoleFloor = 0.9, kHoleShadow = 0.55, kHoleGlint = 0.2;
// Room around the picture, so that shifted and blurred masks see the clear ground go on.
constexpr int kHolePad = 16;

// Where the gem is not, on a padded grid: 1 in the clear ground and the padding.
Mask PaddedOutside(const Image& gem) {
    Mask m(gem.width + 2 * kHolePad, gem.height + 2 * kHolePad);
    m.v.assign(m.v.size(), 1.0f);
    for (int y = 0; y < gem.height; ++y)
        for (int x = 0; x < gem.width; ++x)
            m.At(x + kHolePad, y + kHolePad) = 1.0f - gem.Alpha(x, y) / 255.0f;
    return m;
}

}  // namespace

Image DrawGemHole(int index) {
    const Image& gem = Gem(index).base;
    const Mask outside = PaddedOutside(gem);
    // Picture y runs down, so the shadow moves right and down, away from the light.
    const Mask shadow = Blurred(Shifted(outside, kHoleShadowShift, kHoleShadowShift), kHoleShadowBlur);
    const Mask glint = Blurred(Shifted(outside, -kHoleGlintShift, -kHoleGlintShift), kHoleGlintBlur);
    Canvas c(gem.width, gem.height);
    for (int y = 0; y < gem.height; ++y)
        for (int x = 0; x < gem.width; ++x) {
            const std::uint8_t alpha = gem.Alpha(x, y);
            if (alpha == 0) continue;
            const int px = x + kHolePad, py = y + kHolePad;
            const double lum = kHoleFloor - kHoleShadow * shadow.At(px, py) + kHoleGlint * glint.At(px, py);
            c.Set(x, y, Grey(static_cast<float>(Clamp01(lum)), alpha / 255.0f));
        }
    return c.ToImage();
}

}  // namespace artgen
