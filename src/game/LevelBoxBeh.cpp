/*
 * Dresses a box object as a level button and animates it. Create comes first and sets the number,
 * tint and lock; ShowTick and MarkNext then add to it. Click either reports the level or starts
 * the padlock's shake, and Update advances the pulse and the shake from their own timers. The
 * label, marks and halo are attached to the box and also listed in `objects`, through which
 * OnDestroy removes them.
 */
#include "game/LevelBoxBeh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "game/GameConfig.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {

void LevelBoxBeh::Create(Vec3 pos, int newLevel, bool isOpen, PressLevel pressFunc) {
    onPressLevel = std::move(pressFunc);
    gameObject()->SetPosition(pos);
    level = newLevel;
    // A number out of range is logged and becomes 1, so the label shows 1 and a press reports 1;
    // isOpen is kept as passed.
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
    if (!isOpen) lock_ = AddCornerMark("LevelLock", lockSprite);
}

void LevelBoxBeh::ShowTick() {
    AddCornerMark("LevelTick", tickSprite);
}

// The halo lies under the box and goes with it; the box pulses from its size now.
void LevelBoxBeh::MarkNext() {
    // A second call would take a size from mid-pulse as the rest size, and the box would end up
    // larger.
    if (next_) return;
    next_ = true;
    // Any scaling of the box must come before this, since Pulse sets the scale from this value
    // every frame.
    restScale_ = gameObject()->LocalScale();
    if (!glowSprite) return;
    glow_ = scene().CreateObject("LevelGlow");
    GameObject* go = scene().Get(glow_);
    go->SetParent(ref(), false);
    go->renderer.emplace();
    go->renderer->sprite = glowSprite;
    go->renderer->SetLayer("InterLevel");
    go->renderer->order = (gameObject()->renderer ? gameObject()->renderer->order : 0) - 1;
    objects.push_back(glow_);
    // Gives the halo its starting brightness at once, without waiting for the first Update.
    Pulse(0.0f);
}

ObjectRef LevelBoxBeh::AddCornerMark(const char* name, const SpritePtr& sprite) {
    if (!sprite) return {};
    ObjectRef mark = scene().CreateObject(name);
    GameObject* go = scene().Get(mark);
    const Vec2 drawn = sprite->WorldSize();
    go->SetPosition(gameObject()->Position() + markOffset);
    // A picture 0.84 units wide gets scale 0.5 to measure 0.42. The check avoids dividing by zero
    // for an empty picture.
    if (drawn.x > 0.0f && drawn.y > 0.0f) go->SetLocalScale({markSize / drawn.x, markSize / drawn.y, 1.0f});
    go->renderer.emplace();
    go->renderer->sprite = sprite;
    go->renderer->SetLayer("InterLevel");
    go->renderer->order = 2;
    go->SetParent(ref(), true);
    objects.push_back(mark);
    return mark;
}

void LevelBoxBeh::Click() {
    if (!isOpen_) {
        AnswerLockedTap();
        return;
    }
    if (onPressLevel) onPressLevel(level);
}

// A locked level says so: its padlock shakes and a soft click sounds, every tap anew.
void LevelBoxBeh::AnswerLockedTap() {
    shakeLeft_ = shakeTime;
    if (auto* sound = GameConfig::Sound()) sound->PlayLockedClick();
    Trace::Event("level_locked", {{"level", std::to_string(level)}});
}

void LevelBoxBeh::Update(float deltaTime) {
    if (next_) Pulse(deltaTime);
    if (shakeLeft_ > 0.0f) Shake(deltaTime);
}

void LevelBoxBeh::Pulse(float deltaTime) {
    // Wrapping keeps the time below 1.6 without a jump, as the cosine repeats there. At 0.4 s
    // swell is 0.5 and the box is 1.03 times its size; at 0.8 s it peaks at 1.06.
    pulseTime_ = std::fmod(pulseTime_ + deltaTime, pulsePeriod);
    // 0 at rest, 1 at the peak, easing in and out.
    const float swell =
        GameConfig::reduceMotion
            ? 0.6f
            : 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * pulseTime_ / pulsePeriod);
    const float grown = GameConfig::reduceMotion ? 1.0f : 1.0f + pulseGrowth * swell;
    gameObject()->SetLocalScale(Vec3(restScale_.x * grown, restScale_.y * grown, restScale_.z));
    // Written only when it changes: a steady glow (reduced motion) lets the screen rest.
    const float alpha = 0.45f + 0.55f * swell;
    GameObject* glow = scene().Get(glow_);
    // An exact comparison is enough: with reduced motion swell stays 0.6, so each frame computes
    // the same alpha.
    if (glow && std::as_const(*glow).renderer->color.a != alpha) glow->renderer->color.a = alpha;
}

void LevelBoxBeh::Shake(float deltaTime) {
    // Stopping at exactly 0 makes the last angle 0, so the padlock ends upright. Halfway through,
    // the swing is limited to 8 degrees.
    shakeLeft_ = std::max(0.0f, shakeLeft_ - deltaTime);
    const float t = shakeTime - shakeLeft_;
    const float angle =
        shakeDegrees * (shakeLeft_ / shakeTime) * std::sin(2.0f * std::numbers::pi_v<float> * shakeHz * t);
    if (GameObject* lock = scene().Get(lock_)) lock->SetLocalRotation(angle);
}

void LevelBoxBeh::OnDestroy() {
    for (ObjectRef obj : objects) scene().Destroy(obj);
    objects.clear();
}

}  // namespace inlay
