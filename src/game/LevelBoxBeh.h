// One box of the level-select screen: a tinted square with its number, bright
// when the level is open, dimmed and marked with a lock in its corner when it is
// locked, and a green tick in that corner once the level is completed. The
// next level to play glows and pulses gently. A tap on it (tagged "Button")
// reports the level; on a locked one its padlock shakes and a soft click
// sounds instead.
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
    // The next level's pulse: the box grows by this share of its size and back, once a period;
    // its halo brightens with it. With less motion the halo stays and the box keeps its size.
    static constexpr float pulsePeriod = 1.6f;
    static constexpr float pulseGrowth = 0.06f;
    // A locked box's padlock, tapped, swings to either side, less and less, and comes to rest.
    static constexpr float shakeTime = 0.45f;
    static constexpr float shakeDegrees = 16.0f;
    static constexpr float shakeHz = 7.0f;

    // Set in the scene: the template of the number label, the pictures of the tick and the lock,
    // and the next level's halo.
    PrefabRef textBase;
    SpritePtr tickSprite, lockSprite, glowSprite;

    int level = 1;
    std::vector<ObjectRef> objects;  // the number label, then the tick or the lock, and the halo
    PressLevel onPressLevel;

    void Create(Vec3 pos, int level, bool isOpen, PressLevel pressFunc);
    // Marks the level as completed with a tick.
    void ShowTick();
    // Marks the level as the next one to play.
    void MarkNext();
    int GetLevel() const { return level; }
    bool IsOpen() const { return isOpen_; }
    bool IsNext() const { return next_; }
    ObjectRef GetLock() const { return lock_; }
    ObjectRef GetGlow() const { return glow_; }

    void Click() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

  private:
    ObjectRef AddCornerMark(const char* name, const SpritePtr& sprite);
    void AnswerLockedTap();
    void Pulse(float deltaTime);
    void Shake(float deltaTime);

    bool isOpen_ = false;
    bool next_ = false;
    float pulseTime_ = 0.0f;
    Vec3 restScale_{1.0f, 1.0f, 1.0f};
    float shakeLeft_ = 0.0f;
    ObjectRef lock_, glow_;
};

}  // namespace inlay
