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

// Runs a board area through its states and hides the changes behind two curtain sprites. StartArea
// puts up closed curtains, and the end of their opening sets Playing and starts the movement. From
// Playing, FinishArea or FailArea closes them again, and the matching update removes the tiles
// once they have met, then sets Done. Update is the per-frame entry and dispatches on state, while
// stateTime and a sub-state number hold the position within a sequence.
void BoardAreaBeh::StartArea() {
    if (state != BoardAreaState::Created) {
        Log::Error("Board area started from wrong state.");
        return;
    }
    state = BoardAreaState::Starting;
    stateTime = 0.0f;
    startingSubState = 0;
    // MakeCurtains overwrites both references, so an older pair must be destroyed first or it
    // would stay in the scene with nothing pointing to it.
    DestroyCurtains();
    MakeCurtains();
    // Scale and colour act only on an existing pair, so they come after MakeCurtains. At
    // halfXsprite the two curtains meet in the middle.
    CurtainsScale(halfXsprite);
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
    if (startingSubState == 0) {
        stateTime += deltaTime;
        float g;
        if (stateTime > startingLightTime) {
            // The overshoot is carried into the next phase: with a light time of 1.0 and a
            // stateTime of 1.02, the fade starts from 0.02.
            stateTime -= startingLightTime;
            startingSubState = 1;
            g = 1.0f;
        } else {
            // Linear from curtainStartColor up to white. With a start of 0.2 and half the time
            // gone it gives 0.2 + 0.8 * 0.5 = 0.6.
            g = curtainStartColor + (1.0f - curtainStartColor) * stateTime / startingLightTime;
        }
        CurtainsColor(Color(g, g, g, 1.0f));
    }
    if (startingSubState == 1) {
        stateTime += deltaTime;
        float a;
        if (stateTime > startingFadeTime) {
            stateTime -= startingFadeTime;
            startingSubState = 2;
            a = curtainFadedAlpha;
        } else {
            a = 1.0f - (1.0f - curtainFadedAlpha) * stateTime / startingFadeTime;
        }
        CurtainsColor(Color(1.0f, 1.0f, 1.0f, a));
    }
    if (startingSubState == 2) {
        stateTime += deltaTime;
        float s;
        if (stateTime > startingMoveTime) {
            stateTime -= startingMoveTime;
            startingSubState = 3;
            // Update searches for hints as soon as the state is Playing, so the hinter gets its
            // Create call first.
            if (auto* h = scene().Get<HinterBeh>(hinter)) h->Create();
            state = BoardAreaState::Playing;
            StartMoving();
            s = 0.01f;
        } else {
            s = halfXsprite - halfXsprite * stateTime / startingMoveTime;
        }
        CurtainsScale(s);
    }
    // This must happen in the same call that ended the move, because the state is Playing by now
    // and Update no longer comes here.
    if (startingSubState >= 3) DestroyCurtains();
}

void BoardAreaBeh::FinishArea() {
    if (state != BoardAreaState::Playing) return;
    state = BoardAreaState::Finishing;
    finishingSubState = 0;
    StartFinalSequence(true);
}

// Accepted only while Playing, so the first of FinishArea and FailArea wins and a later call
// changes nothing.
void BoardAreaBeh::FailArea() {
    if (state != BoardAreaState::Playing) return;
    state = BoardAreaState::Failing;
    failingSubState = 0;
    StartFinalSequence(false);
}

// The new curtains start almost without width at the outer edges, white for a finished area and
// black for a failed one. The update of the current state then widens them.
void BoardAreaBeh::StartFinalSequence(bool light) {
    stateTime = 0.0f;
    if (auto* h = scene().Get<HinterBeh>(hinter)) h->Deactivate();
    DestroyCurtains();
    MakeCurtains();
    CurtainsScale(SharedConfig::spriteScale * 0.01f);
    const float v = light ? 1.0f : 0.0f;
    CurtainsColor(Color(v, v, v, curtainFadedAlpha));
}

void BoardAreaBeh::UpdateFinishing(float deltaTime) {
    if (finishingSubState == 0) {
        stateTime += deltaTime;
        float s;
        if (stateTime > finishingTimePhase1) {
            stateTime -= finishingTimePhase1;
            finishingSubState = 1;
            RemoveAllTiles();
            s = halfXsprite;
        } else {
            s = halfXsprite * stateTime / startingMoveTime;
        }
        CurtainsScale(s);
    }
    // The two remaining phases only wait with the curtains closed and the tiles already told to
    // go.
    if (finishingSubState == 1) {
        stateTime += deltaTime;
        if (stateTime > finishingTimePhase2) {
            stateTime -= finishingTimePhase2;
            finishingSubState = 2;
        }
    }
    if (finishingSubState == 2) {
        stateTime += deltaTime;
        if (stateTime > finishingTimePhase3) {
            stateTime -= finishingTimePhase3;
            finishingSubState = 3;
            state = BoardAreaState::Done;
        }
    }
    if (finishingSubState >= 3) DestroyCurtains();
}

void BoardAreaBeh::UpdateFailing(float deltaTime) {
    if (failingSubState == 0) {
        stateTime += deltaTime;
        float s;
        if (stateTime > failingTimePhase1) {
            stateTime -= failingTimePhase1;
            failingSubState = 1;
            RemoveAllTiles();
            if (auto* snd = SoundMngrBeh::Published()) snd->PlayFailShut1();
            s = halfXsprite;
        } else {
            s = halfXsprite * stateTime / failingTimePhase1;
        }
        CurtainsScale(s);
    }
    if (failingSubState == 1) {
        stateTime += deltaTime;
        if (stateTime > failingTimePhase2) {
            stateTime -= failingTimePhase2;
            failingSubState = 2;
        }
    }
    // The closed dark curtains stay until the area is cleared.
    if (failingSubState >= 2) state = BoardAreaState::Done;
}

void BoardAreaBeh::RemoveAllTiles() {
    // Works on a copy, so the loop stays valid even if a removal changes the tile list.
    const std::vector<ObjectRef> all = tiles;
    for (ObjectRef ref : all) {
        if (auto* t = scene().Get<TileBeh>(ref))
            t->RemoveTile({.countAsProgress = false, .keepParts = true, .withSound = false});
    }
}

void BoardAreaBeh::MakeCurtains() {
    if (!curtainBase) return;
    Vec3 p = gameObject()->Position();
    curtainLeft = curtainBase->Instantiate(scene(), p, 0.0f);
    curtainRight = curtainBase->Instantiate(scene(), p, 0.0f);
}

// Resetting the references makes CurtainsScale and CurtainsColor do nothing until a new pair is
// made, and lets this be called repeatedly.
void BoardAreaBeh::DestroyCurtains() {
    if (!Engine::Exists()) return;
    scene().Destroy(curtainLeft);
    scene().Destroy(curtainRight);
    curtainLeft.Reset();
    curtainRight.Reset();
}

void BoardAreaBeh::CurtainsScale(float s) {
    GameObject* left = scene().Get(curtainLeft);
    GameObject* right = scene().Get(curtainRight);
    if (!left || !right) return;
    Vec3 p = gameObject()->Position();
    // Keeps each curtain's outer edge fixed while its width changes, given a centred sprite. With
    // halfXsprite 4 and a sprite width of 1, s = 4 puts the centre at 2 and covers 0 to 4; s = 1
    // puts it at 3.5 and covers 3 to 4.
    Vec3 offset((halfXsprite - s * 0.5f) * curtainSpriteWidth, 0.0f, 0.0f);
    left->SetLocalScale({s, sizeYsprite, 1.0f});
    right->SetLocalScale({s, sizeYsprite, 1.0f});
    left->SetPosition(p - offset);
    right->SetPosition(p + offset);
}

void BoardAreaBeh::CurtainsColor(Color color) {
    GameObject* left = scene().Get(curtainLeft);
    GameObject* right = scene().Get(curtainRight);
    if (!left || !right) return;
    if (left->renderer) left->renderer->color = color;
    if (right->renderer) right->renderer->color = color;
}

// A puzzle is complete when its tile list is empty, other areas when every chain reports itself
// empty. An empty chain list counts as complete too.
bool BoardAreaBeh::IsComplete() const {
    if (!scheme) return false;
    if (scheme->GetAreaType() == BoardAreaType::Puzzle) return tiles.empty();
    return std::all_of(chains.begin(), chains.end(), [](const auto& c) { return c->IsAllEmpty(); });
}

// Returns a fraction, or -1 where there is no scheme or the area type has no measure. A 5 by 4
// puzzle with 5 tiles left gives (20 - 5) / 20 = 0.75.
float BoardAreaBeh::GetProgress() const {
    if (!scheme) return -1.0f;
    switch (scheme->GetAreaType()) {
        case BoardAreaType::Spring:
            if (nFullPuzzleTiles == 0) return HeldTilesProgress();
            return static_cast<float>(nCompletedTiles) / static_cast<float>(nFullPuzzleTiles);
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
    waitingTilesList.clear();
    for (auto& chain : chains) chain->Clear();
    chains.clear();
    // The member list is emptied before the first tile is destroyed, so nothing that runs during
    // the destruction can find a dying tile in it.
    const std::vector<ObjectRef> all = std::move(tiles);
    tiles.clear();
    for (ObjectRef ref : all) sc.Destroy(ref);
    if (auto* b = sc.Get<BorderBeh>(border)) b->Clear();
    borderPieces.clear();
    DestroyCurtains();
    if (destroyer) destroyer->Clear();
}

}  // namespace inlay
