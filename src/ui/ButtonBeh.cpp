#include "ui/ButtonBeh.h"

// Filled in with the buttons.

namespace inlay {

void ButtonBeh::Create(ButtonType bType, Vec3 pos, PressButton func) {
    btnType = bType;
    gameObject()->SetPosition(pos + Vec3(0.0f, 0.0f, -0.1f));
    OnPressButton = std::move(func);
}

void ButtonBeh::Click() {
    if (OnPressButton) OnPressButton(btnType);
}

}  // namespace inlay
