/*
 * Turns SDL mouse and finger events into positions with a bottom-left origin and passes them to
 * the touch slots, which keep what is held between calls.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/PortraitViewport.h"

namespace inlay {

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Ignored buttons and finger-made clicks still return true, since the result tells the
            // kind of event, not whether it was used.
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
            // Motion is passed on whether or not a button is down.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                slots_.MouseMove(
                    windowToPixels_(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL measures finger y from the top, so it is flipped before scaling: 0.25 in a
            // window 800 high gives 600.
            const Vec2 p =
                WindowToScreen(screen_, {e.tfinger.x * static_cast<float>(screen_.WindowWidth()),
                                         (1.0f - e.tfinger.y) * static_cast<float>(screen_.WindowHeight())});
            // Both ids are needed, as two touch devices may use the same finger id.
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
