// Where the desktop window comes back: the stored place read whole or not at
// all, and fitted to the displays there are at the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PreferenceKeys.h"
#include "platform/Preferences.h"
#include "platform/WindowPlacement.h"

namespace inlay {
namespace {

constexpr int kMinWidth = 180;
constexpr int kMinHeight = 320;

TEST(WindowPlacement, AStoredPlaceFitsTheDisplaysThereAreNow) {
    const WindowRect laptop{0, 0, 1366, 740};     // usable area of the primary display
    const WindowRect right{1366, 0, 1920, 1040};  // a second display to its right
    const WindowRect small{0, 0, 150, 200};       // smaller than the smallest window
    struct Case {
        std::string what;
        WindowRect stored;
        std::vector<WindowRect> displays;
        WindowRect expected;
    };
    const Case cases[] = {
        {"inside: kept", {100, 20, 540, 700}, {laptop}, {100, 20, 540, 700}},
        {"taller than the display: shrunk evenly", {100, 0, 540, 960}, {laptop}, {100, 0, 416, 740}},
        {"partly past the right edge: moved in", {1200, 100, 400, 600}, {laptop}, {966, 100, 400, 600}},
        {"above and left of the display: moved in", {-50, -30, 400, 600}, {laptop}, {0, 0, 400, 600}},
        {"off every display: centred on the primary",
         {5000, 3000, 400, 600},
         {laptop, right},
         {483, 70, 400, 600}},
        {"on the second display: stays there", {2000, 100, 540, 960}, {laptop, right}, {2000, 80, 540, 960}},
        {"mostly on the second display: fitted to it",
         {1300, 100, 540, 960},
         {laptop, right},
         {1366, 80, 540, 960}},
        {"the second display gone: centred on the primary",
         {2000, 100, 540, 960},
         {laptop},
         {475, 0, 416, 740}},
        {"a display smaller than the smallest window", {0, 0, 540, 960}, {small}, {0, 0, 180, 320}},
        {"no displays known: kept", {7, 8, 540, 960}, {}, {7, 8, 540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowRect got = FitToDisplays(c.stored, c.displays, kMinWidth, kMinHeight);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

// Only a whole place with a usable size is taken; anything less opens the
// window as the first time. A missing full-screen value means windowed.
TEST(WindowPlacement, OnlyAWholeStoredPlaceIsRestored) {
    MemoryPreferenceStore prefs;
    EXPECT_FALSE(LoadWindowPlacement(prefs));
    const WindowPlacement left{{-20, 30, 400, 700}, true};
    StoreWindowPlacement(prefs, left);
    EXPECT_EQ(LoadWindowPlacement(prefs), left);

    const std::vector<std::pair<std::string, int>> whole = {{PrefKeys::kWindowX, 5},
                                                            {PrefKeys::kWindowY, 6},
                                                            {PrefKeys::kWindowWidth, 300},
                                                            {PrefKeys::kWindowHeight, 500}};
    for (size_t leftOut = 0; leftOut <= whole.size(); ++leftOut) {
        MemoryPreferenceStore some;
        for (size_t i = 0; i < whole.size(); ++i) {
            if (i != leftOut) some.SetInt(whole[i].first, whole[i].second);
        }
        if (leftOut < whole.size()) {
            EXPECT_FALSE(LoadWindowPlacement(some)) << "without " << whole[leftOut].first;
        } else {
            EXPECT_EQ(LoadWindowPlacement(some), (WindowPlacement{{5, 6, 300, 500}, false}));
        }
    }
    for (int badWidth : {0, -400}) {
        prefs.SetInt(PrefKeys::kWindowWidth, badWidth);
        EXPECT_FALSE(LoadWindowPlacement(prefs)) << badWidth;
    }
}

}  // namespace
}  // namespace inlay
