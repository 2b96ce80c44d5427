// One box of the level-select screen: a tinted square with its number, bright
// when the level is open, dimmed and marked with a lock in its corner when it is
// locked, and a tick in that corner once the level is completed. A tap on it
// (tagged "Button") reports the level.
#pragma once

#include <functional>
#include <vector>

#include "platform/Scene.h"
#include "ui/TouchDispatch.h"

namespace inlay {

// Called with the number of the pressed level.
using PressLevel = std::function<void(int level)>;

class LevelBoxBeh : public Behaviour, public TapTarget {
  public:
    static constexpr Color textColor = Color::White();
    static constexpr Color closedLevelColor = Color32(130, 130, 130, 255).ToColor();
    static constexpr Color openLevelColor = Color32(83, 188, 255, 255).ToColor();
    static constexpr Color lockedTextColor{1.0f, 1.0f, 1.0f, 0.45f};
    // The tick and the lock: world units, centred this far from the box's centre (top right).
    static constexpr float markSize = 0.42f;
    static constexpr Vec3 markOffset{0.32f, 0.32f, 0.0f};

    // Set in the scene: the template of the number label and the pictures of the tick and the lock.
    PrefabRef textBase;
    SpritePtr tickSprite, lockSprite;

    int level = 1;
    std::vector<ObjectRef> objects;  // the number label, then the tick or the lock
    PressLevel onPressLevel;

    void Create(Vec3 pos, int level, bool isOpen, PressLevel pressFunc);
    // Marks the level as completed with a tick.
    void ShowTick();
    int GetLevel() const { return level; }
    bool IsOpen() const { return isOpen_; }

    void Click() override;
    void OnDestroy() override;

  private:
    void AddCornerMark(const char* name, const SpritePtr& sprite);

    bool isOpen_ = false;
};

}  // namespace inlay
