// The desktop host's mouse and touch-screen events as the game's input,
// through the shared touch-slot policy (platform/TouchSlots.h). The left
// mouse button is the mouse; mouse events that SDL makes up from a finger
// are left out, since the finger itself is counted.
#pragma once

#include <functional>
#include <utility>

#include "platform/Camera.h"
#include "platform/TouchSlots.h"

union SDL_Event;

namespace inlay {

class SdlInput {
  public:
    // `windowToPixels` turns a window point (window units, top-left origin)
    // into screen pixels (bottom-left origin); fingers come normalised to
    // the screen.
    SdlInput(Input& input, const Screen& screen, std::function<Vec2(float, float)> windowToPixels)
        : slots_(input), screen_(screen), windowToPixels_(std::move(windowToPixels)) {}

    // Handles a mouse button, mouse motion or finger event; false for any other.
    bool Handle(const SDL_Event& e);
    // Forgets what is held (focus lost; the host cancels the input itself).
    void Reset() { slots_.Reset(); }

  private:
    TouchSlots slots_;
    const Screen& screen_;
    std::function<Vec2(float, float)> windowToPixels_;
};

}  // namespace inlay
