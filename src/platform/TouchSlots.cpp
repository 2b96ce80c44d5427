/*
 * Turns mouse and finger events into touches queued on input_, with slots_ recording who holds
 * each index. A press claims a slot, moves and releases look their holder up again, and events
 * from a pointer without a slot are dropped or only move the pointer. Index 0 is queued through
 * the mouse calls, the others through the touch calls.
 */
#include "platform/TouchSlots.h"

#include "platform/PortraitViewport.h"

namespace inlay {

bool TouchSlots::OffScreen(Vec2 p) const {
    return screen_ && !OnScreen(*screen_, p);
}

// Only a mouse hovers: a finger on the screen ends the hover.
void TouchSlots::Hover(Vec2 p) {
    if (OffScreen(p)) {
        input_.QueueHoverEnd();
    } else {
        input_.QueueHover(p);
    }
}

void TouchSlots::MouseDown(Vec2 p) {
    Hover(p);
    // A second mouse press before the release stops here too, as the mouse already holds touch 0.
    if (slots_[0].holder != Holder::Free || OffScreen(p)) return;
    slots_[0] = {Holder::Mouse, {}};
    input_.QueueMouseDown(p);
}

void TouchSlots::MouseMove(Vec2 p) {
    Hover(p);
    // A held press is followed off the screen as well: only its start is tested.
    if (slots_[0].holder == Holder::Mouse) {
        input_.QueueMouseMove(p);
    } else if (slots_[0].holder == Holder::Free) {
        input_.QueuePointerMove(p);
    }
}

void TouchSlots::MouseUp(Vec2 p) {
    Hover(p);
    if (slots_[0].holder != Holder::Mouse) return;
    slots_[0] = Slot{};
    input_.QueueMouseUp(p);
}

int TouchSlots::IndexOf(FingerId finger) const {
    for (int i = 0; i < kMaxTouches; ++i) {
        const Slot& s = slots_[static_cast<size_t>(i)];
        if (s.holder == Holder::Finger && s.finger == finger) return i;
    }
    return -1;
}

void TouchSlots::FingerDown(FingerId id, Vec2 p) {
    input_.QueueHoverEnd();
    // A repeated down of a held finger must not take a second slot.
    if (IndexOf(id) >= 0 || OffScreen(p)) return;
    for (int i = 0; i < kMaxTouches; ++i) {
        Slot& s = slots_[static_cast<size_t>(i)];
        // Indices never shift: with fingers on 0 and 1, lifting the first leaves the second on 1,
        // and the next finger gets 0.
        if (s.holder != Holder::Free) continue;
        s = {Holder::Finger, id};
        if (i == 0) {
            input_.QueueMouseDown(p);
        } else {
            input_.QueueTouchDown(i, p);
        }
        return;
    }
}

void TouchSlots::FingerMove(FingerId id, Vec2 p) {
    const int i = IndexOf(id);
    if (i == 0) {
        input_.QueueMouseMove(p);
    } else if (i > 0) {
        input_.QueueTouchMove(i, p);
    }
}

void TouchSlots::FingerUp(FingerId id, Vec2 p) {
    const int i = IndexOf(id);
    if (i < 0) return;
    slots_[static_cast<size_t>(i)] = Slot{};
    if (i == 0) {
        input_.QueueMouseUp(p);
    } else {
        input_.QueueTouchUp(i, p);
    }
}

void TouchSlots::BrowserTouches(BrowserTouch change, int count, const long* ids, const Vec2* points) {
    for (int k = 0; k < count; ++k) {
        const FingerId id{0, ids[k]};
        switch (change) {
            case BrowserTouch::Start:
                FingerDown(id, points[k]);
                break;
            case BrowserTouch::Move:
                FingerMove(id, points[k]);
                break;
            case BrowserTouch::End:
                FingerUp(id, points[k]);
                break;
        }
    }
}

void TouchSlots::Reset() {
    // Nothing is queued here, and later moves and lifts of a forgotten finger find no slot.
    slots_.fill(Slot{});
}

}  // namespace inlay
