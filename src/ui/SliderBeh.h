// A horizontal slider holding a value from 0 to 1 in whole hundredths. A tap on
// its track (it is tagged "Button") starts a drag: while the pointer stays
// held the knob follows it, wherever it goes, up to the track's ends. The
// groove is filled up to the knob and the level is written under the track's
// right end in percent. An inert slider (its sound switched off) is drawn in
// grey, says so instead of its level, and takes no tap until it is made live
// again.
#pragma once

#include <string>

#include "platform/Scene.h"
#include "ui/ButtonType.h"
#include "ui/TouchDispatch.h"

namespace inlay {

class SliderBeh : public Behaviour, public TapTarget {
  public:
    static constexpr int steps = 100;  // the value moves in hundredths: the level shown is the level kept
    static constexpr Color fillColor = Color32(96, 220, 196, 255).ToColor();
    static constexpr Color inertFillColor = Color32(112, 120, 134, 255).ToColor();
    static constexpr Color levelColor = Color::White();
    static constexpr Color inertLevelColor = Color32(160, 166, 178, 255).ToColor();
    static constexpr float levelShift = -0.75f;  // under the track, on the line of a button's caption
    static constexpr float levelScale = 1.0f;
    static constexpr int keyStep = 5;

    // Set in the scene.
    PrefabRef sliderButtonBase;  // the knob
    PrefabRef fillBase;          // the groove's filled part, laid over the track; optional
    PrefabRef textBase;          // the level in percent; optional
    SpritePtr inertKnobSprite;   // the knob's picture while inert; optional
    std::string inertLabel;      // shown instead of the level while inert ("OFF"); the level when empty

    // Moves the slider to pos, clones the knob and places it at value v.
    void Create(Vec3 pos, float v, ChangeValue onChangeFun);
    float GetValue() const { return value; }
    // The level shown, 0 … 100.
    int GetPercent() const;
    // Inert: drawn in grey, taps and a drag under way do nothing; live again, as before.
    void SetInert(bool inert);
    bool IsInert() const { return inert_; }

    // World x range of the track's picture as drawn.
    float TrackMinX() const;
    float TrackMaxX() const;
    // The level's text, the groove's filled part (null refs without their templates).
    ObjectRef GetLevelText() const { return levelText_; }
    ObjectRef GetFill() const { return fill_; }

    void Click() override;
    // An arrow moves a live slider by keyStep hundredths.
    bool Focusable() const override { return !inert_; }
    bool Step(int direction) override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    float value = 0.0f;
    float slideSize = 1.0f;
    bool mouseButtonDown = false;
    ObjectRef sliderButton;
    ChangeValue OnChangeValue;

  private:
    struct Span {
        float minX = 0.0f;
        float maxX = 0.0f;
    };
    Span TrackSpan() const;
    void PlaceKnob();
    void ShowLevel();
    void ShowInertness();
    void Drag();

    bool inert_ = false;
    ObjectRef fill_;
    ObjectRef levelText_;
    int shownPercent_ = -1;
    bool shownInert_ = false;
    SpritePtr liveKnobSprite_;
};

}  // namespace inlay
