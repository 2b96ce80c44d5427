// Board area: the lifecycle from starting to finished or failed, with its curtains.
#include "board/BoardAreaBeh.h"

#include <algorithm>
#include <cmath>

#include "board/BoardAreaScheme.h"
#include "board/BorderBeh.h"
#include "board/HinterBeh.h"
#include "board/TilesMoveChain.h"
#include "config/SharedConfig.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "tiles/DestroyManager.h"
#include "tiles/TileBeh.h"
#include "ui/SoundMngrBeh.h"

namespace inlay {

// Takes a board area from Created through Starting and Playing to Finishing or Failing and then
// Done, with a pair of curtains covering both ends. Update picks the handler by state, and each
// handler steps through curtains.phase with its clock in curtains.stateTime, so both must be reset
// whenever a sequence begins. Opening lightens, fades and narrows the curtains before play starts;
// closing widens them and then removes the tiles. Clear takes the area's contents down, while
// IsComplete and GetProgress only read the tiles, chains and counters.
void BoardAreaBeh::StartArea() {
    if (state != BoardAreaState::Created) {
        Log::Error("Board area started from wrong state.");
        return;
    }
    state = BoardAreaState::Starting;
    curtains.stateTime = 0.0f;
    curtains.phase = 0;
    // MakeCurtains overwrites both references, so curtains still standing have to go first, or
    // nothing here could destroy them later.
    DestroyCurtains();
    MakeCurtains();
    CurtainsScale(curtains.halfXsprite);
    const float c = curtainStartColor;
    CurtainsColor(Color(c, c, c, 1.0f));
}

void BoardAreaBeh::Update(float deltaTime) {
    switch (state) {
        case BoardAreaState::Starting:
            UpdateStarting(deltaTime);
            break;
        case BoardAreaState::Playing:
            if (ShowsHints()) SearchHint();
            break;
        case BoardAreaState::Finishing:
            UpdateFinishing(deltaTime);
            break;
        case BoardAreaState::Failing:
            UpdateFailing(deltaTime);
            break;
        default:
            break;
    }
}

// The sub-phases run in order within one frame; each adds the frame time
// before testing, so a phase that ends lets the next one start at once.
void BoardAreaBeh::UpdateStarting(float deltaTime) {
    if (curtains.phase == 0) {
        curtains.stateTime += deltaTime;
        float g;
        if (curtains.stateTime > startingLightTime) {
            curtains.stateTime -= startingLightTime;
            curtains.phase = 1;
            g = 1.0f;
        } else {
            // Grey rises in a straight line to white: a start colour of 0.2 gives 0.6 at half of
            // startingLightTime.
            g = curtainStartColor + (1.0f - curtainStartColor) * curtains.stateTime / startingLightTime;
        }
        CurtainsColor(Color(g, g, g, 1.0f));
    }
    if (curtains.phase == 1) {
        curtains.stateTime += deltaTime;
        float a;
        if (curtains.stateTime > startingFadeTime) {
            curtains.stateTime -= startingFadeTime;
            curtains.phase = 2;
            a = curtainFadedAlpha;
        } else {
            a = 1.0f - (1.0f - curtainFadedAlpha) * curtains.stateTime / startingFadeTime;
        }
        CurtainsColor(Color(1.0f, 1.0f, 1.0f, a));
    }
    if (curtains.phase == 2) {
        curtains.stateTime += deltaTime;
        float s;
        if (curtains.stateTime > startingMoveTime) {
            curtains.stateTime -= startingMoveTime;
            curtains.phase = 3;
            if (auto* h = scene().Get<HinterBeh>(hinter)) h->Create();
            // From here Update no longer calls UpdateStarting. StartMoving gives each chain of a
            // spring a further tile and sets the area sinking; for other types it does nothing.
            state = BoardAreaState::Playing;
            StartMoving();
            s = 0.01f;
        } else {
            s = curtains.halfXsprite - curtains.halfXsprite * curtains.stateTime / startingMoveTime;
        }
        CurtainsScale(s);
    }
    // Must run in the same frame that ended phase 2, because the state is already Playing and this
    // method gets no further call.
    if (curtains.phase >= 3) DestroyCurtains();
}

// Only a playing area can finish, so a second call, or one after FailArea, changes nothing and the
// first outcome stands.
void BoardAreaBeh::FinishArea() {
    if (state != BoardAreaState::Playing) return;
    state = BoardAreaState::Finishing;
    curtains.phase = 0;
    StartFinalSequence(true);
}

void BoardAreaBeh::FailArea() {
    if (state != BoardAreaState::Playing) return;
    state = BoardAreaState::Failing;
    curtains.phase = 0;
    StartFinalSequence(false);
}

// Common opening of both endings: the clock restarts, the hinter is deactivated and new curtains
// begin as thin strips, white for a finish and black for a failure. The callers set the state and
// reset the phase.
void BoardAreaBeh::StartFinalSequence(bool light) {
    curtains.stateTime = 0.0f;
    if (auto* h = scene().Get<HinterBeh>(hinter)) h->Deactivate();
    DestroyCurtains();
    MakeCurtains();
    CurtainsScale(SharedConfig::spriteScale * 0.01f);
    const float v = light ? 1.0f : 0.0f;
    CurtainsColor(Color(v, v, v, curtainFadedAlpha));
}

void BoardAreaBeh::UpdateFinishing(float deltaTime) {
    if (curtains.phase == 0) {
        curtains.stateTime += deltaTime;
        float s;
        if (curtains.stateTime > finishingTimePhase1) {
            curtains.stateTime -= finishingTimePhase1;
            curtains.phase = 1;
            // Tiles go in the step that brings the curtains to full width, not earlier, while the
            // board still shows between them.
            RemoveAllTiles();
            s = curtains.halfXsprite;
        } else {
            s = curtains.halfXsprite * curtains.stateTime / startingMoveTime;
        }
        CurtainsScale(s);
    }
    // Phases 1 and 2 only let time pass with the curtains closed. Done is set after both, and the
    // curtains are destroyed in that same frame.
    if (curtains.phase == 1) {
        curtains.stateTime += deltaTime;
        if (curtains.stateTime > finishingTimePhase2) {
            curtains.stateTime -= finishingTimePhase2;
            curtains.phase = 2;
        }
    }
    if (curtains.phase == 2) {
        curtains.stateTime += deltaTime;
        if (curtains.stateTime > finishingTimePhase3) {
            curtains.stateTime -= finishingTimePhase3;
            curtains.phase = 3;
            state = BoardAreaState::Done;
        }
    }
    if (curtains.phase >= 3) DestroyCurtains();
}

void BoardAreaBeh::UpdateFailing(float deltaTime) {
    if (curtains.phase == 0) {
        curtains.stateTime += deltaTime;
        float s;
        if (curtains.stateTime > failingTimePhase1) {
            curtains.stateTime -= failingTimePhase1;
            curtains.phase = 1;
            RemoveAllTiles();
            if (auto* snd = SoundMngrBeh::Published()) snd->PlayFailShut1();
            s = curtains.halfXsprite;
        } else {
            s = curtains.halfXsprite * curtains.stateTime / failingTimePhase1;
        }
        CurtainsScale(s);
    }
    if (curtains.phase == 1) {
        curtains.stateTime += deltaTime;
        if (curtains.stateTime > failingTimePhase2) {
            curtains.stateTime -= failingTimePhase2;
            curtains.phase = 2;
        }
    }
    // The closed dark curtains stay until the area is cleared.
    if (curtains.phase >= 2) state = BoardAreaState::Done;
}

void BoardAreaBeh::RemoveAllTiles() {
    const std::vector<ObjectRef> all = tiles;
    for (ObjectRef ref : all) {
        if (auto* t = scene().Get<TileBeh>(ref))
            t->RemoveTile({.countAsProgress = false, .keepParts = true, .withSound = false});
    }
}

void BoardAreaBeh::MakeCurtains() {
    if (!curtainBase) return;
    Vec3 p = gameObject()->Position();
    curtains.left = curtainBase->Instantiate(scene(), p, 0.0f);
    curtains.right = curtainBase->Instantiate(scene(), p, 0.0f);
}

void BoardAreaBeh::DestroyCurtains() {
    if (!Engine::Exists()) return;
    scene().Destroy(curtains.left);
    scene().Destroy(curtains.right);
    curtains.left.Reset();
    curtains.right.Reset();
}

// Changes the width of both curtains while their outer edges stay in place. With halfXsprite 4 and
// a sprite width of 1, a scale of 4 puts the centres 2 away from the middle, so the curtains meet
// there; a scale of 2 puts them 3 away and leaves a gap of 2 on each side of the middle.
void BoardAreaBeh::CurtainsScale(float s) {
    GameObject* left = scene().Get(curtains.left);
    GameObject* right = scene().Get(curtains.right);
    if (!left || !right) return;
    Vec3 p = gameObject()->Position();
    Vec3 offset((curtains.halfXsprite - s * 0.5f) * curtainSpriteWidth, 0.0f, 0.0f);
    left->SetLocalScale({s, curtains.sizeYsprite, 1.0f});
    right->SetLocalScale({s, curtains.sizeYsprite, 1.0f});
    left->SetPosition(p - offset);
    right->SetPosition(p + offset);
}

void BoardAreaBeh::CurtainsColor(Color color) {
    GameObject* left = scene().Get(curtains.left);
    GameObject* right = scene().Get(curtains.right);
    if (!left || !right) return;
    if (left->renderer) left->renderer->color = color;
    if (right->renderer) right->renderer->color = color;
}

// A puzzle is complete when its tile list is empty, other types when every chain reports itself
// empty, which also holds when there are no chains.
bool BoardAreaBeh::IsComplete() const {
    if (!scheme) return false;
    if (scheme->GetAreaType() == BoardAreaType::Puzzle) return tiles.empty();
    return std::all_of(chains.begin(), chains.end(), [](const auto& c) { return c->IsAllEmpty(); });
}

// Gives a share from 0 upwards, or -1 where progress has no meaning: no scheme, or a type other
// than Spring and Puzzle. A puzzle of 4 by 5 cells with 15 tiles left gives (20 - 15) / 20 = 0.25.
// A spring with no known full count falls back to HeldTilesProgress.
float BoardAreaBeh::GetProgress() const {
    if (!scheme) return -1.0f;
    switch (scheme->GetAreaType()) {
        case BoardAreaType::Spring:
            if (filling.nFullPuzzleTiles == 0) return HeldTilesProgress();
            return static_cast<float>(removal.nCompletedTiles) / static_cast<float>(filling.nFullPuzzleTiles);
        case BoardAreaType::Puzzle: {
            BoardCoords size = scheme->GetSize();
            int cells = size.x * size.y;
            return static_cast<float>(cells - static_cast<int>(tiles.size())) / static_cast<float>(cells);
        }
        default:
            return -1.0f;
    }
}

void BoardAreaBeh::Clear() {
    if (!Engine::Exists()) return;
    Scene& sc = scene();
    sc.Destroy(hinter);
    hinter.Reset();
    filling.waitingTiles.clear();
    for (auto& chain : chains) chain->Clear();
    chains.clear();
    // The list is emptied before the tiles are destroyed, so nothing that reads it meanwhile meets
    // a dying tile. The explicit clear is needed because a moved-from vector has no guaranteed
    // content.
    const std::vector<ObjectRef> all = std::move(tiles);
    tiles.clear();
    for (ObjectRef ref : all) sc.Destroy(ref);
    if (auto* b = sc.Get<BorderBeh>(border)) b->Clear();
    borderPieces.clear();
    DestroyCurtains();
    if (destroyer) destroyer->Clear();
}

}  // namespace inlay
