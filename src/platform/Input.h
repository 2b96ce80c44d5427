// Touches, the pointer, the back key and the keys that move the keyboard's
// focus, as the game sees them in one frame.
//
// Backends and automation queue events at any time; BeginFrame applies them,
// so every event is seen for exactly one frame in its phase.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace inlay {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// What a key or a gamepad button asks of the game besides the back key: the
// arrows (a gamepad's d-pad and stick) move the focus, Press taps what has it
// (Enter, Space, A), Next and Previous cycle through it (Tab, Shift+Tab),
// Pause pauses a level (P, Start).
enum class NavKey { Up, Down, Left, Right, Press, Next, Previous, Pause };

// The navigation key of a browser's key name (KeyboardEvent.key: "ArrowUp",
// "Enter", " ", "Tab", "p" ...); none for other keys, a held Enter, Space or
// P, and Alt+Enter (the window's).
std::optional<NavKey> NavKeyFromName(std::string_view key, bool shift, bool alt, bool repeat);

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
    // This frame's navigation keys, in the order they came.
    const std::vector<NavKey>& Keys() const { return keys_; }
    bool KeyPressed(NavKey key) const;
    // A touch began or the mouse moved or pressed this frame: the player is
    // at the screen, not the keys.
    bool PointerActive() const { return pointerActive_; }
    // Where a mouse rests over the screen, for hover highlights; none after a
    // finger touches, and once the mouse has left.
    std::optional<Vec2> Hover() const { return hover_; }
    // Tells one frame's input from any other's, of this input or another.
    long FrameSerial() const { return frameSerial_; }

    // Takes this frame's touches, pointer press and release, back and other keys away
    // from everything that reads input after it (a full-screen advert covering
    // the game). Touches taken this way are forgotten: their later moves and
    // ends are ignored.
    void ConsumeAll() {
        touches_.clear();
        pointerHeld_ = pointerPressed_ = pointerReleased_ = backPressed_ = pointerActive_ = false;
        keys_.clear();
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
    void QueueKey(NavKey key);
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
        Key,
        CancelAll,
        Hover,
        HoverEnd
    };
    struct Event {
        Kind kind;
        int fingerId = 0;
        Vec2 position;
        NavKey key = NavKey::Press;
    };

    Touch* FindTouch(int fingerId);

    std::vector<Event> queue_;
    std::vector<Event> deferred_;
    std::vector<Touch> touches_;
    std::vector<NavKey> keys_;
    Vec2 pointer_;
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    bool backPressed_ = false;
    bool pointerActive_ = false;
    std::optional<Vec2> hover_;
    long frameSerial_ = 0;
    static inline long lastFrameSerial_ = 0;
};

}  // namespace inlay
