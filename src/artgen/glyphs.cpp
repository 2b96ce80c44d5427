// Sprite-font glyphs. Every picture has the same height and baseline row, and is as wide as
// the glyph's advance, so that a line laid out picture by picture keeps the font's spacing.

#include <algorithm>
#include <cmath>
#include <vector>

#include "artgen/art.h"

namespace artgen {

namespace {

// With this em size the capitals are about 60 pixels tall, which kGlyphPpu makes 0.20 units:
// small enough for the game's longest lines to fit a phone held upright, and enough pixels
// for the letters to stay crisp when the score is drawn three times as large.
constexpr double kEmPx = 83.0;
constexpr int kMargin = 1;
// An outline's width: about a fifth of a capital's height, so that even the smallest text
// on a phone has a dark edge more than a pixel wide around its letters.
constexpr int kOutlinePx = 12;

// The glyph's coverage, in a picture as wide as its advance.
Mask GlyphMask(const Font& font, int code) {
    const double advance = font.Advance(code, kEmPx);
    double inkX0 = 0, inkX1 = 0;
    font.InkSpan(code, kEmPx, inkX0, inkX1);
    int width = std::max(1, static_cast<int>(std::lround(advance)));
    // Ink wider than the advance (a slash, Y) widens the picture rather than being cut.
    const double inkWidth = inkX1 - inkX0;
    if (inkWidth > width) width = static_cast<int>(std::ceil(inkWidth));
    double pen = (width - advance) * 0.5;
    // Keep overhanging ink (a j's hook, say) inside the picture.
    if (inkWidth > 0) pen = std::clamp(pen, -inkX0, width - inkX1);

    Mask m(width, GlyphHeight(font));
    font.DrawGlyph(m, code, kEmPx, pen, GlyphBaselineRow(font));
    return m;
}

Image WhiteWithAlpha(const Mask& m) {
    Image img(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(m.At(x, y), 0.0f, 1.0f) * 255.0f));
        }
    return img;
}

}  // namespace

double GlyphEmPx() {
    return kEmPx;
}

int GlyphBaselineRow(const Font& font) {
    return kMargin + static_cast<int>(std::ceil(font.Ascent(kEmPx)));
}

int GlyphHeight(const Font& font) {
    return GlyphBaselineRow(font) + static_cast<int>(std::ceil(font.Descent(kEmPx))) + kMargin;
}

Image DrawGlyph(const Font& font, int code) {
    return WhiteWithAlpha(GlyphMask(font, code));
}

int GlyphOutlinePx() {
    return kOutlinePx;
}

// The glyph's shape grown by the outline's width on every side (a disc swept along its edge), in a picture
// that much larger all round: centred on the glyph's picture, it lies exactly under it.
Image DrawGlyphOutline(const Font& font, int code) {
    const Mask glyph = GlyphMask(font, code);
    const int r = kOutlinePx;
    Mask out(glyph.width + 2 * r, glyph.height + 2 * r);
    // A pixel of coverage c lies about c - 0.5 inside the glyph's edge, so a pixel d away
    // from it lies r + c - d inside the grown edge.
    struct Offset {
        int dx, dy;
        float distance;
    };
    std::vector<Offset> disc;
    for (int dy = -r - 1; dy <= r + 1; ++dy)
        for (int dx = -r - 1; dx <= r + 1; ++dx) {
            const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            if (d < r + 1.0f) disc.push_back({dx, dy, d});
        }
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const float c = glyph.At(x, y);
            if (c <= 0.0f) continue;
            for (const Offset& o : disc) {
                float& dst = out.At(x + r + o.dx, y + r + o.dy);
                dst = std::max(dst, std::clamp(r + c - o.distance, 0.0f, 1.0f));
            }
        }
    return WhiteWithAlpha(out);
}

}  // namespace artgen
