// Small numeric helpers shared by the drawings.
#pragma once

#include <algorithm>
#include <cmath>

#include "artgen/geometry.h"

namespace artgen {

inline double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
inline double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
inline double Smoothstep(double e0, double e1, double x) {
    const double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}
inline double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Normalized(Vec3 a) {
    const double len = std::sqrt(Dot(a, a));
    return {a.x / len, a.y / len, a.z / len};
}

// The one light of the whole pack: from the upper left, in front of the screen.
inline Vec3 LightDir() {
    return Normalized({-0.45, 0.65, 0.62});
}
inline Vec3 HalfVector() {
    const Vec3 l = LightDir();
    return Normalized({l.x, l.y, l.z + 1.0});
}

// Surface normal of a slope that falls away along the outward direction `out` at `tilt` radians.
inline Vec3 SlopeNormal(Vec2 out, double tilt) {
    return {out.x * std::sin(tilt), out.y * std::sin(tilt), std::cos(tilt)};
}

// A deterministic hash of integers to 0..1 (no global state).
inline double Hash01(int a, int b = 0, int c = 0) {
    unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u +
                 static_cast<unsigned>(c) * 2147483647u + 0x9e3779b9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / static_cast<double>(0x1000000);
}

}  // namespace artgen
