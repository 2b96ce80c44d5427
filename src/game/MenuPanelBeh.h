// The main menu panel: controls bound to the controller's menu operations.
#pragma once

#include "platform/Scene.h"

namespace inlay {

class GameBeh;

class MenuPanelBeh : public Behaviour {
public:
    void Bind(GameBeh* controller) { controller_ = controller; }
    void Show();
    void Hide();
    bool IsShown() const { return shown_; }

private:
    GameBeh* controller_ = nullptr;
    bool shown_ = false;
};

}  // namespace inlay
