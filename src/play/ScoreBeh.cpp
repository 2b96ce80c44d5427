/*
 * Draws the score as a text object that ShowNumber destroys and spawns again whenever value, size
 * or place changes. A state machine, advanced by Update, drives the size: a new score sends it
 * from idle through growing and shrinking back to idle. Create registers these states, so it must
 * run before NewPoints.
 */
#include "play/ScoreBeh.h"

#include <string>

#include "ui/Text2DBeh.h"

namespace inlay {

namespace {
constexpr int kIdle = static_cast<int>(ScoreState::Idle);
constexpr int kScalingUp = static_cast<int>(ScoreState::ScalingUp);
constexpr int kScalingDown = static_cast<int>(ScoreState::ScalingDown);
}  // namespace

void ScoreBeh::Create(Vec3 pos) {
    posX = pos.x;
    posY = pos.y;
    points = 0;
    ShowNumber(textScaleIdle);

    state.AddState(kIdle, nullptr, nullptr, nullptr);
    state.AddState(
        kScalingUp, scalingUpTime, kScalingDown, nullptr,
        [this](float) {
            // Halfway through the growth this gives 2 + 0.5 × (3 - 2) = 2.5.
            ShowNumber(textScaleIdle + state.GetTimeProgress() * (textScaleMax - textScaleIdle));
        },
        [this] { ShowNumber(textScaleMax); });
    state.AddState(
        kScalingDown, scalingDownTime, kIdle, nullptr,
        [this](float) {
            ShowNumber(textScaleIdle + (1.0f - state.GetTimeProgress()) * (textScaleMax - textScaleIdle));
        },
        [this] { ShowNumber(textScaleIdle); });
    state.SetState(kIdle, false);
}

// A pulse still running takes its size back on its next frame, at the new place.
void ScoreBeh::MoveTo(Vec3 pos) {
    posX = pos.x;
    posY = pos.y;
    ShowNumber(textScaleIdle);
}

// An unchanged score returns before the state is touched and starts no pulse.
void ScoreBeh::NewPoints(int newPoints) {
    if (newPoints == points) return;
    state.SetState(kScalingUp, false);
    points = newPoints;
    // The new number shows at once; the pulse grows it from the next frame.
    ShowNumber(textScaleIdle);
}

void ScoreBeh::ShowNumber(float scale) {
    Scene& sc = scene();
    sc.Destroy(text);
    text = Text2DBeh::Spawn(textBase, sc, Vec3(posX, posY, 0.0f), std::to_string(points), TextAlign::Center,
                            scale, Color::White());
}

void ScoreBeh::OnDestroy() {
    scene().Destroy(text);
    text.Reset();
}

}  // namespace inlay
