// What a phone's host does for the player beside drawing and sound: keeping
// the screen awake while a level is played, a short buzz of the phone, and
// adding the game to the home screen where the browser offers it.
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
    // Whether the browser offers to install the game on the home screen now;
    // asking it to shows the browser's own dialog, and the offer is used up.
    virtual bool CanInstall() const { return false; }
    virtual void Install() {}
};

}  // namespace inlay
