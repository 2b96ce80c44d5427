// One palette colour: the colour itself, its hue/saturation/value and a darker
// companion of the same hue at 0.66 of the value.
#pragma once

#include "platform/Math.h"

namespace inlay {

class HSVColor {
  public:
    explicit HSVColor(const Color& _color);

    const Color& GetColor() const { return color; }
    const Color& GetDarkColor() const { return darkColor; }
    float GetH() const { return h; }
    float GetS() const { return s; }
    float GetV() const { return v; }

    // Single-precision conversions. RgbToHsv ignores alpha; HsvToRgb does not
    // clamp and gives alpha 1.
    static void RgbToHsv(float r, float g, float b, float& h, float& s, float& v);
    static Color HsvToRgb(float h, float s, float v);

    static constexpr float kDarkFactor = 0.66f;

  private:
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    Color color;
    Color darkColor;
};

}  // namespace inlay
