#include "platform/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/Audio.h"
#include "platform/AudioRecorder.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PortraitViewport.h"
#include "platform/QuitSignals.h"
#include "platform/Trace.h"
#include "platform/sdl/SdlDisplay.h"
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

// SDL asks the session's message bus about input methods and the screen
// saver. Where there is no bus to ask, libdbus would start one (spawning
// dbus-launch and a daemon that outlives the game, some 30 ms at start):
// the game does without it instead.
void AvoidStartingASessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec)) return;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

// The game takes no typed text, yet on X the input method SDL opens with the
// display reads the locale's whole compose table first (some 15 ms of the
// start). Unless the player names a table, it reads an empty one; the
// variable goes again once the display is open.
class EmptyComposeTable {
  public:
    EmptyComposeTable()
        : set_(!std::getenv("XCOMPOSEFILE") && ::setenv("XCOMPOSEFILE", "/dev/null", 0) == 0) {}
    ~EmptyComposeTable() {
        if (set_) ::unsetenv("XCOMPOSEFILE");
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

  private:
    bool set_;
};

// A Wayland compositor can be reached through an inherited socket, an
// absolute WAYLAND_DISPLAY, or a socket in the session's runtime folder.
bool WaylandReachable() {
    const char* socket = std::getenv("WAYLAND_SOCKET");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return (socket && *socket) || (display && display[0] == '/') || (runtime && runtime[0] == '/');
}

// Where no compositor can be reached, SDL's Wayland driver would only have
// libwayland complain that XDG_RUNTIME_DIR is not set, before the game's own
// message: SDL tries its other drivers, unless the player chose one.
void LeaveOutUnreachableWayland() {
    if (SDL_getenv("SDL_VIDEODRIVER") || WaylandReachable()) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name != "wayland") drivers += (drivers.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The display, started without reading what the game never uses.
int StartDisplay() {
    AvoidStartingASessionBus();
    LeaveOutUnreachableWayland();
    EmptyComposeTable noCompose;
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes every step of a failed search for a sound card to stderr
// ("ALSA lib ... cannot find card '0'"); the game says "No sound" itself.
// The library is the one SDL loads, so its messages are turned off before
// SDL opens a device through it (it stays loaded for the run).
void QuietAlsaLibrary() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = SDL_LoadObject("libasound.so.2");
    if (!alsa) {
        SDL_ClearError();
        return;
    }
    if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaMessage);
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

bool SdlHost::ConnectDisplay(std::string& error) {
    if (sdlStarted_) return true;
    // Mouse and touch stay apart: each is turned into input here, once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A first click on an unfocused window is a tap too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (StartDisplay() != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // Without gamepads the game plays on with the keyboard and the mouse.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_ClearError();
    // SDL falls back to drivers that show nothing; they count only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY lead to none)";
        return false;
    }
    return true;
}

bool SdlHost::Open(const SdlHostOptions& options, std::string& error) {
    options_ = options;
    if (!ConnectDisplay(error)) return false;
    placement_ = InitialPlacement();
    const WindowRect& r = placement_.rect;
    const int width = r.width, height = r.height;
    const int x = stored_ ? r.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = stored_ ? r.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // The window is made once, ready for the renderer it will get.
    const bool tryGl = ShouldTryGl();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Failing OpenGL leaves X errors, some of them noticed only later on.
    XErrorTrap trap;
    if (tryGl) OpenGlWindow(trap, x, y, width, height, flags);
    if (!window_) window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    if (placement_.fullScreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!renderer_) renderer_ = CreateSoftwareRenderer();
    trap.Failed(window_);  // what OpenGL left behind arrives before the trap goes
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

namespace {

// The usable areas of the displays, the primary one first.
std::vector<WindowRect> UsableDisplays() {
    std::vector<WindowRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && usable.w > 0 && usable.h > 0)
            displays.push_back({usable.x, usable.y, usable.w, usable.h});
    }
    return displays;
}

}  // namespace

// Where the window was left, fitted to today's displays; the first time (or
// with nothing usable stored) the asked-for size, centred and fitted.
WindowPlacement SdlHost::InitialPlacement() {
    stored_ = LoadWindowPlacement(engine_.Prefs());
    if (!stored_) {
        int width = options_.width, height = options_.height;
        FitToDisplay(width, height);
        return {.rect = {0, 0, width, height}};
    }
    WindowPlacement p = *stored_;
    if (!options_.useStoredSize) {
        p.rect.width = options_.width;
        p.rect.height = options_.height;
        p.fullScreen = false;
    }
    p.rect = FitToDisplays(p.rect, UsableDisplays(), kMinWindowWidth, kMinWindowHeight);
    return p;
}

bool SdlHost::IsFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The windowed place is kept as it was before full screen: SDL gives it back on leaving.
void SdlHost::ToggleFullScreen() {
    if (!window_) return;
    const bool full = !IsFullScreen();
    if (full) NotePlacementChange();
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Info(std::string("Full screen cannot be changed here: ") + SDL_GetError());
        return;
    }
    placement_.fullScreen = IsFullScreen();
    Trace::Event("full_screen", {{"on", placement_.fullScreen ? "1" : "0"}});
    placementDirty_ = true;
    placementChanged_ = 0;
    StorePlacement(false);
}

// A move or resize of the window as the player left it: not in full screen, not minimised.
void SdlHost::NotePlacementChange() {
    if (IsFullScreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))) return;
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // The frame's corner: where the window system puts a new window asked for at this place.
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    placement_.rect.x = x - left;
    placement_.rect.y = y - top;
    SDL_GetWindowSize(window_, &placement_.rect.width, &placement_.rect.height);
    placementDirty_ = true;
    placementChanged_ = SDL_GetPerformanceCounter();
}

// Stores the window's place once it has rested (a drag brings many moves),
// or at once; only what differs from the store.
void SdlHost::StorePlacement(bool settledOnly) {
    if (!placementDirty_) return;
    const double rested = static_cast<double>(SDL_GetPerformanceCounter() - placementChanged_) /
                          static_cast<double>(SDL_GetPerformanceFrequency());
    if (settledOnly && rested < kPlacementSettle) return;
    placementDirty_ = false;
    if (stored_ == placement_) return;
    StoreWindowPlacement(engine_.Prefs(), placement_);
    stored_ = placement_;
}

// OpenGL is tried unless the display would draw it in software anyway
// (SDL's own software renderer is much faster than a software OpenGL) or
// the player chose a renderer through SDL_RENDER_DRIVER.
bool SdlHost::ShouldTryGl() const {
    if (const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER); chosen && *chosen)
        return std::string(chosen) != "software";
    if (DisplayHasDirectRendering()) return true;
    Log::Info("The display draws OpenGL in software; the game draws with SDL's software renderer.");
    return false;
}

// A window for OpenGL with its accelerated renderer. The renderer stays
// null when OpenGL cannot start (X errors are caught on the way) or turns
// out to draw in software; the window, when made, is kept for the software
// renderer.
void SdlHost::OpenGlWindow(const XErrorTrap& trap, int x, int y, int width, int height, unsigned flags) {
    window_ = SDL_CreateWindow(options_.title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
    SDL_Renderer* gl =
        window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                : nullptr;
    const std::string rasterizer = gl ? CurrentGlRenderer() : "";
    if (trap.Failed(window_) || !gl) {
        Log::Info("OpenGL cannot start here; the game draws with SDL's software renderer.");
    } else if (IsSoftwareRasterizer(rasterizer) && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        Log::Info("OpenGL here is drawn in software (" + rasterizer +
                  "); the game draws with SDL's software renderer.");
    } else {
        renderer_ = gl;
        return;
    }
    if (gl) SDL_DestroyRenderer(gl);
}

SDL_Renderer* SdlHost::CreateSoftwareRenderer() {
    // The window's own framebuffer (shared memory on X11): left to itself SDL
    // first makes an OpenGL context only to ask who made the driver, which
    // loads a software OpenGL with all its memory and start-up time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "software")
            return SDL_CreateRenderer(window_, i, 0);
    }
    return nullptr;
}

// No audio device is no fault: the game plays on silently (the mixer still advances).
void SdlHost::OpenAudio() {
    QuietAlsaLibrary();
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
    audioPaused_ = true;  // until something plays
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
            NotePlacementChange();
            break;
        case SDL_WINDOWEVENT_MOVED:
            NotePlacementChange();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            engine_.input.QueueHoverEnd();  // the mouse left the window
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            onScreen_.Forget();  // the window system lost what was shown
            drawer_->RedrawWhole();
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

// Handles the window's events; false when there were none.
bool SdlHost::PollEvents() {
    SDL_Event e;
    bool any = false;
    while (SDL_PollEvent(&e)) {
        any = true;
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
                onScreen_.Forget();
                break;
            case SDL_RENDER_TARGETS_RESET:
                onScreen_.Forget();
                drawer_->RedrawWhole();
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
            case SDL_KEYDOWN:
                if (HandleWindowKey(e)) break;  // the window's keys, before the game's
                [[fallthrough]];
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                input_.Handle(e);
                break;
            default:
                break;
        }
    }
    return any;
}

// A still screen rests: nothing to show for a while and nothing to answer.
// (With a fixed frame time, fewer frames would slow the game down.)
bool SdlHost::Resting() const {
    return stillFrames_ >= kStillFramesBeforeRest && options_.fixedFrameTime <= 0.0f;
}

// The keys of the window itself (full screen), before the game sees any.
bool SdlHost::HandleWindowKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (key != SDLK_F11 && !(enter && (e.key.keysym.mod & KMOD_ALT))) return false;
    if (!e.key.repeat) ToggleFullScreen();
    return true;
}

void SdlHost::SetRecorder(AudioRecorder* recorder) {
    recorder_ = recorder;
    recordDue_ = 0.0;
    recorded_ = 0;
}

void SdlHost::Record(const float* stereo, int frames) {
    if (!recorder_ || frames <= 0) return;
    if (stereo) {
        recorder_->Write(stereo, frames);
    } else {
        recorder_->WriteSilence(frames);
    }
    recorded_ += frames;
}

// Tops the device's queue up with freshly mixed sound. Without a device the
// mixer still advances with real time, so that what plays stays in step.
// While nothing sounds the device is paused, once it has played what it was
// given; the first frame in which a sound starts resumes it.
void SdlHost::FeedAudio(double realSeconds) {
    if (recorder_) recordDue_ += realSeconds * audioRate_;
    const long long dueNow = recorder_ ? std::llround(recordDue_) - recorded_ : 0;
    if (!audioDevice_) {
        if (!recorder_) {
            engine_.audio.Advance(realSeconds, audioRate_);
            return;
        }
        if (dueNow <= 0) return;
        audioBuffer_.resize(static_cast<size_t>(dueNow) * 2);
        engine_.audio.Mix(audioBuffer_.data(), static_cast<int>(dueNow), audioRate_);
        Record(audioBuffer_.data(), static_cast<int>(dueNow));
        return;
    }
    const Uint32 queuedFrames = SDL_GetQueuedAudioSize(audioDevice_) / (2 * sizeof(float));
    if (!engine_.audio.IsSounding()) {
        if (queuedFrames == 0) SetAudioPaused(true);
        // What the device still holds plays on first; the rest of the time is silence.
        Record(nullptr, static_cast<int>(dueNow - queuedFrames));
        return;
    }
    SetAudioPaused(false);
    // A resting screen's frames come further apart: the device is given enough to last until the next.
    const int queue = Resting()
                          ? std::max(kAudioQueueFrames, static_cast<int>(audioRate_ * (kRestPeriod + 0.015)))
                          : kAudioQueueFrames;
    if (queuedFrames >= static_cast<Uint32>(queue)) return;
    const int frames = queue - static_cast<int>(queuedFrames);
    audioBuffer_.resize(static_cast<size_t>(frames) * 2);
    engine_.audio.Mix(audioBuffer_.data(), frames, audioRate_);
    SDL_QueueAudio(audioDevice_, audioBuffer_.data(),
                   static_cast<Uint32>(audioBuffer_.size() * sizeof(float)));
    Record(audioBuffer_.data(), frames);
}

void SdlHost::SetAudioPaused(bool paused) {
    if (paused == audioPaused_) return;
    audioPaused_ = paused;
    SDL_PauseAudioDevice(audioDevice_, paused ? 1 : 0);
}

bool SdlHost::IsAudioDevicePlaying() const {
    return audioDevice_ && SDL_GetAudioDeviceStatus(audioDevice_) == SDL_AUDIO_PLAYING;
}

// Draws and presents the frame's picture unless it is the one on screen.
bool SdlHost::Present() {
    const int w = engine_.screen.WindowWidth(), h = engine_.screen.WindowHeight();
    if (!onScreen_.MayHaveChanged(engine_.scene, engine_.camera, w, h)) return false;
    BuildWindowDrawList(engine_.scene, engine_.camera, engine_.screen, onScreen_.Next());
    if (!onScreen_.Changed(engine_.camera, w, h)) return false;
    drawer_->Draw(onScreen_.List(), engine_.camera, w, h);
    drawer_->Present();
    CheckVsync();
    ++presentCount_;
    if (Trace::Enabled()) {
        const double clock =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        char value[32];
        std::snprintf(value, sizeof value, "%.4f", clock);
        Trace::Event("frame_shown", {{"clock", value}});
    }
    return true;
}

// A renderer may claim vsync that does not wait for the display (SDL's
// software renderer does): presents that keep following each other sooner
// than the display refreshes (the clock's wait stops a little short of the
// period) mean the clock has to pace the frames on its own.
void SdlHost::CheckVsync() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double interval =
        static_cast<double>(now - lastPresent_) / static_cast<double>(SDL_GetPerformanceFrequency());
    const bool consecutive = presentCount_ > 0 && lastPresentFrame_ + 1 == engine_.time.frameCount;
    lastPresent_ = now;
    lastPresentFrame_ = engine_.time.frameCount;
    if (!vsync_ || !shown_ || !consecutive) return;
    fastPresents_ = interval < 0.95 * framePeriod_ ? fastPresents_ + 1 : 0;
    if (fastPresents_ < kFastPresentsForNoVsync) return;
    vsync_ = false;
    Log::Info("Presenting does not wait for the display; the game paces its frames by the clock.");
}

// Frames follow the display's period. With working vsync presenting waits
// for the display; otherwise (a picture that did not change, a renderer
// that only claims vsync, a hidden window) the clock does. A resting screen
// waits longer, and an event ends its wait at once.
void SdlHost::WaitForNextFrame(unsigned long long frameStart, bool presented) {
    const double period = !shown_ ? 0.1 : Resting() ? kRestPeriod : framePeriod_;
    // Presenting with vsync may have waited already; leave room not to miss the next refresh.
    const double target = presented && vsync_ && shown_ ? period - kVsyncMargin : period;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent >= target) return;
    if (Resting()) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>((target - spent) * 1000.0));
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
}

void SdlHost::Run(long maxFrames, const std::function<void()>& beforeFrame) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (lastFrameStart_ == 0) lastFrameStart_ = SDL_GetPerformanceCounter();
    for (long frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        UpdateScreenSize();
        // The window's opening brings a burst of events that SDL takes some
        // milliseconds over (keyboard and focus set-up): the first picture
        // goes up before they are read, in the next frame.
        const bool events = presentCount_ > 0 && PollEvents();
        if (QuitSignals::Received()) engine_.Quit();
        if (engine_.QuitRequested()) break;
        const double real = static_cast<double>(start - lastFrameStart_) / freq;
        lastFrameStart_ = start;
        const double dt =
            options_.fixedFrameTime > 0.0f ? options_.fixedFrameTime : std::min(real, kMaxFrameTime);
        input_.Tick(real);
        if (beforeFrame) beforeFrame();
        engine_.RunFrame(static_cast<float>(dt), real);
        FeedAudio(real);
        const bool presented = Present();
        stillFrames_ = presented || events ? 0 : std::min(stillFrames_ + 1, kStillFramesBeforeRest);
        StorePlacement(true);
        if (engine_.QuitRequested() || frame + 1 == maxFrames) break;
        WaitForNextFrame(start, presented);
    }
    StorePlacement(false);  // a move just before closing
}

}  // namespace inlay
