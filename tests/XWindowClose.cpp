/*
 * Opens a short-lived connection of its own to the named display and sends the window a close
 * request; without INLAY_TEST_X11 both functions just return false.
 */
#include "XWindowClose.h"

#include <cstdlib>

#ifdef INLAY_TEST_X11
#include <X11/Xlib.h>
#endif

namespace inlay::testing {

bool CanCloseXWindows() {
#ifdef INLAY_TEST_X11
    return true;
#else
    return false;
#endif
}

bool CloseXWindow(const std::string& display, const std::string& xauthority, const std::string& window) {
#ifdef INLAY_TEST_X11
    // Xlib finds the display's cookie through the variable.
    const char* old = std::getenv("XAUTHORITY");
    // Copied, as setenv may invalidate the pointer getenv returned.
    const std::string oldAuth = old ? old : "";
    ::setenv("XAUTHORITY", xauthority.c_str(), 1);
    Display* d = XOpenDisplay(display.c_str());
    // Restored before the null check, so a failed open also leaves the environment as it was.
    old ? ::setenv("XAUTHORITY", oldAuth.c_str(), 1) : ::unsetenv("XAUTHORITY");
    if (!d) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = std::stoul(window);
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // Nonzero means only that the event was encoded for sending, not that the window has closed.
    const bool sent = XSendEvent(d, e.xclient.window, False, NoEventMask, &e) != 0;
    XFlush(d);
    XCloseDisplay(d);
    return sent;
#else
    (void)display;
    (void)xauthority;
    (void)window;
    return false;
#endif
}

}  // namespace inlay::testing
