/*
 * Composites colours, coverage masks and pictures in floating point, then rounds the result to 8
 * bits. Colours enter and leave a canvas with straight alpha but are stored multiplied by it: Set
 * and Blend multiply on the way in, Get divides on the way out, and Draw adds stored values as
 * they are. Masks are shaped first, by Blurred and Shifted, and gain a colour in BlendMask.
 * ToImage belongs at the end, since it clamps and rounds; FromImage turns an 8-bit picture back
 * into a canvas.
 */
#include "artgen/image.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Rgba Rgb8(int r, int g, int b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

Rgba Grey(float v, float a) {
    return {v, v, v, a};
}

Rgba Mix(Rgba from, Rgba to, double t) {
    const float k = static_cast<float>(t);
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
            from.a + (to.a - from.a) * k};
}

// A factor above 1 may push channels past 1; they stay that way on a canvas until To8 clamps them.
Rgba Scaled(Rgba c, double factor) {
    const float k = static_cast<float>(factor);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Rgba WithAlpha(Rgba c, double a) {
    return {c.r, c.g, c.b, static_cast<float>(a)};
}

float Mask::Clamped(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return At(x, y);
}

namespace {

// One pass of a running-sum box blur along rows (horizontal) or columns.
void BoxPass(const std::vector<float>& in, std::vector<float>& out, int w, int h, int r, bool horizontal) {
    // The input and output must be different vectors: the running sum still subtracts in[i - r]
    // after out at that position has been written.
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto idx = [&](int i) {
            return horizontal ? static_cast<size_t>(line) * w + i : static_cast<size_t>(i) * w + line;
        };
        // Positions past either end count as zero, so coverage fades towards the borders instead
        // of repeating the edge value.
        auto sample = [&](int i) { return (i < 0 || i >= len) ? 0.0f : in[idx(i)]; };
        double sum = 0;
        for (int i = -r; i <= r; ++i) sum += sample(i);
        for (int i = 0; i < len; ++i) {
            out[idx(i)] = static_cast<float>(sum) * inv;
            // Slides the window one step: the entry at i + r + 1 comes in and the one at i - r
            // drops out, so the cost per pixel does not grow with r.
            sum += sample(i + r + 1) - sample(i - r);
        }
    }
}

}  // namespace

Mask Blurred(const Mask& m, int radius) {
    if (radius <= 0) return m;
    Mask out = m;
    std::vector<float> tmp(out.v.size());
    // Each box reaches r pixels and three are stacked: a radius of 6 gives r = 3, windows of 7
    // pixels and a total reach of 9. The mask keeps its size, so callers need that much margin or
    // the spread is cut off.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(out.v, tmp, m.width, m.height, r, true);
        BoxPass(tmp, out.v, m.width, m.height, r, false);
    }
    return out;
}

// Positive offsets move the content right and down. What leaves the map is lost, and the uncovered
// strip is zero.
Mask Shifted(const Mask& m, int dx, int dy) {
    Mask out(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) out.At(x, y) = m.Clamped(x - dx, y - dy);
    return out;
}

Canvas::Canvas(int w, int h) : width_(w), height_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::BlendMask(const Mask& m, Rgba c, int ox, int oy) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const float cov = m.At(x, y);
            if (cov > 0.0f) Blend(x + ox, y + oy, c, cov);
        }
}

void Canvas::Draw(const Canvas& src, int ox, int oy) {
    for (int y = 0; y < src.height_; ++y) {
        const int ty = y + oy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < src.width_; ++x) {
            const int tx = x + ox;
            if (tx < 0 || tx >= width_) continue;
            const float* s = &src.px_[(static_cast<size_t>(y) * src.width_ + x) * 4];
            if (s[3] <= 0.0f) continue;
            float* d = &px_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            const float keep = 1.0f - s[3];
            // The source colour already carries its alpha; multiplying by s[3] here would darken
            // soft edges.
            for (int k = 0; k < 4; ++k) d[k] = s[k] + d[k] * keep;
        }
    }
}

void Canvas::DrawScaled(const Image& src, double x0, double y0, double w, double h) {
    if (src.width == 0 || src.height == 0 || w <= 0 || h <= 0) return;
    const double sx = src.width / w;
    const double sy = src.height / h;
    // Samples per axis grow with the shrink factor: 400 pixels drawn 100 wide give a factor of 4,
    // hence 5 x 5 samples per target pixel. The range is 2 to 9, which bounds the cost of extreme
    // reductions.
    const int taps = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 8) + 1;
    const int xa = std::max(0, static_cast<int>(std::floor(x0)));
    const int ya = std::max(0, static_cast<int>(std::floor(y0)));
    const int xb = std::min(width_, static_cast<int>(std::ceil(x0 + w)));
    const int yb = std::min(height_, static_cast<int>(std::ceil(y0 + h)));
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) {
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    const double u = (x + (i + 0.5) / taps - x0) * sx;
                    const double v = (y + (j + 0.5) / taps - y0) * sy;
                    // Counted before the bounds test, so samples that miss the source weigh in as
                    // transparent and a fractional rectangle gets soft edges.
                    ++n;
                    if (u < 0 || v < 0 || u >= src.width || v >= src.height) continue;
                    const std::uint8_t* p = src.Pixel(static_cast<int>(u), static_cast<int>(v));
                    const float a = p[3] / 255.0f;
                    // Weighting by alpha keeps the colour hidden under transparent source pixels
                    // out of the average.
                    acc[0] += p[0] / 255.0f * a;
                    acc[1] += p[1] / 255.0f * a;
                    acc[2] += p[2] / 255.0f * a;
                    acc[3] += a;
                }
            if (acc[3] <= 0.0f) continue;
            float* d = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
            const float inv = 1.0f / static_cast<float>(n);
            const float a = acc[3] * inv;
            const float keep = 1.0f - a;
            for (int k = 0; k < 3; ++k) d[k] = acc[k] * inv + d[k] * keep;
            d[3] = a + d[3] * keep;
        }
}

void Canvas::Fill(Rgba c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Set(x, y, c);
}

// No bounds check, here or in Set. The early return avoids dividing by zero where nothing was
// drawn.
Rgba Canvas::Get(int x, int y) const {
    const float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (p[3] <= 0.0f) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Replaces the pixel instead of blending. With zero alpha the colour is lost, because it is stored
// as zero.
void Canvas::Set(int x, int y, Rgba c) {
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

namespace {

std::uint8_t To8(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Image Canvas::ToImage() const {
    Image img(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Rgba c = Get(x, y);
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = To8(c.r);
            p[1] = To8(c.g);
            p[2] = To8(c.b);
            p[3] = To8(c.a);
        }
    // Bleed colour one pixel into the transparent surroundings.
    Image out = img;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Tests the rounded alpha, so a pixel too faint to reach 1 of 255 is treated as
            // transparent too.
            if (img.Alpha(x, y) != 0) continue;
            int sum[3] = {0, 0, 0};
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    // Neighbours are read from img while results go to out; reading out would let
                    // the colour spread further as the scan advances.
                    const std::uint8_t* q = img.Pixel(nx, ny);
                    if (q[3] == 0) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += q[k];
                    ++n;
                }
            if (n == 0) continue;
            std::uint8_t* p = out.Pixel(x, y);
            // Alpha stays 0, so the pixel remains invisible.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(sum[k] / n);
        }
    return out;
}

Canvas FromImage(const Image& img) {
    Canvas c(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.Pixel(x, y);
            c.Set(x, y, Rgb8(p[0], p[1], p[2], p[3] / 255.0f));
        }
    return c;
}

}  // namespace artgen
