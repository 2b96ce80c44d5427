/*
 * Forwards each request to the page's window.InlayPage object, looked up afresh per call, so
 * without that object or the function the request does nothing.
 */
#include "platform/web/WebPhoneManners.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, inlay_page_keep_awake, (int awake), {
    var page = window.InlayPage;
    if (page && typeof page.keepAwake == "function") page.keepAwake(awake !== 0);
});
EM_JS(void, inlay_page_vibrate, (int milliseconds), {
    var page = window.InlayPage;
    if (page && typeof page.vibrate == "function") page.vibrate(milliseconds);
});
// A missing object or function counts as no; a truthy answer becomes 1.
EM_JS(int, inlay_page_can_install, (), {
    var page = window.InlayPage;
    return page && typeof page.canInstall == "function" && page.canInstall() ? 1 : 0;
});
EM_JS(void, inlay_page_install, (), {
    var page = window.InlayPage;
    if (page && typeof page.install == "function") page.install();
});
// clang-format on

}  // namespace

namespace inlay {

void WebPhoneManners::KeepScreenAwake(bool awake) {
    // Crosses as 1 or 0; the script's comparison gives the page a real boolean.
    inlay_page_keep_awake(awake ? 1 : 0);
}

void WebPhoneManners::Vibrate(int milliseconds) {
    inlay_page_vibrate(milliseconds);
}

bool WebPhoneManners::CanInstall() const {
    return inlay_page_can_install() != 0;
}

// Does not check CanInstall first, and reports no outcome.
void WebPhoneManners::Install() {
    inlay_page_install();
}

}  // namespace inlay
