// A portrait game in a window of any shape. A window up to 0.8 as wide as it
// is tall is the game's screen, and so is a landscape one (at least 1.25 as
// wide as tall: a desktop, a tablet held sideways), where the game lays
// itself out for the width: the board in the middle at the full height,
// its labels in the columns beside it. A window in between shows the game
// in a centred strip of 0.8, the window's full height, with calm side bars
// (the background, darkened) left and right. Taps that begin on a bar reach
// nothing. The desktop window, the browser page and the headless
// screenshots all go through here, so a window looks like a phone or a
// tablet of the same shape.
#pragma once

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Math.h"

namespace inlay {

class Scene;

// The widest screen shape (width / height) the game is laid out for.
constexpr float kWidestPortraitAspect = 0.8f;
// The narrowest shape laid out for the width: the columns beside the
// board are wide enough for its labels from here on.
constexpr float kNarrowestLandscapeAspect = 1.25f;
// How much of its colour the background keeps on the side bars.
constexpr float kSideBarShade = 0.45f;
// In a landscape screen the board keeps to a middle band this share of the
// screen's height wide; the columns left and right of it hold the labels,
// the right one the pause button and, at its bottom, the banner.
constexpr float kLandscapeBoardBand = 0.72f;

// Whether the game's screen is laid out for the width.
bool IsLandscape(const Screen& screen);
// The right edge of the left column and the left edge of the right one, in
// the screen's pixels (the middle band between them is the board's).
struct SideColumns {
    float leftEnd = 0.0f;
    float rightStart = 0.0f;
    float RightWidth(const Screen& screen) const;
};
SideColumns LandscapeColumns(const Screen& screen);

// Sets the window's size in pixels and the game's screen within it.
void SetWindowSize(Screen& screen, int windowWidth, int windowHeight);
// Pixels from the window's bottom-left corner to pixels of the game's screen.
Vec2 WindowToScreen(const Screen& screen, Vec2 windowPixels);
// And back: pixels of the game's screen to pixels from the window's bottom-left corner.
Vec2 ScreenToWindow(const Screen& screen, Vec2 screenPixels);
// Whether a point in the game's screen pixels lies on the game's screen.
bool OnScreen(const Screen& screen, Vec2 screenPixels);

// The scene's draw list for the whole window: the game's screen in the
// middle, everything on it clipped to it, and the side bars when there are
// any; built into `list`, whose memory is kept.
void BuildWindowDrawList(const Scene& scene, const Camera& camera, const Screen& screen, DrawList& list);
DrawList BuildWindowDrawList(const Scene& scene, const Camera& camera, const Screen& screen);

}  // namespace inlay
