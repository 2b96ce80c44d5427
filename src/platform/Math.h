// Small value types shared by the whole game: vectors, colours and rectangles.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace inlay {

// Plain values for positions, colours and areas, with no shared state. The vectors do their
// arithmetic component by component; a Vec2 becomes a Vec3 by itself, while the way back is an
// explicit XY(). Color holds float channels and Color32 holds bytes, and ToColor and FromColor
// convert between them.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Lets a Vec2 be passed wherever a Vec3 is expected, with z at 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the engines we model

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Zero is not checked for here, so callers test the divisor first, as Normalized and
    // MoveTowards do.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }

    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float len = Length();
        // A vector too short to have a reliable direction gives zero instead of a division by
        // almost nothing.
        return len > 1e-5f ? *this / len : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

// Moves `current` toward `target` by at most `maxDelta`, never past it.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.Length();
    // Landing exactly on the target lets callers compare with == to see arrival. The zero test
    // matters when maxDelta is negative, where the first test would let a zero distance through to
    // the division.
    if (dist <= maxDelta || dist == 0.0f) return target;
    // From (0, 0, 0) toward (3, 4, 0) with maxDelta 1, the distance is 5 and the result is (0.6,
    // 0.8, 0).
    return current + d / dist * maxDelta;
}

// RGBA colour with float channels, normally in 0..1.
struct Color {
    // A default colour is opaque white, which leaves anything multiplied by it unchanged.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Channels are compared exactly, so a colour that went through bytes may differ: 0.5 becomes
    // 128 and comes back as about 0.502.
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// 8-bit RGBA colour, the pixel format of every texture.
struct Color32 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color32& o) const { return !(*this == o); }

    // Float colour from bytes: each channel divided by 255.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Bytes from a float colour: clamped to 0..1, times 255, rounded to nearest.
    static Color32 FromColor(Color c) {
        auto ch = [](float v) {
            // Clamping first keeps the rounded value within a byte: 1.5 gives 255 and -0.2 gives
            // 0, where the bare cast would wrap.
            v = std::clamp(v, 0.0f, 1.0f);
            return static_cast<uint8_t>(std::lround(v * 255.0f));
        };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
};

// A 2D affine transform with a depth offset: x' = a x + c y + tx,
// y' = b x + d y + ty, z' = z + tz.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

    // Scaled, then turned by `degrees`, then moved to `position`.
    static Affine Local(Vec3 position, float degrees, Vec3 scale) {
        constexpr float kDegToRad = 3.14159265358979f / 180.0f;
        // Most objects are not turned: their sine and cosine are exactly 0 and 1.
        const float cs = degrees == 0.0f ? 1.0f : std::cos(degrees * kDegToRad);
        const float sn = degrees == 0.0f ? 0.0f : std::sin(degrees * kDegToRad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y, position.z};
    }

    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
    }

    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    Affine Inverse() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, -tx, -ty, -tz};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
    }
};

// A position and a size, empty at the origin by default. Nothing here stops a width or height from
// being negative.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace inlay
