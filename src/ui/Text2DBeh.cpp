#include "ui/Text2DBeh.h"

// Filled in with the sprite font.

namespace inlay {

void Text2DBeh::CreateText(Vec3, const std::string&, TextAlign, float, Color) {}
float Text2DBeh::GetTextWidth(const std::string&, float) const { return 0.0f; }
void Text2DBeh::SetLayer(const std::string&, int) {}
void Text2DBeh::AddTextWaves(float, float, float) {}

}  // namespace inlay
