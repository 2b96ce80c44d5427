// The desktop host's keys and gamepads, and the page's keys, as the game's
// navigation keys: the keyboard's keys and a game controller's buttons and
// stick end in the same entries of the input queue; a held d-pad or stick repeats; a gamepad
// plugged in and pulled out while the game runs (a virtual one of SDL's).
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/Input.h"
#include "platform/PortraitViewport.h"
#include "platform/sdl/SdlInput.h"

namespace inlay {
namespace {

using Keys = std::vector<NavKey>;

class DesktopKeys : public ::testing::Test {
  protected:
    Input input;
    Screen screen;
    SdlInput sdl{input, screen, [](float x, float y) { return Vec2{x, y}; }};

    // The frame's keys, and whether it saw the back key.
    Keys Frame(bool* back = nullptr) {
        input.BeginFrame();
        if (back) *back = input.BackPressed();
        return input.Keys();
    }
    void Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        EXPECT_TRUE(sdl.Handle(e));
    }
    void Button(Uint8 button, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        EXPECT_TRUE(sdl.Handle(e));
    }
    void Stick(Uint8 axis, float lean) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = static_cast<Sint16>(lean * 32767.0f);
        EXPECT_TRUE(sdl.Handle(e));
    }
};

TEST_F(DesktopKeys, KeysAndGamepadButtonsBecomeTheSameNavigationKeys) {
    struct KeyCase {
        SDL_Keycode sym;
        Uint16 mod;
        bool repeat;
        Keys keys;
        bool back;
    };
    const KeyCase keys[] = {
        {SDLK_UP, KMOD_NONE, false, {NavKey::Up}, false},
        {SDLK_LEFT, KMOD_NONE, true, {NavKey::Left}, false},  // a held arrow repeats
        {SDLK_RETURN, KMOD_NONE, false, {NavKey::Press}, false},
        {SDLK_RETURN, KMOD_NONE, true, {}, false},   // a held Enter taps once
        {SDLK_RETURN, KMOD_LALT, false, {}, false},  // Alt+Enter is the window's
        {SDLK_KP_ENTER, KMOD_NONE, false, {NavKey::Press}, false},
        {SDLK_SPACE, KMOD_NONE, false, {NavKey::Press}, false},
        {SDLK_TAB, KMOD_NONE, false, {NavKey::Next}, false},
        {SDLK_TAB, KMOD_LSHIFT, false, {NavKey::Previous}, false},
        {SDLK_p, KMOD_NONE, false, {NavKey::Pause}, false},
        {SDLK_ESCAPE, KMOD_NONE, false, {}, true},
        {SDLK_ESCAPE, KMOD_NONE, true, {}, false},
        {SDLK_a, KMOD_NONE, false, {}, false},
    };
    for (const KeyCase& c : keys) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        Key(c.sym, c.mod, c.repeat);
        bool back = false;
        EXPECT_EQ(Frame(&back), c.keys);
        EXPECT_EQ(back, c.back);
    }
    struct ButtonCase {
        Uint8 button;
        Keys keys;
        bool back;
    };
    const ButtonCase buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, {NavKey::Press}, false},
        {SDL_CONTROLLER_BUTTON_B, {}, true},
        {SDL_CONTROLLER_BUTTON_START, {NavKey::Pause}, false},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {NavKey::Up}, false},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {NavKey::Right}, false},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {NavKey::Previous}, false},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {NavKey::Next}, false},
        {SDL_CONTROLLER_BUTTON_Y, {}, false},
    };
    for (const ButtonCase& c : buttons) {
        SCOPED_TRACE(static_cast<int>(c.button));
        Button(c.button);
        bool back = false;
        EXPECT_EQ(Frame(&back), c.keys);
        EXPECT_EQ(back, c.back);
        Button(c.button, false);
        EXPECT_EQ(Frame(), Keys{}) << "a release presses nothing";
    }
}

// The page's keys, by the browser's names for them, are the desktop's.
TEST(PageKeys, TheBrowsersKeyNamesBecomeTheSameNavigationKeys) {
    struct Case {
        const char* key;
        bool shift, alt, repeat;
        std::optional<NavKey> nav;
    };
    const Case cases[] = {
        {"ArrowUp", false, false, false, NavKey::Up},     {"ArrowDown", false, false, true, NavKey::Down},
        {"ArrowLeft", false, false, false, NavKey::Left}, {"ArrowRight", false, false, false, NavKey::Right},
        {"Tab", false, false, false, NavKey::Next},       {"Tab", true, false, false, NavKey::Previous},
        {"Enter", false, false, false, NavKey::Press},    {" ", false, false, false, NavKey::Press},
        {"Enter", false, false, true, std::nullopt},      {"Enter", false, true, false, std::nullopt},
        {"p", false, false, false, NavKey::Pause},        {"P", true, false, false, NavKey::Pause},
        {"Escape", false, false, false, std::nullopt},    {"a", false, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(NavKeyFromName(c.key, c.shift, c.alt, c.repeat), c.nav);
    }
}

// The stick counts past its dead zone, by its stronger axis; a held d-pad or
// stick presses at once, again after the delay, then at the repeat period;
// the d-pad comes before the stick, and letting go ends the repeats.
TEST_F(DesktopKeys, AHeldStickOrDpadRepeatsItsArrow) {
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.3f);
    EXPECT_EQ(Frame(), Keys{}) << "inside the dead zone";
    Stick(SDL_CONTROLLER_AXIS_LEFTY, -0.8f);
    EXPECT_EQ(Frame(), Keys{NavKey::Up}) << "up leans more than right";
    Stick(SDL_CONTROLLER_AXIS_LEFTY, -0.7f);
    EXPECT_EQ(Frame(), Keys{}) << "still up: no second press";

    sdl.Tick(SdlInput::kRepeatDelay - 0.01);
    EXPECT_EQ(Frame(), Keys{});
    sdl.Tick(0.02);
    EXPECT_EQ(Frame(), Keys{NavKey::Up});
    sdl.Tick(2.0 * SdlInput::kRepeatPeriod);
    EXPECT_EQ(Frame(), (Keys{NavKey::Up, NavKey::Up}));

    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Frame(), Keys{NavKey::Left}) << "the d-pad over the stick";
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(Frame(), Keys{NavKey::Up}) << "the stick again";
    Stick(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    sdl.Tick(5.0);
    EXPECT_EQ(Frame(), Keys{}) << "let go: no more repeats";
}

// A virtual gamepad of SDL's, attached and detached while the host reads its
// events: it is opened as it comes, its buttons reach the queue, and it is
// closed as it goes.
TEST_F(DesktopKeys, AGamepadPluggedInIsReadAndOnePulledOutIsLetGo) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    const auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl.Handle(e);
    };
    pump();
    const int before = sdl.ControllerCount();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();
    EXPECT_EQ(sdl.ControllerCount(), before + 1);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr) << "opened by the host";

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    EXPECT_EQ(Frame(), Keys{NavKey::Press});
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    pump();
    EXPECT_EQ(Frame(), Keys{NavKey::Down});

    SDL_JoystickDetachVirtual(device);
    pump();
    EXPECT_EQ(sdl.ControllerCount(), before);
    sdl.Tick(5.0);
    EXPECT_EQ(Frame(), Keys{}) << "what it held is let go";
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace inlay
