// The one touch-slot policy of every host: which touch index the mouse and
// each finger take. Touch 0 is the mouse or the first finger, whichever came
// down while touch 0 was free; it also moves the pointer (sliders follow
// it). Further fingers take the lowest free index from 1. A mouse press while
// a finger holds touch 0 is ignored, as is a finger beyond the last index.
//
// A press that begins off the game's screen (on a side bar of a wide
// window, see PortraitViewport.h) takes no touch and reaches nothing.
//
// The mouse also hovers over the screen (Input::Hover); a finger that
// touches ends the hover, so a touch screen never shows one.
//
// Hosts translate their events into these calls; the policy queues them on
// the engine's input.
#pragma once

#include <array>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace inlay {

// A finger as a host names it: its device (touch screen) and its number
// there, unique while it is down.
struct FingerId {
    long long device = 0;
    long long finger = 0;
    bool operator==(const FingerId&) const = default;
};

class TouchSlots {
  public:
    static constexpr int kMaxTouches = 10;

    explicit TouchSlots(Input& input, const Screen* screen = nullptr) : input_(input), screen_(screen) {}

    void MouseDown(Vec2 p);
    // A moving mouse that holds no touch moves the pointer alone (hover).
    void MouseMove(Vec2 p);
    void MouseUp(Vec2 p);

    void FingerDown(FingerId id, Vec2 p);
    void FingerMove(FingerId id, Vec2 p);
    void FingerUp(FingerId id, Vec2 p);

    // A browser's touch event: the fingers it names changed (started, moved,
    // or ended or were cancelled). Browsers name fingers by one number.
    enum class BrowserTouch { Start, Move, End };
    void BrowserTouches(BrowserTouch change, int count, const long* ids, const Vec2* points);

    // Forgets every held touch (the host has queued a cancel of all input).
    void Reset();

    // The touch index of a finger that is down, or -1.
    int IndexOf(FingerId finger) const;

  private:
    enum class Holder { Free, Mouse, Finger };
    struct Slot {
        Holder holder = Holder::Free;
        FingerId finger;
    };

    bool OffScreen(Vec2 p) const;
    void Hover(Vec2 p);

    Input& input_;
    const Screen* screen_;  // null: every press is on the screen
    std::array<Slot, kMaxTouches> slots_{};
};

}  // namespace inlay
