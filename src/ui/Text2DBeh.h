// A line of text drawn with the sprite font: one sprite object per glyph.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"

namespace inlay {

enum class TextAlign : int { Left = 0, Center = 1, Right = 2 };

class Text2DBeh : public Behaviour {
public:
    // Set in the scene.
    std::vector<SpritePtr> textSprites;
    std::vector<SpritePtr> textRuSprites;
    PrefabRef digitBase;

    void CreateText(Vec3 startPos, const std::string& str, TextAlign align, float scale, Color color);
    float GetTextWidth(const std::string& str, float scale) const;
    void SetLayer(const std::string& name, int order);
    void AddTextWaves(float height, float loopTime, float figShift);
};

}  // namespace inlay
