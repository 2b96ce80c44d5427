// The calm plate that the pause and result screens set their words and
// buttons on: a dark face with a thin gold line inside its rim, of a fixed
// width and any height. It is drawn from three pictures, its two rounded ends
// and a strip of its straight middle, stretched between them.
#pragma once

#include <string>

#include "platform/Scene.h"

namespace inlay {

class PlateBeh : public Behaviour {
  public:
    // The plate's own width, and how far its end pictures reach beyond its top
    // and bottom edges (for the soft shadow under it), as the art pack draws them.
    static constexpr float width = 5.6f;
    static constexpr float topMargin = 0.1f;
    static constexpr float bottomMargin = 0.24f;
    // The room for a line of words on the plate, clear of its gold line.
    static constexpr float textWidth = 4.8f;

    // Set in the scene.
    SpritePtr top, middle, bottom;

    // Shows the plate centred on x = 0 with its edges at `topY` and `bottomY`
    // (at least as far apart as its two ends), on `layer` at `order`.
    void Create(float topY, float bottomY, const std::string& layer, int order);
    float GetTop() const { return topY; }
    float GetBottom() const { return bottomY; }

  private:
    void AddSlice(const SpritePtr& sprite, float centreY, float scaleY, const std::string& layer, int order);

    float topY = 0.0f;
    float bottomY = 0.0f;
};

}  // namespace inlay
