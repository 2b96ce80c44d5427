// A horizontal slider holding a value from 0 to 1, dragged by its knob.
#pragma once

#include "platform/Scene.h"
#include "ui/ButtonType.h"

namespace inlay {

class SliderBeh : public Behaviour {
  public:
    PrefabRef sliderButtonBase;  // the knob, set in the scene

    // Moves the slider to pos, clones the knob and places it at value v.
    void Create(Vec3 pos, float v, ChangeValue onChangeFun);
    float GetValue() const { return value; }

    // World x range of the track's picture as drawn.
    float TrackMinX() const;
    float TrackMaxX() const;

    void OnPointerDown() override;
    void OnPointerOver() override;
    void OnPointerUp() override;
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
