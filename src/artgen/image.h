// Pictures in memory: an 8-bit RGBA image (what gets encoded) and a float canvas (what gets
// drawn on). Rows run from top to bottom, as in PNG files; the game's loader flips them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

// A colour with straight (not premultiplied) alpha, channels in 0..1, sRGB-encoded.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Rgb8(int r, int g, int b, float a = 1.0f);
Rgba Grey(float v, float a = 1.0f);
Rgba Mix(Rgba from, Rgba to, double t);
Rgba Scaled(Rgba c, double factor);  // RGB times factor, alpha kept
Rgba WithAlpha(Rgba c, double a);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    std::uint8_t Alpha(int x, int y) const { return Pixel(x, y)[3]; }
};

// A single-channel coverage map, values 0..1.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> v;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), v(static_cast<std::size_t>(w) * h, 0.0f) {}
    float At(int x, int y) const { return v[static_cast<std::size_t>(y) * width + x]; }
    float& At(int x, int y) { return v[static_cast<std::size_t>(y) * width + x]; }
    float Clamped(int x, int y) const;  // zero outside the map
};

// Box blur repeated three times (close to a Gaussian of the given radius in pixels).
Mask Blurred(const Mask& m, int radius);
Mask Shifted(const Mask& m, int dx, int dy);

// Premultiplied float pixels for compositing.
class Canvas {
  public:
    Canvas() = default;
    Canvas(int w, int h);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Source-over of a straight-alpha colour with an extra coverage factor.
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);
    // Source-over of a whole mask in one colour, the mask's (0,0) at (ox, oy).
    void BlendMask(const Mask& m, Rgba c, int ox = 0, int oy = 0);
    // Source-over of another canvas, its (0,0) at (ox, oy).
    void Draw(const Canvas& src, int ox, int oy);
    // Source-over of an image resampled into the rectangle (x, y, w, h), area-averaged.
    void DrawScaled(const Image& src, double x, double y, double w, double h);
    void Fill(Rgba c);

    Rgba Get(int x, int y) const;  // straight alpha
    void Set(int x, int y, Rgba c);

    // Converts to 8-bit; fully transparent pixels take the colour of their visible neighbours
    // so that filtered edges do not darken.
    Image ToImage() const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<float> px_;  // premultiplied RGBA
};

Canvas FromImage(const Image& img);

}  // namespace artgen
