// Keeps a line of text inside the camera's view: a text that would reach
// closer than `margin` to the view's left or right edge is drawn at the
// largest scale that keeps it clear. It is never wrapped.
#pragma once

namespace inlay {

enum class TextAlign : int;

struct TextFit {
    static constexpr float margin = 0.1f;  // world units

    // The scale to draw a text at: `scale`, or less when the text, `widthAtOne`
    // wide at scale 1 and anchored at `anchorX` with `align`, would not fit a
    // view reaching `halfWidth` either side of the centre.
    static float Scale(float widthAtOne, float anchorX, TextAlign align, float scale, float halfWidth);
    // The same for the main camera's view.
    static float ScaleInView(float widthAtOne, float anchorX, TextAlign align, float scale);
};

}  // namespace inlay
