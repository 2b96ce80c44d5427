/*
 * Loads and stores the window's place and fits a stored one to the present displays. FitToDisplays
 * picks a home display by Overlap, shrinks the window if needed, then centres or shifts it; the
 * position depends on the new size, so the shrinking comes first.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/PreferenceKeys.h"
#include "platform/Preferences.h"

namespace inlay {
namespace {

long long Overlap(const WindowRect& a, const WindowRect& b) {
    const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both must be positive, since two negative gaps would multiply to a positive area. Spans
    // 0..100 and 60..160 share 40.
    return w > 0 && h > 0 ? w * h : 0;
}

// `from` .. `from + size` moved to lie within `start` .. `start + room` (its start when it cannot).
int Inside(int from, int size, int start, int room) {
    // max comes last so that the start wins when size exceeds room. From 900 with size 300 in
    // 0..1000 the result is 700.
    return std::max(start, std::min(from, start + room - size));
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const PreferenceStore& prefs) {
    for (const char* key :
         {PrefKeys::kWindowX, PrefKeys::kWindowY, PrefKeys::kWindowWidth, PrefKeys::kWindowHeight}) {
        // kFullScreen is not required: without it the place counts as windowed.
        if (!prefs.HasKey(key)) return std::nullopt;
    }
    WindowPlacement p;
    p.rect = {prefs.GetInt(PrefKeys::kWindowX, 0), prefs.GetInt(PrefKeys::kWindowY, 0),
              prefs.GetInt(PrefKeys::kWindowWidth, 0), prefs.GetInt(PrefKeys::kWindowHeight, 0)};
    p.fullScreen = prefs.GetInt(PrefKeys::kFullScreen, 0) == 1;
    if (p.rect.width <= 0 || p.rect.height <= 0) return std::nullopt;
    return p;
}

void StoreWindowPlacement(PreferenceStore& prefs, const WindowPlacement& p) {
    prefs.SetInts({{PrefKeys::kWindowX, p.rect.x},
                   {PrefKeys::kWindowY, p.rect.y},
                   {PrefKeys::kWindowWidth, p.rect.width},
                   {PrefKeys::kWindowHeight, p.rect.height},
                   {PrefKeys::kFullScreen, p.fullScreen ? 1 : 0}});
}

WindowRect FitToDisplays(WindowRect r, const std::vector<WindowRect>& displays, int minWidth, int minHeight) {
    if (displays.empty()) return r;
    const WindowRect* home = &displays[0];
    long long most = 0;
    for (const WindowRect& d : displays) {
        // Strictly greater: on a tie the earlier display stays home.
        if (const long long o = Overlap(r, d); o > most) {
            most = o;
            home = &d;
        }
    }
    // A 1000 x 2000 window on a 1920 x 1000 display gets min(1, 1.92, 0.5) = 0.5 and becomes 500 x
    // 1000, if the minimums allow.
    const double shrink = std::min({1.0, static_cast<double>(home->width) / std::max(r.width, 1),
                                    static_cast<double>(home->height) / std::max(r.height, 1)});
    if (shrink < 1.0) {
        r.width = std::max(minWidth, static_cast<int>(std::floor(r.width * shrink)));
        r.height = std::max(minHeight, static_cast<int>(std::floor(r.height * shrink)));
    }
    // Without any overlap, home is still the first display.
    if (most == 0) {
        r.x = home->x + (home->width - r.width) / 2;
        r.y = home->y + (home->height - r.height) / 2;
        return r;
    }
    r.x = Inside(r.x, r.width, home->x, home->width);
    r.y = Inside(r.y, r.height, home->y, home->height);
    return r;
}

}  // namespace inlay
