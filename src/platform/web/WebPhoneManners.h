// The page's wake lock, vibration and install prompt (window.InlayPage in
// page.js), where the browser offers them.
#pragma once

#include "platform/PhoneManners.h"

namespace inlay {

class WebPhoneManners : public PhoneManners {
  public:
    void KeepScreenAwake(bool awake) override;
    void Vibrate(int milliseconds) override;
    bool CanInstall() const override;
    void Install() override;
};

}  // namespace inlay
