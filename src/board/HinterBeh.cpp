/*
 * Runs a cycle of idle wait, hint and wait again. Update counts the idle time down; once
 * IsTimeToShow holds, tiles are marked through AddTile and StartShow begins the show, which costs
 * one of the limited hints. StopShow removes the markers and restarts the wait, or ends the cycle
 * when no hints are left.
 */
#include "board/HinterBeh.h"

#include <algorithm>

#include "platform/Log.h"

namespace inlay {

void HinterBeh::Create() {
    hintsToShow = maxHitnsToShow;
    timeToShowHint = maxTimeToShowHint;
    state = HintState::NoShow;
}

void HinterBeh::AddTile(ObjectRef newTile) {
    GameObject* tile = scene().Get(newTile);
    if (!tile) {
        Log::Info("Null tile for a hint.");
        return;
    }
    if (!hintBase) {
        Log::Info("Null hint base.");
        return;
    }
    ObjectRef marker = hintBase->Instantiate(scene(), tile->Position(), 0.0f);
    if (GameObject* m = scene().Get(marker)) {
        m->SetParent(newTile, true);
        hints.push_back(marker);
    }
}

void HinterBeh::StartShow() {
    // A hint needs a pair of markers, so AddTile must have succeeded twice first.
    if (hints.size() < 2) {
        Log::Info("Can't start hint show with tiles less than 2.");
        return;
    }
    if (hintsToShow <= 0) {
        Log::Info("No hints left to show.");
        // Markers added beforehand would otherwise stay on their tiles.
        DestroyHints();
        return;
    }
    state = HintState::Show;
    hintsToShow -= 1;
}

void HinterBeh::StopShow() {
    DestroyHints();
    state = HintState::NoShow;
    timeToShowHint = maxTimeToShowHint;
    // With 4 hints, the stop after the fourth show ends in NotActive, where Update no longer
    // counts.
    if (hintsToShow <= 0) state = HintState::NotActive;
}

void HinterBeh::Deactivate() {
    DestroyHints();
    state = HintState::NotActive;
}

void HinterBeh::Update(float deltaTime) {
    if (state == HintState::Show) {
        for (ObjectRef ref : hints) {
            if (GameObject* m = scene().Get(ref)) m->Rotate(hintTurnSpeed * deltaTime);
        }
    } else if (state == HintState::NoShow) {
        timeToShowHint = std::max(0.0f, timeToShowHint - deltaTime);
    }
}

void HinterBeh::DestroyHints() {
    const std::vector<ObjectRef> old = std::move(hints);
    hints.clear();
    for (ObjectRef ref : old) scene().Destroy(ref);
}

}  // namespace inlay
