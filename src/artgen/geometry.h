// 2D vectors and signed-distance primitives (negative inside). Unless a drawing says otherwise,
// shapes live in a "unit" space with y pointing up.
#pragma once

#include <cmath>
#include <functional>
#include <span>
#include <vector>

namespace artgen {

constexpr double kPi = 3.14159265358979323846;

struct Vec2 {
    double x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double k) {
    return {a.x * k, a.y * k};
}
inline Vec2 operator*(double k, Vec2 a) {
    return {a.x * k, a.y * k};
}
inline double Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline double Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline double Length(Vec2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
Vec2 Normalized(Vec2 a);
Vec2 Rotated(Vec2 a, double radians);
Vec2 Polar(double radius, double radians);

using Shape = std::function<double(Vec2)>;

namespace sd {

double Circle(Vec2 p, Vec2 centre, double radius);
double Box(Vec2 p, Vec2 centre, Vec2 half, double cornerRadius = 0);
double Segment(Vec2 p, Vec2 a, Vec2 b, double radius);  // a capsule
double Polygon(Vec2 p, std::span<const Vec2> verts);    // exact, any simple polygon
// Approximate distance to an axis-aligned ellipse (exact sign).
double Ellipse(Vec2 p, Vec2 centre, Vec2 radii);
// Ring around a circle arc from angle a0 to a1 (radians, counter-clockwise), stroke half-width w.
double Arc(Vec2 p, Vec2 centre, double radius, double a0, double a1, double w);

inline double Union(double a, double b) {
    return std::min(a, b);
}
inline double Intersect(double a, double b) {
    return std::max(a, b);
}
inline double Subtract(double a, double b) {
    return std::max(a, -b);
}

}  // namespace sd

std::vector<Vec2> RegularPolygon(int sides, double radius, double rotation, Vec2 centre = {});
std::vector<Vec2> StarPolygon(int points, double outer, double inner, double rotation, Vec2 centre = {});

}  // namespace artgen
