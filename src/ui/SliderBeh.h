// A horizontal slider holding a value from 0 to 1, dragged by its knob.
#pragma once

#include "platform/Scene.h"
#include "ui/ButtonType.h"

namespace inlay {

class SliderBeh : public Behaviour {
public:
    PrefabRef sliderButtonBase;  // the knob, set in the scene

    void Create(Vec3 pos, float v, ChangeValue onChangeFun);
    float GetValue() const { return value; }

    float value = 0.0f;
    ChangeValue OnChangeValue;
};

}  // namespace inlay
