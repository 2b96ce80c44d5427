// Drawing helpers shared by the interface pictures.
#pragma once

#include <string_view>

#include "artgen/font.h"
#include "artgen/image.h"
#include "field.h"

namespace artgen {

// A text line as a coverage mask of the given size, centred on (cx, baselineY).
Mask TextMask(const Font& font, int w, int h, std::u32string_view text, double emPx, double cx,
              double baselineY);

// Paints `mask` in a vertical gradient from `top` (row y0) to `bottom` (row y1).
void PaintGradient(Canvas& c, const Mask& mask, Rgba top, Rgba bottom, double y0, double y1);

// A soft drop shadow of `mask`: shifted, blurred and painted in `colour`.
void PaintShadow(Canvas& c, const Mask& mask, int dx, int dy, int blur, Rgba colour);

// Pixel-wise maximum.
Mask Joined(const Mask& a, const Mask& b);

// A bevelled body: the shape (an exact signed distance in unit space) painted with `colour`,
// its edges rounded over `bevelPx` pixels and lit from the light direction.
void PaintBevel(Canvas& c, const Frame& frame, const Shape& shape, Rgba colour, double bevelPx,
                double strength);

}  // namespace artgen
