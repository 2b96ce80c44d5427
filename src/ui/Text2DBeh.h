// A line of text drawn with the sprite font: one sprite object per glyph.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "ui/TextID.h"

namespace inlay {

enum class TextAlign : int { Left = 0, Center = 1, Right = 2 };

// Where the lines of a wrapped text go from its anchor: the first line on the
// anchor and the others below it, the last line on the anchor and the others
// above it, or the lines centred on the anchor.
enum class TextFlow : int { Down = 0, Up = 1, Centre = 2 };

// A text's place: how wide and how many lines it may take. The view's edges
// (0.1 in) always bound it as well.
struct TextPlace {
    float maxWidth = 0.0f;  // world units; 0: only the view bounds it
    int maxLines = 3;
    TextFlow flow = TextFlow::Down;
};

class Text2DBeh : public Behaviour {
  public:
    static constexpr float spaceWidth = 0.1f;
    static constexpr float intercharWidth = 0.02f;

    // Set in the scene. The glyph of every character of the font, in the order
    // of packnames::kGlyphCodes (so ! to ~ at their code minus 33), in every
    // language; a character without one takes no room.
    std::vector<SpritePtr> textSprites;
    // Outline pictures, index for index with textSprites: each the glyph's
    // shape grown on every side, drawn under the glyphs in `outlineColor` so
    // that a text reads on any background. Empty: no outline.
    std::vector<SpritePtr> textOutlines;
    Color outlineColor = Color32(16, 22, 40, 255).ToColor();
    PrefabRef digitBase;  // one clone per glyph and per outline
    TextPlace place;      // read by CreateText

    // Lays out `str` (UTF-8) from the anchor: the left end for Left, the
    // middle for Center, the right end for Right; y is the baseline. A text
    // too wide for its place is fitted to it (TextFit): every line is aligned
    // on the anchor, and the lines go as `place.flow` says.
    void CreateText(Vec3 startPos, const std::string& str, TextAlign align, float scale, Color color);
    // The width `str` takes on one line, including the gap after the last glyph.
    float GetTextWidth(const std::string& str, float scale) const;
    // What the last CreateText drew: its scale, its lines, the widest line's
    // width (with the gap after its last glyph) and the distance between baselines.
    float GetScale() const { return drawnScale; }
    int GetLineCount() const { return lineCount; }
    float GetShownWidth() const { return shownWidth; }
    float GetLineStep() const;
    // How far an outline reaches beyond its glyph's picture, at scale 1; 0 without outlines.
    float OutlineReach() const;
    void SetLayer(const std::string& name, int order);
    // A clone of `base` at pos showing `str` laid out from pos, its glyphs on
    // `layer` at `order` (the template's own layer when empty). Null without
    // a template.
    static ObjectRef Spawn(const PrefabRef& base, Scene& scene, Vec3 pos, const std::string& str,
                           TextAlign align, float scale, Color color, const std::string& layer = "",
                           int order = 0);
    // The same in a place of its own.
    static ObjectRef Spawn(const PrefabRef& base, Scene& scene, Vec3 pos, const std::string& str,
                           TextAlign align, float scale, Color color, const TextPlace& place,
                           const std::string& layer = "", int order = 0);
    void AddTextWaves(float height, float loopTime, float figShift);

    // The text of `id` in the current language; empty without a text manager.
    static std::string GetText(TextID id);
    // A control's caption (a button's name, a slider's level, a switch's word) at `scale`
    // upright; a short landscape window draws the view smaller, so there they grow by this much.
    static constexpr float landscapeCaptionGrowth = 1.15f;
    static float CaptionScale(float scale);
    // The glyph objects of the current text, in character order, and their
    // outlines (index for index; a null ref where a glyph has none).
    const std::vector<ObjectRef>& GetGlyphs() const { return text; }
    const std::vector<ObjectRef>& GetOutlines() const { return outlines; }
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
    struct Glyph {
        SpritePtr fill, outline;
    };
    struct Placed {
        Glyph glyph;
        Vec3 pos;
    };
    // The glyph of a code point; no fill when there is none.
    Glyph FindGlyph(char32_t code) const;
    float WidthAtOne(const std::u32string& str) const;
    // Where each glyph of `lines` goes, logging characters without a glyph.
    std::vector<Placed> Place(const std::vector<std::u32string>& lines, Vec3 anchor, TextAlign align,
                              float scale);
    ObjectRef AddGlyph(const SpritePtr& sprite, Vec3 pos, float scale, Color color);
    void UpdateWaves();

    std::vector<ObjectRef> outlines;
    std::vector<float> baselines;  // each glyph's own, for the waves
    std::string shown;
    float drawnScale = 1.0f;
    int lineCount = 0;
    float shownWidth = 0.0f;
};

}  // namespace inlay
