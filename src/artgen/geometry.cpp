/*
 * Supplies the vector helpers, signed distances and vertex lists from which shapes are built. The
 * sd functions return negative values inside and positive ones outside, so results can be combined
 * or offset by plain arithmetic. The vertex builders produce lists that Polygon accepts directly.
 * Angles are in radians.
 */
#include "artgen/geometry.h"

#include <algorithm>

namespace artgen {

Vec2 Normalized(Vec2 a) {
    const double len = Length(a);
    // Very short vectors give {0, 0} instead of a division by almost zero, so callers can't rely
    // on unit length.
    return len > 1e-12 ? a * (1.0 / len) : Vec2{0, 0};
}

Vec2 Rotated(Vec2 a, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

Vec2 Polar(double radius, double radians) {
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

namespace sd {

double Circle(Vec2 p, Vec2 centre, double radius) {
    return Length(p - centre) - radius;
}

double Box(Vec2 p, Vec2 centre, Vec2 half, double cornerRadius) {
    const Vec2 q = p - centre;
    // Measures to a core shrunk by cornerRadius, which is subtracted again at the end, so half
    // includes the rounding. With half 0.88 and radius 0.15, the point (1, 0) gives 0.27 - 0.15 =
    // 0.12.
    const double dx = std::abs(q.x) - (half.x - cornerRadius);
    const double dy = std::abs(q.y) - (half.y - cornerRadius);
    const double outside = Length({std::max(dx, 0.0), std::max(dy, 0.0)});
    return outside + std::min(std::max(dx, dy), 0.0) - cornerRadius;
}

double Segment(Vec2 p, Vec2 a, Vec2 b, double radius) {
    const Vec2 pa = p - a, ba = b - a;
    // The end points must differ, or this divides zero by zero.
    const double h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0, 1.0);
    return Length(pa - ba * h) - radius;
}

// Keeps the smallest squared edge distance and flips the sign at each edge crossing, so either
// winding works. At least one vertex is required.
double Polygon(Vec2 p, std::span<const Vec2> v) {
    const size_t n = v.size();
    double d = Dot(p - v[0], p - v[0]);
    double s = 1.0;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0, 1.0);
        d = std::min(d, Dot(b, b));
        // An edge includes its lower end but not its upper one, so a ray through a shared vertex
        // is not counted twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

double Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    const Vec2 q = p - centre;
    const Vec2 n = {q.x / radii.x, q.y / radii.y};
    const double k = Length(n);
    // The gradient is undefined at the centre, where the distance is the shorter radius.
    if (k < 1e-9) return -std::min(radii.x, radii.y);
    // First-order correction: divide the implicit value by its gradient length.
    const Vec2 grad = {n.x / (radii.x * k), n.y / (radii.y * k)};
    return (k - 1.0) / std::max(Length(grad), 1e-9);
}

double Arc(Vec2 p, Vec2 centre, double radius, double a0, double a1, double w) {
    const Vec2 q = p - centre;
    double ang = std::atan2(q.y, q.x);
    const double span = a1 - a0;
    // The angle is measured from a0 and wrapped into one turn, so arcs may pass through the atan2
    // seam. Beyond the span, the nearer end point gives a round cap.
    double rel = std::fmod(ang - a0, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    if (rel <= span) return std::abs(Length(q) - radius) - w;
    const Vec2 e0 = centre + Polar(radius, a0), e1 = centre + Polar(radius, a1);
    return std::min(Length(p - e0), Length(p - e1)) - w;
}

}  // namespace sd

std::vector<Vec2> RegularPolygon(int sides, double radius, double rotation, Vec2 centre) {
    std::vector<Vec2> v;
    for (int i = 0; i < sides; ++i) v.push_back(centre + Polar(radius, rotation + 2 * kPi * i / sides));
    return v;
}

std::vector<Vec2> StarPolygon(int points, double outer, double inner, double rotation, Vec2 centre) {
    std::vector<Vec2> v;
    // Tips and notches alternate, starting with a tip at rotation; five points give ten vertices
    // 36 degrees apart.
    for (int i = 0; i < 2 * points; ++i)
        v.push_back(centre + Polar(i % 2 == 0 ? outer : inner, rotation + kPi * i / points));
    return v;
}

}  // namespace artgen
