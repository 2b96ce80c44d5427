#include "game/MenuPanelBeh.h"

// Filled in with the menu panel's controls.

namespace inlay {

void MenuPanelBeh::Show() {
    shown_ = true;
    gameObject()->SetActive(true);
}

void MenuPanelBeh::Hide() {
    shown_ = false;
    gameObject()->SetActive(false);
}

}  // namespace inlay
