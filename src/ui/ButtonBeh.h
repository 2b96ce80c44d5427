// A sprite button: a picture, an optional caption and a press callback.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "ui/ButtonType.h"

namespace inlay {

class ButtonBeh : public Behaviour {
public:
    // Set in the scene.
    std::vector<SpritePtr> btnSprites;
    PrefabRef text2Dbase;

    void Create(ButtonType bType, Vec3 pos, PressButton func);
    void Click();
    ButtonType GetButtonType() const { return btnType; }

    ButtonType btnType = ButtonType::BackFromMenu;
    PressButton OnPressButton;
};

}  // namespace inlay
