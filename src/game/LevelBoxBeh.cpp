/*
 * Sets up one level box, with its number, tint and corner marks, and passes taps on to the
 * callback given at creation. The label and marks are separate objects parented to the box and
 * listed in it, and they are destroyed with it.
 */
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
        // The fallback changes the number alone: a box asked for level 0 shows and reports 1,
        // while isOpen stays as passed.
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
    if (!isOpen) AddCornerMark("LevelLock", lockSprite);
}

void LevelBoxBeh::ShowTick() {
    AddCornerMark("LevelTick", tickSprite);
}

void LevelBoxBeh::AddCornerMark(const char* name, const SpritePtr& sprite) {
    if (!sprite) return;
    ObjectRef mark = scene().CreateObject(name);
    GameObject* go = scene().Get(mark);
    const Vec2 drawn = sprite->WorldSize();
    go->SetPosition(gameObject()->Position() + markOffset);
    // Fits the picture into a markSize square; a sprite without a size would divide by zero.
    if (drawn.x > 0.0f && drawn.y > 0.0f) go->SetLocalScale({markSize / drawn.x, markSize / drawn.y, 1.0f});
    go->renderer.emplace();
    go->renderer->sprite = sprite;
    go->renderer->SetLayer("InterLevel");
    go->renderer->order = 2;
    go->SetParent(ref(), true);
    objects.push_back(mark);
}

// Locked boxes report too; LevelsScrBeh::PressLevel is what turns them down.
void LevelBoxBeh::Click() {
    if (onPressLevel) onPressLevel(level);
}

void LevelBoxBeh::OnDestroy() {
    for (ObjectRef obj : objects) scene().Destroy(obj);
    objects.clear();
}

}  // namespace inlay
