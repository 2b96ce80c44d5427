/*
 * Runs one star through timed states: growth, overshoot, settling back, then rest at full size.
 * Create sets the sizes, registers the states and starts the first; Update must then be called
 * each frame to move them on. Fall breaks into any of these and starts the drop, which ends itself
 * below the limit.
 */
#include "effects/BigStarBeh.h"

#include "config/SharedConfig.h"
#include "platform/Random.h"

namespace inlay {

namespace {
constexpr int kScaling = static_cast<int>(BigStarState::Scaling);
constexpr int kExtraScaling = static_cast<int>(BigStarState::ExtraScaling);
constexpr int kBackScaling = static_cast<int>(BigStarState::BackScaling);
constexpr int kScaled = static_cast<int>(BigStarState::Scaled);
constexpr int kFalling = static_cast<int>(BigStarState::Falling);
}  // namespace

void BigStarBeh::Create(Vec3 pos, float fromScale, float toScale, float time) {
    startScale = fromScale;
    endScale = toScale;
    endTime = time;
    extraScale = extraScaleKoef * endScale;
    rotateDir = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    GameObject* go = gameObject();
    // The random starting angle and the later spin share one direction.
    go->Rotate(rotateDir * static_cast<float>(Random::Range(0, 180)));
    go->SetPosition(pos);
    SetScale(startScale);

    // Takes the overshoot out of the growth: a time of 0.5 gives 0.4 of growth and two bounces of
    // 0.1, 0.6 in all. A time of 0.1 or less is kept whole, so the length can't go negative.
    const float scalingTime = time > extraScaleTime ? time - extraScaleTime : time;
    statesMng.AddState(
        kScaling, scalingTime, kExtraScaling, nullptr, [this](float dt) { ScalingStep(dt); }, nullptr);
    // The bounce starts and ends on exact sizes, whatever the frame times.
    statesMng.AddState(
        kExtraScaling, extraScaleTime, kBackScaling, [this] { SetScale(endScale); },
        [this](float) { SetScale(endScale + statesMng.GetTimeProgress() * (extraScale - endScale)); },
        nullptr);
    statesMng.AddState(
        kBackScaling, extraScaleTime, kScaled, [this] { SetScale(extraScale); },
        [this](float) {
            SetScale(endScale + (1.0f - statesMng.GetTimeProgress()) * (extraScale - endScale));
        },
        nullptr);
    // Has no length or next state; FallingStep ends it by height.
    statesMng.AddState(
        kFalling, nullptr, [this](float dt) { FallingStep(dt); }, nullptr);
    // Without a growth time the star skips straight to its bounce.
    statesMng.SetState(scalingTime > 0.0f ? kScaling : kExtraScaling, false);
}

// Does nothing for a star that is not yet created or is already falling.
void BigStarBeh::Fall() {
    const int s = statesMng.GetState();
    if (s == kScaling || s == kExtraScaling || s == kBackScaling || s == kScaled)
        statesMng.SetState(kFalling, false);
}

void BigStarBeh::Update(float dt) {
    // Read before the update, which may change the state; the pair of checks catches the one frame
    // where the bounce ends.
    const bool wasBouncing = statesMng.GetState() == kBackScaling;
    statesMng.Update(dt);
    // The last bounce step may stop short of full progress and leave the star slightly too large.
    if (wasBouncing && statesMng.GetState() == kScaled) SetScale(endScale);
}

void BigStarBeh::SetScale(float s) {
    gameObject()->SetLocalScale({s, s, 1.0f});
}

void BigStarBeh::ScalingStep(float dt) {
    SetScale(startScale + statesMng.GetTimeProgress() * (endScale - startScale));
    // Reduced motion drops the spin but keeps the growth.
    if (!SharedConfig::reduceMotion) gameObject()->Rotate(rotateDir * spinSpeed * dt);
}

void BigStarBeh::FallingStep(float dt) {
    GameObject* go = gameObject();
    Vec3 p = go->Position();
    p.y -= fallInSec * dt;
    go->SetPosition(p);
    // Tested after the move, so the star may rest a little below the limit: from -9.9, a step of
    // 0.05 s ends at -10.4.
    if (p.y <= fallLimit) statesMng.Stop();
}

}  // namespace inlay
