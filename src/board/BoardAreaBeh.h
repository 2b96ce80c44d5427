// One board area during a level: creation and filling, lifecycle, removal
// bookkeeping, movement and hints.
#pragma once

#include <memory>

#include "board/BoardAreaState.h"
#include "board/CompletedTileEvent.h"
#include "platform/Scene.h"

namespace inlay {

class BoardAreaScheme;

class BoardAreaBeh : public Behaviour {
public:
    void Create(std::shared_ptr<BoardAreaScheme> _scheme, bool _useBorder, bool _deleteOutOfSight,
                CompletedTileEvent newCompletedTileEvent);
    void StartArea();
    BoardAreaState GetState() const { return state; }
    void UpdateArea(float deltaTime);
    bool IsComplete() const;
    bool IsFailed() const { return failed; }
    void FinishArea();
    void FailArea();
    float GetProgress() const;
    void Clear();

    BoardAreaState state = BoardAreaState::NotCreated;
    bool failed = false;
};

}  // namespace inlay
