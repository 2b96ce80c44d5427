// Play without a mouse: the keyboard's and gamepad's focus.
//
// The focus rests on one of the controls a tap can reach now: a focusable
// "Button" or "BaseTile" object that a tap at its centre hits, or a control of
// the screen-space panel. The arrows move it to the nearest control in their
// direction, whatever board area or row it is in; Next and Previous cycle
// through them in reading order; Left and Right move a slider that has it
// instead; Press taps it, as a touch at its centre would, through the one tap
// path (ui/TouchDispatch.h). A ring round it shows it, from the first key
// press (which only shows it) until the next mouse or touch input. When what
// had the focus goes away, the focus passes to the control nearest to where
// it was. It starts on the first control in reading order, the first tile of
// the board in a level.
#pragma once

#include <optional>
#include <vector>

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Texture.h"
#include "ui/TouchDispatch.h"

namespace inlay {
namespace KeyFocus {

// The finger id of a key's tap among the frame's touches.
constexpr int kKeyTouchId = -100;
// Drawn above every screen, under the fades and the adverts (layer "InterLevel").
constexpr int kRingOrder = 20000;
// The gap between the ring's line and the box it is round, in world units.
constexpr float kRingGap = 0.04f;

// A place the focus can rest on: a scene object, or a control of the panel.
struct Spot {
    ObjectRef object;
    int panelControl = -1;
    ControlBox box;
};

// Every place the focus can rest on now.
std::vector<Spot> Spots(TapPanel* panel);
// The index of the spot an arrow leads to from spots[from]: the nearest one in
// its direction, those within 45 degrees of it first; none when no spot lies
// that way.
std::optional<size_t> Neighbour(const std::vector<Spot>& spots, size_t from, NavKey arrow);
// The spots' indices in reading order: rows from the top, each from the left.
std::vector<size_t> ReadingOrder(const std::vector<Spot>& spots);

// Applies this frame's keys, once a frame, from the tap path; the screen point
// where a key taps this frame, if one does.
std::optional<Vec2> Update(TapPanel* panel);

// Whether the ring shows, and round what.
bool Shown();
std::optional<Spot> Focused();
// The ring's children: its nine-cut picture's eight pieces (none without a picture).
ObjectRef Ring();

// The ring's picture, cut in thirds each way: the corners keep their shape,
// the edges stretch.
void SetRingSprite(SpritePtr sprite);
// Forgets the focus, the ring and its picture (a new scene gives it again).
void Reset();

}  // namespace KeyFocus
}  // namespace inlay
