#include "board/BoardAreaBeh.h"

// Filled in with the board areas.

namespace inlay {

void BoardAreaBeh::Create(std::shared_ptr<BoardAreaScheme>, bool, bool, CompletedTileEvent) {
    state = BoardAreaState::Created;
}
void BoardAreaBeh::StartArea() { state = BoardAreaState::Playing; }
void BoardAreaBeh::UpdateArea(float) {}
bool BoardAreaBeh::IsComplete() const { return true; }
void BoardAreaBeh::FinishArea() { state = BoardAreaState::Done; }
void BoardAreaBeh::FailArea() { state = BoardAreaState::Done; }
float BoardAreaBeh::GetProgress() const { return -1.0f; }
void BoardAreaBeh::Clear() {}

}  // namespace inlay
