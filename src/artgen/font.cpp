/*
 * Measures and draws text by asking stb_truetype for values in font units and scaling them to
 * pixels. The text methods walk the code points from left to right, adding each advance and the
 * kerning to the next one. TextWidth and DrawText must take identical steps, since DrawTextCentred
 * finds its start from the first and draws with the second. Methods test ok_ before they reach the
 * library, directly or through the methods they call.
 */
#include "artgen/font.h"

#include <algorithm>
#include <cmath>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_headers.h"

namespace artgen {

struct Font::Impl {
    stbtt_fontinfo info{};
};

// The emptiness test comes first so that the library never reads from an empty span. Offset index
// 0 picks the first font of a collection. The font info keeps pointing into ttf, which is why the
// bytes must outlive this object.
Font::Font(std::span<const std::uint8_t> ttf) : impl_(std::make_unique<Impl>()) {
    ok_ = !ttf.empty() &&
          stbtt_InitFont(&impl_->info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) != 0;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

namespace {

// Pixels per font unit. With 2048 units per em and emPx = 32 this is 1/64, so an advance of 1024
// becomes 16 pixels. The font must have loaded.
float Scale(const stbtt_fontinfo& info, double emPx) {
    return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(emPx));
}

}  // namespace

bool Font::HasGlyph(int code) const {
    // Glyph index 0 means that the font has no mapping for the code.
    return ok_ && stbtt_FindGlyphIndex(&impl_->info, code) != 0;
}

double Font::Ascent(double emPx) const {
    if (!ok_) return 0;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    return ascent * Scale(impl_->info, emPx);
}

double Font::Descent(double emPx) const {
    if (!ok_) return 0;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    // The library reports descent as negative below the baseline, so the sign is flipped.
    return -descent * Scale(impl_->info, emPx);
}

double Font::CapHeight(double emPx) const {
    if (!ok_) return 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBox(&impl_->info, 'H', &x0, &y0, &x1, &y1);
    return y1 * Scale(impl_->info, emPx);
}

double Font::Advance(int code, double emPx) const {
    if (!ok_) return 0;
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, code, &advance, &lsb);
    return advance * Scale(impl_->info, emPx);
}

double Font::Kern(int left, int right, double emPx) const {
    if (!ok_) return 0;
    return stbtt_GetCodepointKernAdvance(&impl_->info, left, right) * Scale(impl_->info, emPx);
}

void Font::InkSpan(int code, double emPx, double& x0, double& x1) const {
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    // The box call also fails for glyphs without an outline, such as a space.
    if (!ok_ || !stbtt_GetCodepointBox(&impl_->info, code, &bx0, &by0, &bx1, &by1)) {
        x0 = x1 = 0;
        return;
    }
    const float s = Scale(impl_->info, emPx);
    x0 = bx0 * s;
    x1 = bx1 * s;
}

double Font::TextWidth(std::u32string_view text, double emPx) const {
    double w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        w += Advance(static_cast<int>(text[i]), emPx);
        if (i + 1 < text.size()) w += Kern(static_cast<int>(text[i]), static_cast<int>(text[i + 1]), emPx);
    }
    return w;
}

void Font::DrawGlyph(Mask& m, int code, double emPx, double penX, double baselineY) const {
    if (!ok_) return;
    const float s = Scale(impl_->info, emPx);
    // Floor keeps the fraction in 0 to 1 for negative positions too: -0.25 splits into -1 and
    // 0.75. The fraction goes to the rasteriser, so glyphs are not snapped to whole pixels.
    const int ix = static_cast<int>(std::floor(penX));
    const int iy = static_cast<int>(std::floor(baselineY));
    const float shiftX = static_cast<float>(penX - ix);
    const float shiftY = static_cast<float>(baselineY - iy);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the whole-pixel origin, with y down. Scale and shift must match those
    // passed to the bitmap call, or the glyph would not fit its buffer.
    stbtt_GetCodepointBitmapBoxSubpixel(&impl_->info, code, s, s, shiftX, shiftY, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    std::vector<unsigned char> bits(static_cast<size_t>(w) * h);
    stbtt_MakeCodepointBitmapSubpixel(&impl_->info, bits.data(), w, h, w, s, s, shiftX, shiftY, code);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int tx = ix + x0 + x, ty = iy + y0 + y;
            if (tx < 0 || ty < 0 || tx >= m.width || ty >= m.height) continue;
            float& dst = m.At(tx, ty);
            // Taking the maximum keeps overlapping glyphs from exceeding full coverage.
            dst = std::max(dst, bits[static_cast<size_t>(y) * w + x] / 255.0f);
        }
}

double Font::DrawText(Mask& m, std::u32string_view text, double emPx, double penX, double baselineY) const {
    for (size_t i = 0; i < text.size(); ++i) {
        const int code = static_cast<int>(text[i]);
        DrawGlyph(m, code, emPx, penX, baselineY);
        // The pen stays fractional, so rounding errors do not build up along the line.
        penX += Advance(code, emPx);
        if (i + 1 < text.size()) penX += Kern(code, static_cast<int>(text[i + 1]), emPx);
    }
    return penX;
}

void Font::DrawTextCentred(Mask& m, std::u32string_view text, double emPx, double cx,
                           double baselineY) const {
    // Centres the advance width, not the ink: a width of 40 around cx = 100 starts at 80.
    DrawText(m, text, emPx, cx - TextWidth(text, emPx) * 0.5, baselineY);
}

}  // namespace artgen
