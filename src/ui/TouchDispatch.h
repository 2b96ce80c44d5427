// The touch dispatcher: each frame, the touches that began click the sprite
// buttons under them and at most one tile, the first one touched, after the
// buttons. A tile is anything tagged "BaseTile" that carries a TapTarget.
#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

namespace inlay {

// What a tap on a "BaseTile" object reaches.
class TapTarget {
  public:
    virtual ~TapTarget() = default;
    virtual void Click() = 0;
};

namespace TouchDispatch {

// The "Button" or "BaseTile" object under a screen position, or a null ref.
ObjectRef ClickRay(Vec2 screenPos);
// Clicks the buttons and at most one tile under the touches that began this
// frame; returns the tile it clicked, if any.
ObjectRef Update();

}  // namespace TouchDispatch
}  // namespace inlay
