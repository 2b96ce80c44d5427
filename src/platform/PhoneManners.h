// What a phone's host does for the player beside drawing and sound: keeping
// the screen awake while a level is played, and a short buzz of the phone.
// The game decides when; a host without such things (the desktop, a headless
// run) keeps this default, which does nothing.
#pragma once

namespace inlay {

class PhoneManners {
  public:
    virtual ~PhoneManners() = default;
    // True while the screen should not dim or lock; said again on every change.
    virtual void KeepScreenAwake(bool /*awake*/) {}
    // One buzz of about `milliseconds`, where the device can.
    virtual void Vibrate(int /*milliseconds*/) {}
};

}  // namespace inlay
