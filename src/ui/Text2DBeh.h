// A line of text drawn with the sprite font: one sprite object per glyph.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "ui/TextID.h"

namespace inlay {

enum class TextAlign : int { Left = 0, Center = 1, Right = 2 };

class Text2DBeh : public Behaviour {
  public:
    static constexpr int textSpaceNextIndex = 33;
    static constexpr int textRuFirst = 1040;
    static constexpr int textRuCapitalYe = 1025;
    static constexpr int textRuCapitalYeSprite = 64;
    static constexpr float spaceWidth = 0.1f;
    static constexpr float intercharWidth = 0.02f;

    // Set in the scene.
    std::vector<SpritePtr> textSprites;    // code c at c - 33
    std::vector<SpritePtr> textRuSprites;  // code c at c - 1040, capital Yo at 64
    PrefabRef digitBase;                   // one clone per glyph

    // Lays out `str` (UTF-8) from the anchor: the left end for Left, the
    // middle for Center, the right end for Right; y is the baseline.
    void CreateText(Vec3 startPos, const std::string& str, TextAlign align, float scale, Color color);
    // The width CreateText gives `str`, including the gap after the last glyph.
    float GetTextWidth(const std::string& str, float scale) const;
    void SetLayer(const std::string& name, int order);
    // A clone of `base` at pos showing `str` laid out from pos, its glyphs on
    // `layer` at `order` (the template's own layer when empty). Null without
    // a template.
    static ObjectRef Spawn(const PrefabRef& base, Scene& scene, Vec3 pos, const std::string& str,
                           TextAlign align, float scale, Color color, const std::string& layer = "",
                           int order = 0);
    void AddTextWaves(float height, float loopTime, float figShift);

    // The text of `id` in the current language; empty without a text manager.
    static std::string GetText(TextID id);
    // The glyph objects of the current text, in character order.
    const std::vector<ObjectRef>& GetGlyphs() const { return text; }
    // Every string laid out so far, one after the other.
    const std::string& GetShownText() const { return shown; }

    void Update(float deltaTime) override;
    void OnDestroy() override;

    std::vector<ObjectRef> text;
    Vec3 startPos;
    bool textWaves = false;
    float waveHeight = 0.0f;
    float waveLoopTime = 0.0f;
    float waveHalfLoopTime = 0.0f;
    float waveFigShift = 0.0f;
    float waveTime = 0.0f;

  private:
    // The glyph of a UTF-16 code unit in the current language, or null.
    SpritePtr FindGlyph(char32_t code) const;
    void AddGlyph(const SpritePtr& glyph, float x, float scale, Color color);
    void UpdateWaves();

    std::string shown;
};

}  // namespace inlay
