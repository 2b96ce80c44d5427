// A horizontal slider holding a value from 0 to 1. A tap on its track (it is
// tagged "Button") starts a drag: while the pointer stays held, the knob
// follows it whenever it is over the track.
#pragma once

#include "platform/Scene.h"
#include "ui/ButtonType.h"
#include "ui/TouchDispatch.h"

namespace inlay {

class SliderBeh : public Behaviour, public TapTarget {
  public:
    PrefabRef sliderButtonBase;  // the knob, set in the scene

    // Moves the slider to pos, clones the knob and places it at value v.
    void Create(Vec3 pos, float v, ChangeValue onChangeFun);
    float GetValue() const { return value; }

    // World x range of the track's picture as drawn.
    float TrackMinX() const;
    float TrackMaxX() const;

    void Click() override;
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
    void Drag();
};

}  // namespace inlay
