// The desktop host's mouse, touch-screen, key and gamepad events as the
// game's input. Mouse and fingers go through the shared touch-slot policy
// (platform/TouchSlots.h): the left mouse button is the mouse; mouse events
// that SDL makes up from a finger are left out, since the finger itself is
// counted. Keys and gamepad buttons become the same navigation keys
// (platform/Input.h): Escape and B are the back key; the arrows, a gamepad's
// d-pad and its left stick move the focus; Enter, Space and A tap; Tab and
// Shift+Tab, and the shoulder buttons, cycle; P and Start pause. Gamepads
// are opened as they are plugged in (and those present at the start, which
// SDL announces the same way) and closed as they go.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/TouchSlots.h"

union SDL_Event;
struct _SDL_GameController;

namespace inlay {

class SdlInput {
  public:
    // A held d-pad or stick presses its arrow at once, again after kRepeatDelay
    // seconds, then every kRepeatPeriod.
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatPeriod = 0.12;
    // How far the stick must lean (of its full travel) to count as an arrow.
    static constexpr float kStickDeadZone = 0.5f;

    // `windowToPixels` turns a window point (window units, top-left origin)
    // into screen pixels (bottom-left origin); fingers come normalised to
    // the screen.
    SdlInput(Input& input, const Screen& screen, std::function<Vec2(float, float)> windowToPixels)
        : input_(input),
          slots_(input, &screen),
          screen_(screen),
          windowToPixels_(std::move(windowToPixels)) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Handles a mouse, finger, key or game controller event; false for any other.
    bool Handle(const SDL_Event& e);
    // Repeats a held d-pad or stick's arrow; called every frame with the real time it took.
    void Tick(double seconds);
    // Forgets what is held (focus lost; the host cancels the input itself).
    void Reset();
    // Gamepads open now.
    int ControllerCount() const { return static_cast<int>(controllers_.size()); }

  private:
    bool HandlePointer(const SDL_Event& e);
    void HandleKey(const SDL_Event& e);
    void HandleController(const SDL_Event& e);
    void HoldDirection();

    Input& input_;
    TouchSlots slots_;
    const Screen& screen_;
    std::function<Vec2(float, float)> windowToPixels_;
    std::vector<_SDL_GameController*> controllers_;
    std::optional<NavKey> dpad_;           // the d-pad arrow held, if any
    std::optional<NavKey> stick_;          // the arrow the left stick leans to, if any
    float stickX_ = 0.0f, stickY_ = 0.0f;  // -1 … 1, y down
    std::optional<NavKey> held_;
    double untilRepeat_ = 0.0;
};

}  // namespace inlay
