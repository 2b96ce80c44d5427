/*
 * Turns SDL events into the game's input: keys and pad buttons are queued as navigation keys or
 * back presses, while mouse and fingers go to the touch slots in screen pixels. `Handle` sorts an
 * event to the key, controller or pointer handler and tells the caller whether it was taken. Pad
 * arrows are held state: d-pad and stick are merged into `held_`, which `Tick` repeats by elapsed
 * time, so it has to be called as time passes. Keyboard arrows need no such timer, as the system's
 * own repeat events drive them.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/PortraitViewport.h"

namespace inlay {
namespace {

// Arrows and Tab let the system's repeats through, so holding one keeps moving the focus. Press
// and Pause answer the first key-down alone, otherwise a held key would fire again and again.
std::optional<NavKey> KeyOf(const SDL_KeyboardEvent& key) {
    const bool repeat = key.repeat != 0;
    switch (key.keysym.sym) {
        case SDLK_UP:
            return NavKey::Up;
        case SDLK_DOWN:
            return NavKey::Down;
        case SDLK_LEFT:
            return NavKey::Left;
        case SDLK_RIGHT:
            return NavKey::Right;
        case SDLK_TAB:
            return (key.keysym.mod & KMOD_SHIFT) ? NavKey::Previous : NavKey::Next;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter is the window's, not the game's.
            if (key.keysym.mod & KMOD_ALT) return std::nullopt;
            // Enter without Alt shares the repeat check of Space.
            [[fallthrough]];
        case SDLK_SPACE:
            if (repeat) return std::nullopt;
            return NavKey::Press;
        case SDLK_p:
            if (repeat) return std::nullopt;
            return NavKey::Pause;
        default:
            return std::nullopt;
    }
}

// B has no entry here because `HandleController` takes it as back before asking.
std::optional<NavKey> ButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return NavKey::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return NavKey::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return NavKey::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return NavKey::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return NavKey::Press;
        case SDL_CONTROLLER_BUTTON_START:
            return NavKey::Pause;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return NavKey::Previous;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return NavKey::Next;
        default:
            return std::nullopt;
    }
}

bool IsArrow(NavKey key) {
    return key == NavKey::Up || key == NavKey::Down || key == NavKey::Left || key == NavKey::Right;
}

// The arrow a stick leans to: its stronger axis, once past the dead zone.
std::optional<NavKey> StickArrow(float x, float y) {
    if (std::max(std::fabs(x), std::fabs(y)) < SdlInput::kStickDeadZone) return std::nullopt;
    // A tie goes to the horizontal axis. SDL's stick y grows downwards, so past the dead zone x =
    // 0.3, y = -0.9 gives Up.
    if (std::fabs(x) >= std::fabs(y)) return x < 0.0f ? NavKey::Left : NavKey::Right;
    return y < 0.0f ? NavKey::Up : NavKey::Down;
}

}  // namespace

SdlInput::~SdlInput() {
    // Shutting the controller subsystem down closes its pads, so after that the pointers kept here
    // must not be closed again.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
}

// True means the event's type belongs here, even if it changed nothing, such as a key without a
// meaning.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            HandleKey(e);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            HandleController(e);
            return true;
        default:
            return HandlePointer(e);
    }
}

void SdlInput::HandleKey(const SDL_Event& e) {
    const SDL_Keycode sym = e.key.keysym.sym;
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
        // Holding the key goes back one step, not one per repeat.
        if (!e.key.repeat) input_.QueueBack();
        return;
    }
    if (std::optional<NavKey> key = KeyOf(e.key)) input_.QueueKey(*key);
}

void SdlInput::HandleController(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index; for a removed one it is an instance
            // id, hence the different lookups. Opening a pad that is already open returns the same
            // pointer with one more reference.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                if (std::find(controllers_.begin(), controllers_.end(), pad) == controllers_.end()) {
                    controllers_.push_back(pad);
                } else {
                    SDL_GameControllerClose(pad);  // announced twice: keep one reference
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
            const auto it = std::find(controllers_.begin(), controllers_.end(), pad);
            if (pad && it != controllers_.end()) {
                controllers_.erase(it);
                SDL_GameControllerClose(pad);
                // The held state is shared by the pads, not kept per pad, so this clears the touch
                // slots and arrows from other pads too.
                Reset();  // what it held is let go
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                if (down) input_.QueueBack();
                break;
            }
            const std::optional<NavKey> key = ButtonKey(e.cbutton.button);
            if (!key) break;
            if (IsArrow(*key)) {
                if (down) {
                    dpad_ = key;
                } else if (dpad_ == key) {
                    dpad_.reset();
                }
                HoldDirection();
            } else if (down) {
                input_.QueueKey(*key);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The axis runs from -32768 to 32767, so full left would come out just below -1
            // without the clamp.
            const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = v;
            // An event carries one axis, so the other one's last value is needed to choose the
            // arrow.
            stick_ = StickArrow(stickX_, stickY_);
            HoldDirection();
            break;
        }
        default:
            break;
    }
}

// The d-pad comes before the stick; a newly held arrow is pressed at once.
void SdlInput::HoldDirection() {
    const std::optional<NavKey> now = dpad_ ? dpad_ : stick_;
    // A stick sends many motions while leaning the same way; without this each would press the
    // arrow again and restart the delay.
    if (now == held_) return;
    held_ = now;
    if (!held_) return;
    input_.QueueKey(*held_);
    untilRepeat_ = kRepeatDelay;
}

void SdlInput::Tick(double seconds) {
    if (!held_) return;
    untilRepeat_ -= seconds;
    // Adding the period keeps the overshoot, so a long frame catches up. With a period of 0.1,
    // say, -0.25 queues three keys and ends at 0.05. The period must be above zero or the loop
    // would not end.
    while (untilRepeat_ <= 0.0) {
        input_.QueueKey(*held_);
        untilRepeat_ += kRepeatPeriod;
    }
}

// `untilRepeat_` can stay as it is, since `HoldDirection` sets it when the next arrow is held.
void SdlInput::Reset() {
    slots_.Reset();
    dpad_.reset();
    stick_.reset();
    held_.reset();
    stickX_ = stickY_ = 0.0f;
}

bool SdlInput::HandlePointer(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events; taking those would count a finger twice,
            // as the finger events below handle it.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            const Vec2 p = windowToPixels_(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                slots_.MouseDown(p);
            } else {
                slots_.MouseUp(p);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                slots_.MouseMove(
                    windowToPixels_(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window from its top left, so y is
            // flipped to count from the bottom: 0.25 in a window 960 high becomes 720.
            const Vec2 p =
                WindowToScreen(screen_, {e.tfinger.x * static_cast<float>(screen_.WindowWidth()),
                                         (1.0f - e.tfinger.y) * static_cast<float>(screen_.WindowHeight())});
            // A finger id is told apart only within its touch device, so both ids make the key.
            const FingerId id{e.tfinger.touchId, e.tfinger.fingerId};
            if (e.type == SDL_FINGERDOWN) {
                slots_.FingerDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                slots_.FingerMove(id, p);
            } else {
                slots_.FingerUp(id, p);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace inlay
