#include "game/LevelBoxBeh.h"

#include <string>

#include "game/GameConfig.h"
#include "platform/Log.h"
#include "ui/Text2DBeh.h"

namespace inlay {

void LevelBoxBeh::Create(Vec3 pos, int newLevel, bool isOpen, PressLevel pressFunc) {
    onPressLevel = std::move(pressFunc);
    gameObject()->SetPosition(pos);
    level = newLevel;
    if (level < 1 || level > GameConfig::maxLevel) {
        Log::Error("Level number " + std::to_string(level) + " is out of range.");
        level = 1;
    }
    isOpen_ = isOpen;

    if (isOpen && textBase) {
        ObjectRef label = Text2DBeh::Spawn(textBase, scene(), pos, std::to_string(level), TextAlign::Center,
                                           1.0f, textColor, "InterLevel", 1);
        // Attached so that the number moves with its box.
        if (GameObject* go = scene().Get(label)) go->SetParent(ref(), true);
        objects.push_back(label);
    }
    if (gameObject()->renderer) gameObject()->renderer->color = isOpen ? openLevelColor : closedLevelColor;
}

void LevelBoxBeh::Click() {
    if (onPressLevel) onPressLevel(level);
}

void LevelBoxBeh::OnDestroy() {
    for (ObjectRef obj : objects) scene().Destroy(obj);
    objects.clear();
}

}  // namespace inlay
