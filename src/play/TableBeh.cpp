#include "play/TableBeh.h"

// Filled in with level play.

namespace inlay {

void TableBeh::StartLevel() { state = TableState::Starting; }
void TableBeh::StopPlaying() { state = TableState::NotActive; }

}  // namespace inlay
