// Touches, the pointer and the back key, as the game sees them in one frame.
//
// Backends and automation queue events at any time; BeginFrame applies them,
// so every event is seen for exactly one frame in its phase.
#pragma once

#include <optional>
#include <vector>

#include "platform/Math.h"

namespace inlay {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // pixels, origin at the bottom-left
};

class Input {
  public:
    // The game's view of this frame.
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    Vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerPressedThisFrame() const { return pointerPressed_; }
    bool PointerReleasedThisFrame() const { return pointerReleased_; }
    bool BackPressed() const { return backPressed_; }
    // Where a mouse rests over the screen, for hover highlights; none after a
    // finger touches, and once the mouse has left.
    std::optional<Vec2> Hover() const { return hover_; }
    // Tells one frame's input from any other's, of this input or another.
    long FrameSerial() const { return frameSerial_; }

    // Takes this frame's touches, pointer press and release and back key away
    // from everything that reads input after it (a full-screen advert covering
    // the game). Touches taken this way are forgotten: their later moves and
    // ends are ignored.
    void ConsumeAll() {
        touches_.clear();
        pointerHeld_ = pointerPressed_ = pointerReleased_ = backPressed_ = false;
        hover_.reset();
    }

    // Event queue, filled by a backend or by automation.
    void QueueTouchDown(int fingerId, Vec2 position);
    void QueueTouchMove(int fingerId, Vec2 position);
    void QueueTouchUp(int fingerId, Vec2 position);
    void QueuePointerMove(Vec2 position);
    void QueuePointerDown(Vec2 position);
    void QueuePointerUp(Vec2 position);
    void QueueBack();
    void QueueHover(Vec2 position);
    void QueueHoverEnd();
    // A mouse acts as touch 0 and as the pointer.
    void QueueMouseDown(Vec2 position);
    void QueueMouseMove(Vec2 position);
    void QueueMouseUp(Vec2 position);
    // Ends every touch and releases the pointer (focus lost).
    void QueueCancelAll();

    // Called by the host at the start of every frame.
    void BeginFrame();

  private:
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        PointerMove,
        PointerDown,
        PointerUp,
        Back,
        CancelAll,
        Hover,
        HoverEnd
    };
    struct Event {
        Kind kind;
        int fingerId = 0;
        Vec2 position;
    };

    Touch* FindTouch(int fingerId);

    std::vector<Event> queue_;
    std::vector<Event> deferred_;
    std::vector<Touch> touches_;
    Vec2 pointer_;
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    bool backPressed_ = false;
    std::optional<Vec2> hover_;
    long frameSerial_ = 0;
    static inline long lastFrameSerial_ = 0;
};

}  // namespace inlay
