// The one tap path of every screen: each frame, the touches that began click
// the buttons under them and at most one tile, the first one touched, after
// the buttons. A key that taps (ui/KeyFocus.h) is one more touch, at the
// centre of what has the focus. A button is an object tagged "Button" (sprite buttons, level
// boxes, sliders) or a control of a screen-space panel (the main menu), a
// tile an object tagged "BaseTile"; objects are reached through the
// TapTarget they carry, a panel as a TapPanel. The active screen calls Update in its frame
// update; the taps of a frame are dispatched once, by the first call, so two
// screens that overlap for a frame never click a button twice.
#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace inlay {

// What a tap on a "Button" or "BaseTile" object reaches.
class TapTarget {
  public:
    virtual ~TapTarget() = default;
    virtual void Click() = 0;
    // Whether the keyboard's focus may rest on it now.
    virtual bool Focusable() const { return true; }
    // Moves its value one step left (-1) or right (+1) for an arrow key;
    // false where the arrow moves the focus on instead.
    virtual bool Step(int /*direction*/) { return false; }
};

// Where a control is: its centre and size in the world.
struct ControlBox {
    Vec3 center;
    Vec2 size;
};

// A panel drawn over the scene in screen space, whose controls are not scene
// objects. Its controls come first: a tap it takes ends the frame's taps.
class TapPanel {
  public:
    virtual ~TapPanel() = default;
    // Presses the control at a screen position; false when there is none.
    virtual bool TakeTap(Vec2 screenPos) = 0;
    // Where its controls are now, for the keyboard's focus; a tap at a box's
    // centre presses its control.
    virtual std::vector<ControlBox> ControlBoxes() const { return {}; }
};

namespace TouchDispatch {

// The "Button" or "BaseTile" object under a screen position, or a null ref.
ObjectRef ClickRay(Vec2 screenPos);
// Clicks the buttons and at most one tile under the touches that began this
// frame, on the first call of the frame; returns the tile it clicked, if any
// (a later call of the same frame clicks nothing and returns the same).
// `panel`, when given, is offered every new touch first.
ObjectRef Update(TapPanel* panel = nullptr);

}  // namespace TouchDispatch
}  // namespace inlay
