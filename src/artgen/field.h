// Shapes sampled on a fine grid, with exact Euclidean depths from a distance transform, so
// that bevels and outlines look the same whichever primitives a shape is made of.
#pragma once

#include <vector>

#include "artgen/geometry.h"
#include "artgen/image.h"

namespace artgen {

// Maps picture pixel coordinates (x right, y down) to unit space (y up).
struct Frame {
    double cx = 0, cy = 0, scale = 1;
    Vec2 ToUnit(double px, double py) const { return {(px - cx) / scale, (cy - py) / scale}; }
};

class DistanceField {
  public:
    // Samples the sign of `shape` at ss x ss points per pixel of a w x h picture.
    DistanceField(int w, int h, int ss, const Frame& frame, const Shape& shape);

    int Ss() const { return ss_; }
    int SubWidth() const { return sw_; }
    int SubHeight() const { return sh_; }
    bool Inside(int sx, int sy) const { return inside_[Index(sx, sy)] != 0; }
    // Distance to the outline in picture pixels: positive inside, negative outside.
    double Depth(int sx, int sy) const;
    // Outward unit normal of the depth field at a sub-sample, in unit space (y up).
    Vec2 Normal(int sx, int sy) const;
    Vec2 SubToUnit(int sx, int sy) const;
    double MaxDepth() const;

  private:
    size_t Index(int sx, int sy) const { return static_cast<size_t>(sy) * sw_ + sx; }
    int ss_, sw_, sh_;
    Frame frame_;
    std::vector<unsigned char> inside_;
    std::vector<float> depth_;   // in sub-sample units
    std::vector<float> smooth_;  // blurred depth, for normals
};

// Coverage of a shape with ss x ss sub-samples per pixel near its outline; `shape` must return
// distances in unit space (or a lower bound of them).
Mask Rasterize(int w, int h, const Frame& frame, const Shape& shape, int ss = 4);

// Coverage of a shape with exact anti-aliasing from its signed distance (one sample per pixel);
// `shape` must return distances in unit space.
Mask RasterizeSmooth(int w, int h, const Frame& frame, const Shape& shape);

}  // namespace artgen
