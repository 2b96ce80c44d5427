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

    if (textBase) {
        ObjectRef label = Text2DBeh::Spawn(textBase, scene(), pos, std::to_string(level), TextAlign::Center,
                                           1.0f, isOpen ? textColor : lockedTextColor, "InterLevel", 1);
        // Attached so that the number moves with its box.
        if (GameObject* go = scene().Get(label)) go->SetParent(ref(), true);
        objects.push_back(label);
    }
    if (gameObject()->renderer) gameObject()->renderer->color = isOpen ? openLevelColor : closedLevelColor;
}

void LevelBoxBeh::ShowTick() {
    if (!tickSprite) return;
    ObjectRef tick = scene().CreateObject("LevelTick");
    GameObject* go = scene().Get(tick);
    const Vec2 drawn = tickSprite->WorldSize();
    const Vec3 corner = gameObject()->Position() + Vec3(0.32f, 0.32f, 0.0f);
    go->SetPosition(corner);
    if (drawn.x > 0.0f && drawn.y > 0.0f) go->SetLocalScale({tickSize / drawn.x, tickSize / drawn.y, 1.0f});
    go->renderer.emplace();
    go->renderer->sprite = tickSprite;
    go->renderer->SetLayer("InterLevel");
    go->renderer->order = 2;
    go->SetParent(ref(), true);
    objects.push_back(tick);
}

void LevelBoxBeh::Click() {
    if (onPressLevel) onPressLevel(level);
}

void LevelBoxBeh::OnDestroy() {
    for (ObjectRef obj : objects) scene().Destroy(obj);
    objects.clear();
}

}  // namespace inlay
