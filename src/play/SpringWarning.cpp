/*
 * Judges each frame, from how far a spring has sunk and how fast it sinks, whether to warn, and
 * runs the glow and ticks from that. Update starts the warning on the first frame in danger,
 * advances its clocks while the danger lasts and stops it on the first frame without. The glow
 * objects are held here, so Stop must run before a warning is dropped.
 */
#include "play/SpringWarning.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/BoardAreaBeh.h"
#include "board/BoardAreaScheme.h"
#include "board/BorderBeh.h"
#include "board/TilesMoveChain.h"
#include "config/SharedConfig.h"
#include "platform/Scene.h"
#include "ui/SoundMngrBeh.h"

namespace inlay {
namespace {

// A spring overflows in the frame in which it has sunk `shiftMax` whole cells.
float Depth(int shifted, float shift, int shiftMax) {
    if (shiftMax <= 0) return 0.0f;
    // Whole cells plus the sunk part of the next: two and a half cells of 5 give 0.5.
    return (static_cast<float>(shifted) + shift / SharedConfig::tileSizeScale) / static_cast<float>(shiftMax);
}

}  // namespace

float SpringWarning::SinkDepth(const BoardAreaBeh& area) {
    const auto& scheme = area.GetScheme();
    if (!scheme || scheme->GetAreaType() != BoardAreaType::Spring) return -1.0f;
    if (!area.IsSeparatedSpring())
        return area.IsSpringBack()
                   ? -1.0f
                   : Depth(area.GetTilesShift(), area.GetMoveShift(), area.GetTilesShiftMax());
    // Stays -1, which InDanger takes as no danger, when every chain is empty or springing back.
    float deepest = -1.0f;
    for (const auto& chain : area.GetChains()) {
        if (!chain->springBack && !chain->IsAllEmpty())
            deepest = std::max(deepest, Depth(chain->tilesShift, chain->moveShift, chain->tilesShiftMax));
    }
    return deepest;
}

float SpringWarning::SecondsLeft(const BoardAreaBeh& area) {
    const float depth = SinkDepth(area);
    const float speed = area.GetSinkSpeed();
    if (depth < 0.0f || speed <= 0.0f) return std::numeric_limits<float>::max();
    const float cellsLeft = (1.0f - depth) * static_cast<float>(area.GetTilesShiftMax());
    return cellsLeft * SharedConfig::tileSizeScale / speed;
}

// Judged after the frame's movement: the frame before the lead time was still
// more than one frame away, so the warning starts with the whole lead time left.
bool SpringWarning::InDanger(const BoardAreaBeh& area, float deltaTime) {
    const float depth = SinkDepth(area);
    // With frames of 0.1 s, 3.05 s left already warns, as the next frame would leave only 2.95 s.
    return depth >= 0.0f && (depth > dangerDepth || SecondsLeft(area) <= leadTime + deltaTime);
}

void SpringWarning::Update(Scene& scene, const BoardAreaBeh& area, float deltaTime) {
    if (!InDanger(area, deltaTime)) {
        if (active_) Stop(scene);
        return;
    }
    if (!active_) Start(scene, area);
    time_ += deltaTime;
    untilTick_ -= deltaTime;
    if (untilTick_ <= 0.0f) {
        // Adding the interval, not setting it, carries the overshoot on: -0.02 becomes 0.48, so
        // ticks keep their average pace.
        untilTick_ += tickInterval;
        ++ticks_;
        if (auto* sound = scene.Get<SoundMngrBeh>(SharedConfig::soundMng)) sound->PlayWarningTick();
    }
    Pulse(scene);
}

void SpringWarning::Start(Scene& scene, const BoardAreaBeh& area) {
    active_ = true;
    time_ = 0.0f;
    // At zero, the first tick falls in the warning's first frame.
    untilTick_ = 0.0f;
    glows_.clear();
    if (auto* border = scene.Get<BorderBeh>(area.GetBorder()))
        glows_ = border->MakeGlow(area.GetBorderPieces());
}

// From nothing to full and back, pulsesPerSecond times a second.
float SpringWarning::GetPulse() const {
    // At 2 pulses a second the glow is nil at 0 s, full at 0.25 s and nil again at 0.5 s.
    return active_ ? 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * pulsesPerSecond * time_) : 0.0f;
}

void SpringWarning::Pulse(Scene& scene) const {
    const Color c(glowColor.r, glowColor.g, glowColor.b, glowColor.a * GetPulse());
    for (ObjectRef ref : glows_) {
        if (GameObject* go = scene.Get(ref); go && go->renderer) go->renderer->color = c;
    }
}

void SpringWarning::Stop(Scene& scene) {
    for (ObjectRef ref : glows_) scene.Destroy(ref);
    glows_.clear();
    active_ = false;
}

}  // namespace inlay
