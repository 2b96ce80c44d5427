// One tile on a board area: a figure (gem) or a place (hole).
#pragma once

#include "platform/Scene.h"

namespace inlay {

enum class TileState : int { NotActive = 0, Active = 1, PartsFlyBeforeRemove = 2, Removing = 3, Done = 4 };

class TileBeh : public Behaviour {
public:
    // The tap handler, called by the touch dispatcher.
    void Click();

    TileState state = TileState::NotActive;
};

}  // namespace inlay
