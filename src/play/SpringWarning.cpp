/*
 * Measures how deep a spring area has sunk and, past the danger mark, pulses its border and plays
 * ticks. Update is called each frame: it starts the warning when the mark is passed, advances it,
 * and stops it when the depth falls back. The border colours saved at the start are what the pulse
 * blends from and what Stop restores.
 */
#include "play/SpringWarning.h"

#include <algorithm>
#include <cmath>

#include "board/BoardAreaBeh.h"
#include "board/BoardAreaScheme.h"
#include "board/TilesMoveChain.h"
#include "config/SharedConfig.h"
#include "platform/Scene.h"
#include "ui/SoundMngrBeh.h"

namespace inlay {
namespace {

float Depth(int shifted, float shift, int shiftMax) {
    if (shiftMax <= 0) return 0.0f;
    // With 3 of 4 steps sunk and no partial shift the depth is 0.75, which is not yet above
    // dangerDepth.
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
    float deepest = -1.0f;
    for (const auto& chain : area.GetChains()) {
        // Chains springing back or wholly empty do not count; if no other is left, the result
        // stays -1 and the warning ends.
        if (!chain->springBack && !chain->IsAllEmpty())
            deepest = std::max(deepest, Depth(chain->tilesShift, chain->moveShift, chain->tilesShiftMax));
    }
    return deepest;
}

void SpringWarning::Update(Scene& scene, const BoardAreaBeh& area, float deltaTime) {
    const bool danger = SinkDepth(area) > dangerDepth;
    if (!danger) {
        if (active_) Stop(scene);
        return;
    }
    if (!active_) Start(scene, area);
    time_ += deltaTime;
    untilTick_ -= deltaTime;
    if (untilTick_ <= 0.0f) {
        // Adding the interval keeps the rhythm whatever the frame time: the first tick comes at
        // once, and after a 0.1 s frame the next is 0.4 s away.
        untilTick_ += tickInterval;
        ++ticks_;
        if (auto* sound = scene.Get<SoundMngrBeh>(SharedConfig::soundMng)) sound->PlayWarningTick();
    }
    Pulse(scene);
}

void SpringWarning::Start(Scene& scene, const BoardAreaBeh& area) {
    active_ = true;
    time_ = 0.0f;
    untilTick_ = 0.0f;
    pieces_.clear();
    for (ObjectRef ref : area.GetBorderPieces()) {
        if (const GameObject* go = scene.Get(ref); go && go->renderer)
            pieces_.push_back({ref, go->renderer->color});
    }
}

// From the border's own colour to red and back, pulsesPerSecond times a second.
void SpringWarning::Pulse(Scene& scene) const {
    // At two pulses a second k is 0 at the start, 1 after 0.25 s and 0 again after 0.5 s.
    const float k = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * pulsesPerSecond * time_);
    for (const Piece& piece : pieces_) {
        GameObject* go = scene.Get(piece.ref);
        if (!go || !go->renderer) continue;
        const Color& a = piece.color;
        go->renderer->color = Color(a.r + (pulseColor.r - a.r) * k, a.g + (pulseColor.g - a.g) * k,
                                    a.b + (pulseColor.b - a.b) * k, a.a);
    }
}

void SpringWarning::Stop(Scene& scene) {
    for (const Piece& piece : pieces_) {
        if (GameObject* go = scene.Get(piece.ref); go && go->renderer) go->renderer->color = piece.color;
    }
    pieces_.clear();
    active_ = false;
}

}  // namespace inlay
