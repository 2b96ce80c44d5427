/*
 * Turns input events that arrive at any time into a steady picture of one frame. The Queue methods
 * only append to a list, and nothing a reader sees changes until BeginFrame replays that list in
 * arrival order. It first clears the marks that last one frame, then applies releases held over
 * from the frame before, then the new events. Touches and the pointer are tracked separately, so a
 * mouse action is queued once for each.
 */
#include "platform/Input.h"

#include <algorithm>

namespace inlay {

// Order matters here: arrows and Tab are matched before the repeat test, so holding them keeps
// moving the focus, while the keys below it act once per physical press.
std::optional<NavKey> NavKeyFromName(std::string_view key, bool shift, bool alt, bool repeat) {
    if (key == "ArrowUp") return NavKey::Up;
    if (key == "ArrowDown") return NavKey::Down;
    if (key == "ArrowLeft") return NavKey::Left;
    if (key == "ArrowRight") return NavKey::Right;
    if (key == "Tab") return shift ? NavKey::Previous : NavKey::Next;
    if (repeat) return std::nullopt;
    // Alt rules out Enter only; a space gives Press with or without it.
    if ((key == "Enter" && !alt) || key == " ") return NavKey::Press;
    if (key == "p" || key == "P") return NavKey::Pause;
    return std::nullopt;
}

void Input::QueueTouchDown(int id, Vec2 p) {
    queue_.push_back({Kind::TouchDown, id, p});
}
void Input::QueueTouchMove(int id, Vec2 p) {
    queue_.push_back({Kind::TouchMove, id, p});
}
void Input::QueueTouchUp(int id, Vec2 p) {
    queue_.push_back({Kind::TouchUp, id, p});
}
void Input::QueuePointerMove(Vec2 p) {
    queue_.push_back({Kind::PointerMove, 0, p});
}
void Input::QueuePointerDown(Vec2 p) {
    queue_.push_back({Kind::PointerDown, 0, p});
}
void Input::QueuePointerUp(Vec2 p) {
    queue_.push_back({Kind::PointerUp, 0, p});
}
void Input::QueueBack() {
    queue_.push_back({Kind::Back, 0, {}});
}
void Input::QueueKey(NavKey key) {
    queue_.push_back({Kind::Key, 0, {}, key});
}
void Input::QueueHover(Vec2 p) {
    queue_.push_back({Kind::Hover, 0, p});
}
void Input::QueueHoverEnd() {
    queue_.push_back({Kind::HoverEnd, 0, {}});
}
void Input::QueueCancelAll() {
    queue_.push_back({Kind::CancelAll, 0, {}});
}

// Shares finger id 0 with any touch queued under that id, so both would drive the same Touch
// entry.
void Input::QueueMouseDown(Vec2 p) {
    QueuePointerDown(p);
    QueueTouchDown(0, p);
}

void Input::QueueMouseMove(Vec2 p) {
    QueuePointerMove(p);
    QueueTouchMove(0, p);
}

void Input::QueueMouseUp(Vec2 p) {
    QueuePointerUp(p);
    QueueTouchUp(0, p);
}

bool Input::KeyPressed(NavKey key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

// The pointer is into touches_, so it is good only until that vector next grows or shrinks.
Touch* Input::FindTouch(int id) {
    for (Touch& t : touches_) {
        if (t.fingerId == id) return &t;
    }
    return nullptr;
}

void Input::BeginFrame() {
    // The counter is shared by all Input objects, so no two frames get the same number; 0 means no
    // frame has begun yet.
    frameSerial_ = ++lastFrameSerial_;
    // Last frame's ended touches leave; the others settle.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    pointerPressed_ = pointerReleased_ = backPressed_ = pointerActive_ = false;
    keys_.clear();

    std::vector<Event> events;
    // Swapping leaves deferred_ empty to collect this frame's holdovers, and puts the old ones
    // ahead of newer events, so a held-over release comes before a new press of the same finger.
    events.swap(deferred_);
    events.insert(events.end(), queue_.begin(), queue_.end());
    queue_.clear();

    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        switch (e.kind) {
            case Kind::TouchDown:
                // A second down for a known id restarts that touch instead of adding another,
                // which keeps ids unique in touches_.
                if (Touch* t = FindTouch(e.fingerId)) {
                    t->phase = TouchPhase::Began;
                    t->position = e.position;
                } else {
                    touches_.push_back({e.fingerId, TouchPhase::Began, e.position});
                }
                pointerActive_ = true;
                break;
            case Kind::TouchMove:
                if (Touch* t = FindTouch(e.fingerId)) {
                    // A touch that began this frame stays Began when it moves, so readers don't
                    // miss its start; only its position is updated.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                    t->position = e.position;
                }
                break;
            case Kind::TouchUp:
                if (Touch* t = FindTouch(e.fingerId)) {
                    if (t->phase == TouchPhase::Began) {
                        // A touch that began this frame ends in the next one, so it is seen beginning.
                        deferred_.push_back(e);
                    } else {
                        t->phase = TouchPhase::Ended;
                        t->position = e.position;
                    }
                }
                break;
            case Kind::PointerMove:
                // A move to the same position does not count as activity.
                pointerActive_ = pointerActive_ || pointer_ != e.position;
                pointer_ = e.position;
                break;
            case Kind::PointerDown:
                pointerActive_ = true;
                pointer_ = e.position;
                pointerHeld_ = true;
                pointerPressed_ = true;
                break;
            case Kind::PointerUp:
                // A press and release queued together are split: the first frame shows pressed and
                // held, the next shows released and no longer held.
                if (pointerPressed_) {
                    deferred_.push_back(e);
                } else {
                    pointer_ = e.position;
                    pointerHeld_ = false;
                    pointerReleased_ = true;
                }
                break;
            case Kind::Back:
                backPressed_ = true;
                break;
            case Kind::Key:
                keys_.push_back(e.key);
                break;
            case Kind::Hover:
                hover_ = e.position;
                break;
            case Kind::HoverEnd:
                hover_.reset();
                break;
            case Kind::CancelAll:
                hover_.reset();
                // Canceled touches stay listed for this frame, so readers can react, and are
                // erased by the next BeginFrame.
                for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
                if (pointerHeld_) {
                    pointerHeld_ = false;
                    pointerReleased_ = true;
                }
                break;
        }
    }
}

}  // namespace inlay
