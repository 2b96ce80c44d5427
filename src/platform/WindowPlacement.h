// Where the desktop window was left, kept in the preference store, and how a
// stored place is fitted to the displays there are at the next start.
//
// The five keys are always written together, so that two copies of the game
// on one store leave the whole place of whichever wrote last, never the
// position of one with the size of the other.
#pragma once

#include <optional>
#include <vector>

namespace inlay {

class PreferenceStore;

// A rectangle in the window system's units, top-left origin.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
    WindowRect rect;  // the window as it was last left windowed
    bool fullScreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The stored place; none unless a whole one with a usable size is stored.
std::optional<WindowPlacement> LoadWindowPlacement(const PreferenceStore& prefs);
void StoreWindowPlacement(PreferenceStore& prefs, const WindowPlacement& placement);

// The stored window moved and sized to lie within the displays' usable
// areas (`displays[0]` is the primary one): on the display it overlaps most,
// shrunk evenly when it is larger than that display, and moved inside it; a
// window off every display comes back centred on the primary one. No side
// goes below `minWidth` x `minHeight`. Without displays the rect is kept.
WindowRect FitToDisplays(WindowRect stored, const std::vector<WindowRect>& displays, int minWidth,
                         int minHeight);

}  // namespace inlay
