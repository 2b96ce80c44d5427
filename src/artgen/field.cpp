/*
 * Turns a shape function into grids that other code can query. The constructor of DistanceField
 * samples only the sign of the shape, then runs one distance transform towards the outside cells
 * and one towards the inside cells, and joins them into a signed depth. Depth and MaxDepth read
 * that depth as it is, while Normal reads a blurred copy. Rasterize and RasterizeSmooth skip the
 * grid and turn the shape's own values into pixel coverage.
 */
#include "field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace artgen {

namespace {

// Marks "no seed here". It is finite because intersect subtracts such values, and infinity minus
// infinity would give NaN.
constexpr float kFar = 1e20f;

// Felzenszwalb-Huttenlocher 1D squared distance transform of f into d.
void Transform1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                 std::vector<double>& z) {
    // The length comes from f, which needs at least one element; v must hold n entries and z n +
    // 1. For f = {4, 0} the parabolas cross at -1.5, so cell 0 already takes the one rooted at
    // cell 1 and gets 1 + 0 = 1, not 4.
    const int n = static_cast<int>(f.size());
    auto intersect = [&](int q, int r) {
        return ((f[q] + double(q) * q) - (f[r] + double(r) * r)) / (2.0 * (q - r));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s = intersect(q, v[k]);
        // Drops parabolas hidden by the new one. z[0] is minus infinity and s is finite, so k
        // cannot fall below 0.
        while (s <= z[k]) {
            --k;
            s = intersect(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const double dq = q - v[k];
        d[q] = static_cast<float>(dq * dq + f[v[k]]);
    }
}

// Squared distance from every cell to the nearest cell where `seed` is set.
std::vector<float> SquaredDistance(const std::vector<unsigned char>& seed, int w, int h) {
    std::vector<float> grid(seed.size());
    for (size_t i = 0; i < seed.size(); ++i) grid[i] = seed[i] ? 0.0f : kFar;
    const int n = std::max(w, h);
    std::vector<float> f(n), d(n);
    std::vector<double> z(n + 1);
    std::vector<int> v(n);
    // Squared distances separate by axis, so a column pass followed by a row pass gives the 2D
    // result. f and d are resized to the exact line length before each pass, while v and z only
    // need room for the longer side.
    f.resize(h);
    d.resize(h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
        Transform1D(f, d, v, z);
        for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
    }
    f.resize(w);
    d.resize(w);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = grid[static_cast<size_t>(y) * w + x];
        Transform1D(f, d, v, z);
        for (int x = 0; x < w; ++x) grid[static_cast<size_t>(y) * w + x] = d[x];
    }
    return grid;
}

}  // namespace

// The size of inside_ is computed from sw_ and sh_, so those must stay declared before it in the
// class.
DistanceField::DistanceField(int w, int h, int ss, const Frame& frame, const Shape& shape)
    : ss_(ss), sw_(w * ss), sh_(h * ss), frame_(frame), inside_(static_cast<size_t>(sw_) * sh_) {
    for (int sy = 0; sy < sh_; ++sy)
        for (int sx = 0; sx < sw_; ++sx) inside_[Index(sx, sy)] = shape(SubToUnit(sx, sy)) < 0.0 ? 1 : 0;
    std::vector<unsigned char> outside(inside_.size());
    for (size_t i = 0; i < inside_.size(); ++i) outside[i] = inside_[i] ? 0 : 1;
    const std::vector<float> toOutside = SquaredDistance(outside, sw_, sh_);
    const std::vector<float> toInside = SquaredDistance(inside_, sw_, sh_);
    depth_.resize(inside_.size());
    // The outline is taken to run halfway between neighbouring cells, hence the 0.5: cells on
    // either side of it get 0.5 and -0.5. A grid wholly inside or outside has no seed and gets a
    // fixed 1e6 or -1e6.
    for (size_t i = 0; i < inside_.size(); ++i) {
        if (inside_[i])
            depth_[i] = toOutside[i] >= kFar ? 1e6f : std::sqrt(toOutside[i]) - 0.5f;
        else
            depth_[i] = toInside[i] >= kFar ? -1e6f : -(std::sqrt(toInside[i]) - 0.5f);
    }
    // The transform's distances step between grid points; a light blur makes normals smooth.
    Mask m(sw_, sh_);
    for (size_t i = 0; i < depth_.size(); ++i) m.v[i] = std::clamp(depth_[i], -64.0f * ss, 64.0f * ss);
    smooth_ = Blurred(m, 2 * ss).v;
}

// Coordinates off the grid read the nearest edge cell, whereas Inside does not clamp. With ss = 3
// a stored 4.5 becomes 1.5 pixels.
double DistanceField::Depth(int sx, int sy) const {
    sx = std::clamp(sx, 0, sw_ - 1);
    sy = std::clamp(sy, 0, sh_ - 1);
    return depth_[Index(sx, sy)] / ss_;
}

// Takes differences across about half a pixel each way, at least one sub-sample. Where they
// cancel, as on a symmetric ridge, the result is {0, 0} and not a unit vector.
Vec2 DistanceField::Normal(int sx, int sy) const {
    const int h = std::max(1, ss_ / 2);
    auto at = [&](int x, int y) {
        return smooth_[Index(std::clamp(x, 0, sw_ - 1), std::clamp(y, 0, sh_ - 1))];
    };
    const double ddx = at(sx + h, sy) - at(sx - h, sy);
    const double ddy = at(sx, sy + h) - at(sx, sy - h);
    // Outward is where depth falls; image y runs down, unit y up.
    return Normalized({-ddx, ddy});
}

Vec2 DistanceField::SubToUnit(int sx, int sy) const {
    return frame_.ToUnit((sx + 0.5) / ss_, (sy + 0.5) / ss_);
}

// Gives 0 when no cell is inside.
double DistanceField::MaxDepth() const {
    float best = 0;
    for (size_t i = 0; i < depth_.size(); ++i)
        if (inside_[i]) best = std::max(best, depth_[i]);
    return best / ss_;
}

Mask Rasterize(int w, int h, const Frame& frame, const Shape& shape, int ss) {
    Mask m(w, h);
    const float inv = 1.0f / static_cast<float>(ss * ss);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels well inside or outside need no sub-samples.
            const double centre = shape(frame.ToUnit(x + 0.5, y + 0.5)) * frame.scale;
            // A sub-sample lies at most about 0.71 pixels from the centre, so 1.5 leaves slack. A
            // shape that underestimates its distance merely sends more pixels to the sampling
            // below.
            if (centre > 1.5) continue;
            if (centre < -1.5) {
                m.At(x, y) = 1.0f;
                continue;
            }
            int n = 0;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i)
                    n += shape(frame.ToUnit(x + (i + 0.5) / ss, y + (j + 0.5) / ss)) < 0.0 ? 1 : 0;
            m.At(x, y) = static_cast<float>(n) * inv;
        }
    return m;
}

Mask RasterizeSmooth(int w, int h, const Frame& frame, const Shape& shape) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Coverage falls linearly across one pixel: 0.5 with the centre on the outline, 0.75 a
            // quarter pixel inside, 0 from half a pixel outside.
            const double dpx = shape(frame.ToUnit(x + 0.5, y + 0.5)) * frame.scale;
            m.At(x, y) = static_cast<float>(std::clamp(0.5 - dpx, 0.0, 1.0));
        }
    return m;
}

}  // namespace artgen
