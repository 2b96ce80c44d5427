#include "ui/SliderBeh.h"

// Filled in with the sliders.

namespace inlay {

void SliderBeh::Create(Vec3 pos, float v, ChangeValue onChangeFun) {
    value = v;
    OnChangeValue = std::move(onChangeFun);
    gameObject()->SetPosition(pos);
}

}  // namespace inlay
