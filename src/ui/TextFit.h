// How a text fits its place: a text that would reach closer than `margin` to
// the view's left or right edge (or past its own narrower place) is drawn a
// little smaller, down to `minShrink` of its scale; a longer one is broken
// at spaces onto several lines, at its full scale, as many as its place
// allows. A word is never broken: only a single word wider than its place,
// or more words than the allowed lines hold, shrink a text further.
#pragma once

#include <cstddef>
#include <vector>

namespace inlay {

enum class TextAlign : int;

struct TextFit {
    static constexpr float margin = 0.1f;      // world units
    static constexpr float minShrink = 0.85f;  // the least share of its scale a fitted text keeps
    static constexpr float lineStep = 0.32f;   // baseline to baseline, world units at scale 1

    // A text's lines: the scale to draw them at and, for each line after the
    // first, the index of the word it starts with.
    struct Lines {
        float scale = 1.0f;
        std::vector<size_t> breaks;
        size_t Count() const { return breaks.size() + 1; }
    };

    // Fits words `wordWidths` wide at scale 1, separated by spaces `spaceWidth`
    // wide, into `room` at `scale`, on at most `maxLines` lines (each line as
    // narrow as the split allows); every line takes `linePad` more (an
    // outline's reach at both ends). A room of 0 or less fits anything. `leastShrink` of 1
    // breaks a text onto another line before it shrinks it at all.
    static Lines Fit(const std::vector<float>& wordWidths, float spaceWidth, float room, float scale,
                     int maxLines, float linePad = 0.0f, float leastShrink = minShrink);

    // The room a text anchored at `anchorX` with `align` has in a view reaching
    // `halfWidth` either side of the centre; 0 when its anchor is off the view.
    static float RoomInView(float anchorX, TextAlign align, float halfWidth);
    // The same for the main camera's view; 0 without an engine.
    static float RoomInView(float anchorX, TextAlign align);
};

}  // namespace inlay
