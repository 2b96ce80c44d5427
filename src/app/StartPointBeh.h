// Takes the game from the menu to the level or the endless mode chosen on
// the command line, through the controller's own paths, as soon as the
// start-up frames have brought it to the menu. Acts once.
#pragma once

#include "app/CommandLine.h"
#include "platform/Scene.h"

namespace inlay {

class StartPointBeh : public Behaviour {
  public:
    // Set by its creator.
    ObjectRef game;
    StartKind start = StartKind::Menu;
    int level = 1;

    void Update(float deltaTime) override;
    bool IsDone() const { return done; }

  private:
    bool done = false;
};

}  // namespace inlay
