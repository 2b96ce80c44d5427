#include "play/PauseScrBeh.h"

// Filled in with the pause screen.

namespace inlay {

void PauseScrBeh::Create() { state = PauseScrState::Active; }

void PauseScrBeh::PressButton(ButtonType type) {
    if (state != PauseScrState::Active) return;
    if (type == ButtonType::Play) state = PauseScrState::Play;
    if (type == ButtonType::Menu) state = PauseScrState::Exit;
}

}  // namespace inlay
