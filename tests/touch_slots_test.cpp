// The touch-slot policy both hosts share: the mouse or the first finger is
// touch 0 and the pointer, further fingers take the lowest free index from 1.
// Driven through each host's own event translation: the desktop's SDL events
// and the browser's touch lists.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/Input.h"
#include "platform/PortraitViewport.h"
#include "platform/TouchSlots.h"
#include "platform/sdl/SdlInput.h"

namespace inlay {
namespace {

// Touch index -> phase after the frame has begun.
std::map<int, TouchPhase> Frame(Input& in) {
    in.BeginFrame();
    std::map<int, TouchPhase> out;
    for (const Touch& t : in.Touches()) out[t.fingerId] = t.phase;
    return out;
}

class DesktopHostTouches : public ::testing::Test {
  protected:
    Input input;
    Screen screen;  // 540 x 960
    SdlInput sdl{input, screen, [](float x, float y) { return Vec2{x, 960.0f - y}; }};

    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        EXPECT_TRUE(sdl.Handle(e));
    }
    void Finger(Uint32 type, SDL_FingerID finger, float x = 0.5f, float y = 0.5f) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        EXPECT_TRUE(sdl.Handle(e));
    }
};

TEST_F(DesktopHostTouches, TheMouseIsTouchZeroAndFingersTakeOneAndUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Finger(SDL_FINGERDOWN, 40);
    EXPECT_EQ(Frame(input), (std::map<int, TouchPhase>{{0, TouchPhase::Began}, {1, TouchPhase::Began}}));
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_EQ(input.PointerPosition(), (Vec2{100.0f, 760.0f}));
}

TEST_F(DesktopHostTouches, TheFirstFingerIsTouchZeroAndHoldsItAgainstTheMouse) {
    Finger(SDL_FINGERDOWN, 40, 0.25f, 0.75f);
    EXPECT_EQ(Frame(input), (std::map<int, TouchPhase>{{0, TouchPhase::Began}}));
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_EQ(input.PointerPosition(), (Vec2{135.0f, 240.0f}));

    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);                     // a mouse while touch 0 is held
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);  // SDL's copy of a finger as a mouse
    Finger(SDL_FINGERDOWN, 41);
    EXPECT_EQ(Frame(input), (std::map<int, TouchPhase>{{0, TouchPhase::Stationary}, {1, TouchPhase::Began}}));
    EXPECT_FALSE(input.PointerPressedThisFrame());

    Finger(SDL_FINGERUP, 40);
    EXPECT_EQ(Frame(input), (std::map<int, TouchPhase>{{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}));
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // touch 0 is free again
    EXPECT_EQ(Frame(input), (std::map<int, TouchPhase>{{0, TouchPhase::Began}, {1, TouchPhase::Stationary}}));
}

TEST_F(DesktopHostTouches, AMouseThatHoldsNothingOnlyMovesThePointer) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 60;
    EXPECT_TRUE(sdl.Handle(e));
    EXPECT_TRUE(Frame(input).empty());
    EXPECT_EQ(input.PointerPosition(), (Vec2{30.0f, 900.0f}));

    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(sdl.Handle(window)) << "not input: the host's own";
}

class BrowserHostTouches : public ::testing::Test {
  protected:
    Input input;
    TouchSlots slots{input};

    void Touches(TouchSlots::BrowserTouch change, std::initializer_list<long> ids) {
        std::vector<long> list(ids);
        std::vector<Vec2> points(list.size(), Vec2{5.0f, 5.0f});
        slots.BrowserTouches(change, static_cast<int>(list.size()), list.data(), points.data());
    }
};

TEST_F(BrowserHostTouches, TheFirstFingerIsTouchZeroAndALiftedSlotIsTakenAgain) {
    Touches(TouchSlots::BrowserTouch::Start, {11, 12});
    EXPECT_EQ(Frame(input), (std::map<int, TouchPhase>{{0, TouchPhase::Began}, {1, TouchPhase::Began}}));
    EXPECT_TRUE(input.PointerPressedThisFrame());

    slots.MouseDown({1.0f, 1.0f});  // a mouse while a finger holds touch 0
    Touches(TouchSlots::BrowserTouch::End, {11});
    EXPECT_EQ(Frame(input), (std::map<int, TouchPhase>{{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}));
    EXPECT_FALSE(input.PointerPressedThisFrame());

    Touches(TouchSlots::BrowserTouch::Start, {13});
    Touches(TouchSlots::BrowserTouch::Move, {12});
    EXPECT_EQ(Frame(input), (std::map<int, TouchPhase>{{0, TouchPhase::Began}, {1, TouchPhase::Moved}}));
    EXPECT_EQ(slots.IndexOf({0, 13}), 0);
}

TEST_F(BrowserHostTouches, FingersBeyondTheLastSlotAndAfterAResetAreForgotten) {
    std::vector<long> ids;
    for (long id = 100; id < 100 + TouchSlots::kMaxTouches + 2; ++id) ids.push_back(id);
    std::vector<Vec2> points(ids.size());
    slots.BrowserTouches(TouchSlots::BrowserTouch::Start, static_cast<int>(ids.size()), ids.data(),
                         points.data());
    EXPECT_EQ(Frame(input).size(), static_cast<size_t>(TouchSlots::kMaxTouches));
    EXPECT_EQ(slots.IndexOf({0, 100 + TouchSlots::kMaxTouches}), -1);

    input.QueueCancelAll();
    slots.Reset();
    Frame(input);
    Touches(TouchSlots::BrowserTouch::Move, {100});  // no longer held: nothing
    EXPECT_TRUE(Frame(input).empty());
}

// A square window shows the game in an 800-pixel strip in its middle: a
// press on a side bar takes no touch; one in the strip lands on the game's
// screen pixels; a touch that began in the strip may move out over a bar.
TEST(WideWindowTouches, PressesOnASideBarReachNothing) {
    Input input;
    Screen screen;
    SetWindowSize(screen, 1000, 1000);
    ASSERT_EQ(screen.width, 800);
    SdlInput sdl{input, screen, [&](float x, float y) { return WindowToScreen(screen, {x, 1000.0f - y}); }};
    auto event = [&](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
        } else {
            e.tfinger.touchId = 7;
            e.tfinger.fingerId = 1;
            e.tfinger.x = x / 1000.0f;
            e.tfinger.y = y / 1000.0f;
        }
        sdl.Handle(e);
    };
    event(SDL_MOUSEBUTTONDOWN, 50, 500);  // the left bar
    event(SDL_FINGERDOWN, 950, 500);      // the right bar
    EXPECT_TRUE(Frame(input).empty());
    EXPECT_FALSE(input.PointerPressedThisFrame());
    event(SDL_MOUSEBUTTONUP, 50, 500);

    event(SDL_MOUSEBUTTONDOWN, 500, 500);  // the middle of the window is the middle of the game's screen
    EXPECT_EQ(Frame(input), (std::map<int, TouchPhase>{{0, TouchPhase::Began}}));
    EXPECT_EQ(input.PointerPosition(), (Vec2{400.0f, 500.0f}));
    event(SDL_FINGERDOWN, 60, 100);     // a finger on a bar while the mouse holds touch 0
    event(SDL_MOUSEBUTTONUP, 40, 500);  // let go over a bar: still ends
    EXPECT_EQ(Frame(input), (std::map<int, TouchPhase>{{0, TouchPhase::Ended}}));
}

// A landscape window is all the game's screen: no bar, every press reaches it.
TEST(WideWindowTouches, ALandscapeWindowIsAllTheGamesScreen) {
    Screen screen;
    SetWindowSize(screen, 960, 540);
    EXPECT_EQ(screen.width, 960);
    EXPECT_EQ(WindowToScreen(screen, {10.0f, 270.0f}), (Vec2{10.0f, 270.0f}));
    EXPECT_TRUE(IsLandscape(screen));
    SetWindowSize(screen, 1100, 1000);  // wider than tall, too narrow for the columns: the strip
    EXPECT_EQ(screen.width, 800);
    EXPECT_FALSE(IsLandscape(screen));
}

}  // namespace
}  // namespace inlay
