/*
 * Scatters stars over a rectangle and, unless they are to stay, drops them from the top down.
 * Create() makes the first stars and registers the timed states; from then on Update() drives the
 * state machine, whose callbacks add waves and later move the falling line. The list of star
 * handles ties the phases together: its length sets the next wave's drawing orders, the sweep
 * walks it, and OnDestroy() empties it.
 */
#include "effects/StickyStarsBeh.h"

#include <limits>

#include "config/SharedConfig.h"
#include "effects/BigStarBeh.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {

namespace {
constexpr int kSticking = static_cast<int>(StickyStarsState::Sticking);
constexpr int kFalling = static_cast<int>(StickyStarsState::Falling);
// No state is registered under this number: being below 1, it is a terminal value for the state
// machine.
constexpr int kDone = static_cast<int>(StickyStarsState::Done);

// The game's gold and the warm colours around it, as the medal, the stars of a
// match and the slider's knob have them.
const Color kStarColors[] = {
    Color32(255, 214, 60, 255).ToColor(),   // gold
    Color32(255, 164, 44, 255).ToColor(),   // amber
    Color32(255, 124, 92, 255).ToColor(),   // coral
    Color32(255, 236, 178, 255).ToColor(),  // cream
};
}  // namespace

void StickyStarsBeh::Create(Vec3 leftUpCorner, Vec3 rightDownCorner, bool noFall) {
    leftUp = leftUpCorner;
    rightDown = rightDownCorner;
    // With y pointing up, the first corner must lie left of and above the second. Otherwise no
    // state is entered and no star is made.
    if (leftUp.x >= rightDown.x || leftUp.y <= rightDown.y) {
        Log::Info("Wrong set of positions for sticky stars.");
        return;
    }
    waves = !SharedConfig::reduceMotion;
    noFall = noFall || SharedConfig::reduceMotion;
    colors.clear();
    // Drawn with repetition, so a shower may show fewer than four colours. AddStar() picks from
    // this list, so it must be filled first.
    for (int i = 0; i < 4; ++i) colors.push_back(kStarColors[Random::Range(0, 4)]);
    for (int i = 0; i < firstStars; ++i) AddStar(i);

    auto sticking = [this](float dt) { StickingStep(dt); };
    if (noFall) {
        statesMng.AddState(kSticking, stickingTime, kDone, nullptr, sticking, nullptr);
    } else {
        statesMng.AddState(kSticking, stickingTime, kFalling, nullptr, sticking, nullptr);
        statesMng.AddState(
            kFalling, fallingTime, kDone, nullptr, [this](float) { FallingStep(); }, nullptr);
    }
    statesMng.SetState(kSticking, false);
}

void StickyStarsBeh::AddStar(int order) {
    if (!starBase) return;
    Scene& sc = scene();
    ObjectRef ref = starBase->Instantiate(sc, Vec3{});
    GameObject* go = sc.Get(ref);
    if (!go) return;
    if (!go->renderer) go->renderer.emplace();
    go->renderer->color = colors[Random::Range(0, static_cast<int>(colors.size()))];
    go->renderer->SetLayer("InterLevel");
    // Later stars go behind earlier ones: the first twelve take 1000 down to 989, the next wave
    // starts at 988.
    go->renderer->order = topOrder - order;
    const float x = Random::Range(leftUp.x, rightDown.x);
    const float y = Random::Range(rightDown.y, leftUp.y);
    const Vec3 point{x, y, 0.0f};
    go->SetPosition(point);
    if (auto* star = go->GetComponent<BigStarBeh>()) {
        star->Create(point, startScale, endScale, sticking1StarPart * stickingTime);
    }
    stars.push_back(ref);
}

void StickyStarsBeh::StickingStep(float dt) {
    if (!waves) return;
    newStarTime -= dt;
    if (newStarTime > 0.0f) return;
    for (int i = 0; i < starsPerWave; ++i) AddStar(static_cast<int>(stars.size()));
    // Restarts in full, without carrying over the overshoot, so a long frame brings one wave only
    // and the star count stays within maxStars.
    newStarTime = newStarTimeMax;
}

void StickyStarsBeh::FallingStep() {
    const float p = statesMng.GetTimeProgress();
    // With edges at 5 and -5 and progress 0.25, the line stands at 2.5.
    DropStarsAbove(leftUp.y - (leftUp.y - rightDown.y) * p);
}

void StickyStarsBeh::DropStarsAbove(float y) {
    Scene& sc = scene();
    for (ObjectRef ref : stars) {
        GameObject* go = sc.Get(ref);
        if (!go || go->Position().y < y) continue;
        if (auto* star = go->GetComponent<BigStarBeh>()) star->Fall();
    }
}

void StickyStarsBeh::Update(float dt) {
    // Read before the update, which may end the fall. A shower that goes from sticking straight to
    // done must keep its stars.
    const bool wasFalling = statesMng.GetState() == kFalling;
    statesMng.Update(dt);
    // The sweep's last frame may stop short of the bottom edge: it ends there.
    if (wasFalling && statesMng.GetState() == kDone) DropStarsAbove(-std::numeric_limits<float>::infinity());
}

void StickyStarsBeh::OnDestroy() {
    Scene& sc = scene();
    for (ObjectRef ref : stars) sc.Destroy(ref);
    stars.clear();
}

}  // namespace inlay
