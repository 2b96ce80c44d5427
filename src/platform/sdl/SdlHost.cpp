#include "platform/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

namespace inlay {
namespace {
constexpr double kMaxFrameTime = 0.1;  // a stall never becomes a giant step
constexpr int kAudioQueueFrames = 2048;
}  // namespace

SdlHost::SdlHost() = default;

SdlHost::~SdlHost() {
    engine_.scene.DestroyAll();
    drawer_.reset();
    if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlHost::Open(const SdlHostOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
    UpdateScreenSize();

    if (options.audio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audioDevice_) {
            audioRate_ = have.freq;
            SDL_PauseAudioDevice(audioDevice_, 0);
        }
    }
    return true;
}

void SdlHost::UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w > 0 && h > 0) {
        engine_.screen.width = w;
        engine_.screen.height = h;
    }
}

// Window coordinates (top-left origin, in window units) to screen pixels (bottom-left origin).
Vec2 SdlHost::WindowToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = static_cast<float>(engine_.screen.width) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(engine_.screen.height) / static_cast<float>(std::max(wh, 1));
    return {x * sx, static_cast<float>(engine_.screen.height) - y * sy};
}

// Touch indices: 0 belongs to the mouse, fingers take 1 and up.
int SdlHost::FingerIndex(long long fingerId, bool create) {
    for (int i = 1; i < 10; ++i) {
        if (fingerUsed_[i] && fingers_[i] == fingerId) return i;
    }
    if (!create) return -1;
    for (int i = 1; i < 10; ++i) {
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = fingerId;
            return i;
        }
    }
    return -1;
}

void SdlHost::PollEvents() {
    Input& in = engine_.input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine_.Quit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    if (focused_ && onFocusLost) onFocusLost();
                    focused_ = false;
                    engine_.audio.SetHostPaused(true);
                    in.QueueCancelAll();
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    focused_ = true;
                    engine_.audio.SetHostPaused(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) in.QueueMouseDown(WindowToPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) in.QueueMouseUp(WindowToPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.state & SDL_BUTTON_LMASK) {
                    in.QueueMouseMove(WindowToPixels(e.motion.x, e.motion.y));
                } else {
                    in.QueuePointerMove(WindowToPixels(e.motion.x, e.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vec2 p{e.tfinger.x * engine_.screen.width, (1.0f - e.tfinger.y) * engine_.screen.height};
                int index = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (index < 0) break;
                if (e.type == SDL_FINGERDOWN) in.QueueTouchDown(index, p);
                if (e.type == SDL_FINGERMOTION) in.QueueTouchMove(index, p);
                if (e.type == SDL_FINGERUP) {
                    in.QueueTouchUp(index, p);
                    fingerUsed_[index] = false;
                }
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                    in.QueueBack();
                }
                break;
            default: break;
        }
    }
}

void SdlHost::FeedAudio() {
    if (!audioDevice_) return;
    const Uint32 queuedFrames = SDL_GetQueuedAudioSize(audioDevice_) / (2 * sizeof(float));
    if (queuedFrames >= static_cast<Uint32>(kAudioQueueFrames)) return;
    const int frames = kAudioQueueFrames - static_cast<int>(queuedFrames);
    std::vector<float> buffer(static_cast<size_t>(frames) * 2);
    engine_.audio.Mix(buffer.data(), frames, audioRate_);
    SDL_QueueAudio(audioDevice_, buffer.data(), static_cast<Uint32>(buffer.size() * sizeof(float)));
}

void SdlHost::Run(long maxFrames, const std::function<void()>& beforeFrame) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (long frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
        PollEvents();
        if (engine_.QuitRequested()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::min(static_cast<double>(now - last) / freq, kMaxFrameTime);
        last = now;
        if (beforeFrame) beforeFrame();
        engine_.RunFrame(static_cast<float>(dt), dt);
        FeedAudio();
        DrawList list = BuildDrawList(engine_.scene);
        drawer_->Draw(list, engine_.camera, engine_.screen.width, engine_.screen.height);
        SDL_RenderPresent(renderer_);
        if (engine_.QuitRequested()) break;
    }
}

}  // namespace inlay
