// A TrueType font read through stb_truetype from bytes the caller keeps alive.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "artgen/image.h"

namespace artgen {

class Font {
  public:
    explicit Font(std::span<const std::uint8_t> ttf);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Ok() const { return ok_; }  // when false, metrics are 0 and nothing is drawn
    bool HasGlyph(int code) const;

    // All metrics in pixels for a font whose em square is emPx pixels.
    double Ascent(double emPx) const;
    double Descent(double emPx) const;  // positive, below the baseline
    double CapHeight(double emPx) const;
    double Advance(int code, double emPx) const;
    double Kern(int left, int right, double emPx) const;
    // Horizontal ink extent of a glyph relative to its pen position (x0 <= x1; empty glyphs give 0, 0).
    void InkSpan(int code, double emPx, double& x0, double& x1) const;
    double TextWidth(std::u32string_view text, double emPx) const;

    // Adds the coverage of one glyph to the mask (by maximum), its origin at (penX, baselineY).
    void DrawGlyph(Mask& m, int code, double emPx, double penX, double baselineY) const;
    // Draws a line of text starting at penX; returns the pen position after it.
    double DrawText(Mask& m, std::u32string_view text, double emPx, double penX, double baselineY) const;
    // Same, centred horizontally on cx.
    void DrawTextCentred(Mask& m, std::u32string_view text, double emPx, double cx, double baselineY) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool ok_ = false;
};

}  // namespace artgen
