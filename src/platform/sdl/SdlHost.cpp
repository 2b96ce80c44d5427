#include "platform/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/DrawList.h"
#include "platform/Log.h"
#include "platform/PortraitViewport.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace inlay {
namespace {

constexpr int kAudioRate = 44100;
// Audio queued ahead of the device: enough to ride over a slow frame, little
// enough that a tap's sound follows the tap at once (about 46 ms).
constexpr int kAudioQueueFrames = 2048;
constexpr int kMinWindowWidth = 180;
constexpr int kMinWindowHeight = 320;

// The requested size, shrunk evenly to fit the display's usable area.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Leave room for the window's title bar and frame.
    const double room = std::min(0.95 * usable.w / width, 0.92 * usable.h / height);
    if (room >= 1.0) return;
    width = std::max(kMinWindowWidth, static_cast<int>(width * room));
    height = std::max(kMinWindowHeight, static_cast<int>(height * room));
}

}  // namespace

SdlHost::SdlHost() = default;

SdlHost::~SdlHost() {
    engine_.scene.DestroyAll();
    drawer_.reset();
    if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool SdlHost::Open(const SdlHostOptions& options, std::string& error) {
    options_ = options;
    // Mouse and touch stay apart: each is turned into input here, once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A first click on an unfocused window is a tap too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // SDL falls back to drivers that show nothing; they count only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY lead to none)";
        return false;
    }
    int width = options.width, height = options.height;
    FitToDisplay(width, height);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 &&
        mode.refresh_rate > 0) {
        framePeriod_ = 1.0 / mode.refresh_rate;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
    UpdateScreenSize();
    if (options.audio) OpenAudio();
    return true;
}

// No audio device is no fault: the game plays on silently (the mixer still advances).
void SdlHost::OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audioDevice_) {
        Log::Info(std::string("No sound: ") + SDL_GetError());
        return;
    }
    audioRate_ = have.freq;
    SDL_PauseAudioDevice(audioDevice_, 0);
}

std::string SdlHost::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

void SdlHost::UpdateScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        SetWindowSize(engine_.screen, w, h);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        engine_.screen.pixelRatio = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    }
}

// Window units differ from pixels on high-density displays.
Vec2 SdlHost::WindowToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Screen& screen = engine_.screen;
    const float sx = static_cast<float>(screen.WindowWidth()) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(screen.WindowHeight()) / static_cast<float>(std::max(wh, 1));
    return WindowToScreen(screen, {x * sx, static_cast<float>(screen.WindowHeight()) - y * sy});
}

void SdlHost::SetActive(bool focused, bool shown) {
    const bool wasActive = IsActive();
    focused_ = focused;
    shown_ = shown;
    const bool active = IsActive();
    engine_.audio.SetHostPaused(!active);
    if (!wasActive || active) return;
    // Whatever was held is let go: its release would never come.
    engine_.input.QueueCancelAll();
    input_.Reset();
    if (onFocusLost) onFocusLost();
}

void SdlHost::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetActive(false, shown_);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetActive(true, shown_);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetActive(focused_, false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetActive(focused_, true);
            break;
        default:
            break;
    }
}

void SdlHost::PollEvents() {
    Input& in = engine_.input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine_.Quit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetActive(focused_, false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetActive(focused_, true);
                break;
            case SDL_RENDER_DEVICE_RESET:
                drawer_->ForgetTextures();  // the device lost them; they are made again on use
                break;
            case SDL_AUDIODEVICEREMOVED:
                if (!e.adevice.iscapture && e.adevice.which == audioDevice_) {
                    SDL_CloseAudioDevice(audioDevice_);
                    audioDevice_ = 0;
                    Log::Info("The sound device is gone; the game plays on silently.");
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                input_.Handle(e);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                    in.QueueBack();
                }
                break;
            default:
                break;
        }
    }
}

// Tops the device's queue up with freshly mixed sound. Without a device the
// mixer still advances with real time, so that what plays stays in step.
void SdlHost::FeedAudio(double realSeconds) {
    if (!audioDevice_) {
        engine_.audio.Advance(realSeconds, audioRate_);
        return;
    }
    const Uint32 queuedFrames = SDL_GetQueuedAudioSize(audioDevice_) / (2 * sizeof(float));
    if (queuedFrames >= static_cast<Uint32>(kAudioQueueFrames)) return;
    const int frames = kAudioQueueFrames - static_cast<int>(queuedFrames);
    audioBuffer_.resize(static_cast<size_t>(frames) * 2);
    engine_.audio.Mix(audioBuffer_.data(), frames, audioRate_);
    SDL_QueueAudio(audioDevice_, audioBuffer_.data(),
                   static_cast<Uint32>(audioBuffer_.size() * sizeof(float)));
}

// Without vsync (a software renderer), or while nothing is shown, frames would
// follow each other as fast as the processor allows: wait out the display's period.
void SdlHost::Pace(unsigned long long frameStart) {
    if (vsync_ && shown_) return;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
    const double period = shown_ ? framePeriod_ : 0.1;
    if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
}

void SdlHost::Run(long maxFrames, const std::function<void()>& beforeFrame) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (long frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        UpdateScreenSize();
        PollEvents();
        if (engine_.QuitRequested()) break;
        const double real = static_cast<double>(start - last) / freq;
        last = start;
        const double dt =
            options_.fixedFrameTime > 0.0f ? options_.fixedFrameTime : std::min(real, kMaxFrameTime);
        if (beforeFrame) beforeFrame();
        engine_.RunFrame(static_cast<float>(dt), real);
        FeedAudio(real);
        const DrawList list = BuildWindowDrawList(engine_.scene, engine_.camera, engine_.screen);
        drawer_->Draw(list, engine_.camera, engine_.screen.WindowWidth(), engine_.screen.WindowHeight());
        SDL_RenderPresent(renderer_);
        if (engine_.QuitRequested()) break;
        Pace(start);
    }
}

}  // namespace inlay
