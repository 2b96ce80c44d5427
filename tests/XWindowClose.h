// Closing a window of an X display from outside, as a window manager's close
// button does: a WM_DELETE_WINDOW message to it. Apart from the tests that use
// it, as Xlib's names (None, Status, True...) clash with the game's.
#pragma once

#include <string>

namespace inlay::testing {

// False without Xlib in the build.
bool CanCloseXWindows();
// `window` is the window's id in decimal, as xdotool prints it.
bool CloseXWindow(const std::string& display, const std::string& xauthority, const std::string& window);

}  // namespace inlay::testing
