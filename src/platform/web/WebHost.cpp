#include "platform/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Audio.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PortraitViewport.h"
#include "platform/web/WebGlRenderer.h"

namespace inlay {
namespace {

// The exported audio function gets no user pointer, so it finds the host here. The newest host
// takes the place.
WebHost* g_host = nullptr;
double g_canvasLeft = 0.0, g_canvasTop = 0.0;

// The canvas's place in the page, for mouse events caught on the window.
// clang-format off
EM_JS(void, inlay_canvas_origin, (const char* selector, double* out), {
    var c = document.querySelector(UTF8ToString(selector));
    var r = c ? c.getBoundingClientRect() : {left : 0, top : 0};
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
});
// clang-format on

// Web Audio: an AudioContext made (or resumed) by the first tap or key, and
// an AudioWorklet (web/sound-worklet.js, named by the page) that plays the
// blocks the game mixes here and posts to it; no memory is shared.
// clang-format off
EM_JS(void, inlay_audio_install, (), {
    var state = {ctx : null, node : null, rate : 0, sent : 0, played : 0, gaps : 0, ahead : 0.06};
    Module.inlayAudio = state;
    function fail(why) {
        if (!state.failed) console.error("Sound could not start: " + why);
        state.failed = true;
    }
    function unlock() {
        try {
            if (!state.ctx) {
                var AC = window.AudioContext || window.webkitAudioContext;
                if (!AC || !window.AudioWorkletNode) return fail("this browser has no AudioWorklet");
                state.ctx = new AC();
                state.ctx.audioWorklet.addModule(window.inlaySoundWorklet || "sound-worklet.js").then(function() {
                    var node = new AudioWorkletNode(state.ctx, "inlay-sound",
                                                    {numberOfInputs : 0, outputChannelCount : [2]});
                    node.port.onmessage = function(e) {
                        state.played = e.data.played;
                        // It ran dry: keep further ahead, up to a sixth of a second.
                        if (e.data.gaps > state.gaps) state.ahead = Math.min(0.16, state.ahead + 0.02);
                        state.gaps = e.data.gaps;
                    };
                    node.connect(state.ctx.destination);
                    state.rate = state.ctx.sampleRate;
                    state.node = node;
                }).catch(fail);
            }
            if (state.ctx.state != "running") state.ctx.resume();
        } catch (e) {
            fail(e);
        }
    }
    ["touchend", "mousedown", "keydown", "pointerup"].forEach(function(kind) {
        window.addEventListener(kind, unlock, true);
    });
});

// Mixes what the audio thread lacks to stay `ahead` seconds ahead, and at
// least `atLeast` frames, and posts it there.
EM_JS(void, inlay_audio_pump, (int atLeast), {
    var s = Module.inlayAudio;
    if (!s || !s.node) return;
    var frames = Math.max(atLeast, Math.round(s.rate * s.ahead) - (s.sent - s.played));
    if (frames < 128) return;
    frames = Math.min(frames, 16384);
    var at = _inlay_web_audio_fill(frames, s.rate) >> 2;
    var block = HEAPF32.slice(at, at + 2 * frames);
    s.node.port.postMessage(block, [block.buffer]);
    s.sent += frames;
});
// clang-format on

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* e, void* user) {
    long ids[32];
    double xs[32], ys[32];
    int n = 0;
    for (int i = 0; i < e->numTouches && i < 32; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are merely resting. Only those that changed in this
        // event are passed on, packed to the front of the arrays.
        if (!t.isChanged) continue;
        ids[n] = t.identifier;
        xs[n] = static_cast<double>(t.targetX);
        ys[n] = static_cast<double>(t.targetY);
        ++n;
    }
    static_cast<WebHost*>(user)->HandleTouch(eventType, n, ids, xs, ys);
    return EM_TRUE;  // no emulated mouse events, no scrolling or zooming
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void* user) {
    // Mouse moves and releases are caught on the window, so positions are relative to the page's
    // view and the canvas origin is subtracted. UpdateScreenSize refreshes that origin each frame.
    static_cast<WebHost*>(user)->HandleMouse(eventType, e->button,
                                             static_cast<double>(e->clientX) - g_canvasLeft,
                                             static_cast<double>(e->clientY) - g_canvasTop);
    return eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnMouseLeave(int /*eventType*/, const EmscriptenMouseEvent* /*e*/, void* user) {
    static_cast<WebHost*>(user)->HandleMouseLeave();
    return EM_FALSE;
}

// The back key, and the keys that move the focus and tap (their browser's
// own uses, Tab's focus and Space's scrolling, are the game's on its page).
EM_BOOL OnKey(int /*eventType*/, const EmscriptenKeyboardEvent* e, void* user) {
    const std::string key = e->key;
    auto* host = static_cast<WebHost*>(user);
    if (key == "Escape" || key == "Backspace") {
        if (!e->repeat) host->HandleBackKey();
        return EM_TRUE;
    }
    if (e->ctrlKey || e->metaKey) return EM_FALSE;  // the browser's shortcuts
    if (std::optional<NavKey> nav = NavKeyFromName(key, e->shiftKey, e->altKey, e->repeat)) {
        host->HandleNavKey(*nav);
        return EM_TRUE;
    }
    // Keys the game takes only once (a held Enter) are still not the page's.
    return NavKeyFromName(key, e->shiftKey, e->altKey, false) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int /*eventType*/, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebHost*>(user)->HandleVisibility(e->hidden != 0);
    return EM_FALSE;
}

void RunFrameThunk(void* arg) {
    auto* frame = static_cast<std::function<void()>*>(arg);
    (*frame)();
}

}  // namespace

// Returns interleaved stereo that stays owned by this side. The caller must copy it before the
// next request, which reuses the buffer.
extern "C" EMSCRIPTEN_KEEPALIVE const float* inlay_web_audio_fill(int frames, int sampleRate) {
    static float silence[2 * 16384] = {};
    if (!g_host || frames <= 0 || frames > 16384) return silence;
    return g_host->MixAudio(frames, sampleRate);
}

WebHost::WebHost() {
    g_host = this;
}

WebHost::~WebHost() {
    // The scene's objects go first, while the engine and renderer still exist.
    engine_.scene.DestroyAll();
    renderer_.reset();
    // A newer host may have taken the place already and must keep it. With none left, audio
    // requests get silence.
    if (g_host == this) g_host = nullptr;
}

WebHost* WebHost::Current() {
    return g_host;
}

bool WebHost::Open(const std::string& canvasSelector, std::string& error) {
    canvas_ = canvasSelector;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.majorVersion = 1;
    // The renderer needs plain WebGL 1 only; switching every extension on
    // costs tens of milliseconds of the page's start (one call to the GPU
    // process each).
    attrs.enableExtensionsByDefault = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas_.c_str(), &attrs);
    if (context <= 0) {
        error = "this browser cannot draw with WebGL";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    renderer_ = std::make_unique<WebGlRenderer>();
    if (!renderer_->Init(error)) return false;
    UpdateScreenSize();

    const char* c = canvas_.c_str();
    emscripten_set_touchstart_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, OnMouse);
    // Moves and releases outside the canvas still belong to a press that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(c, this, EM_TRUE, OnMouseLeave);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    inlay_audio_install();
    return true;
}

// The drawing buffer follows the canvas's CSS size times the device pixel
// ratio (at most kMaxPixelRatio); checked every frame, which covers resizes,
// rotation and zoom.
void WebHost::UpdateScreenSize() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size(canvas_.c_str(), &w, &h);
    double ratio = emscripten_get_device_pixel_ratio();
    // Written as a negation so that NaN is replaced as well as zero and negative values.
    if (!(ratio > 0.0)) ratio = 1.0;
    ratio = std::min(ratio, kMaxPixelRatio);
    double origin[2] = {0.0, 0.0};
    inlay_canvas_origin(canvas_.c_str(), origin);
    g_canvasLeft = origin[0];
    g_canvasTop = origin[1];
    // A hidden or collapsed canvas keeps the last good size, which also keeps zero out of the
    // divisions in CssToPixels.
    if (w < 1.0 || h < 1.0) return;
    cssWidth_ = w;
    cssHeight_ = h;
    // At a ratio of 1.5, a width of 333.3 CSS pixels gives 499.95, rounded to 500.
    const int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
    engine_.screen.pixelRatio = static_cast<float>(ratio);
    // Setting a canvas's size clears it even when the size is the same, so it is done only on a
    // real change.
    if (pw == engine_.screen.WindowWidth() && ph == engine_.screen.WindowHeight()) return;
    emscripten_set_canvas_element_size(canvas_.c_str(), pw, ph);
    SetWindowSize(engine_.screen, pw, ph);
}

// CSS pixels from the canvas's top-left corner to screen pixels from its bottom-left.
Vec2 WebHost::CssToPixels(double x, double y) const {
    const Screen& screen = engine_.screen;
    // A 400 x 800 CSS canvas with an 800 x 1600 buffer gives a scale of 2 both ways. The CSS point
    // (100, 200) becomes window point (200, 1200), since y is flipped, and WindowToScreen then
    // converts that to the game's screen.
    const double sx = screen.WindowWidth() / cssWidth_;
    const double sy = screen.WindowHeight() / cssHeight_;
    return WindowToScreen(screen,
                          {static_cast<float>(x * sx), static_cast<float>(screen.WindowHeight() - y * sy)});
}

// The inverse of CssToPixels, with the steps in reverse order: screen to window first, then the
// flip and the scale.
Vec2 WebHost::PixelsToCss(Vec2 p) const {
    const Screen& screen = engine_.screen;
    const Vec2 window = ScreenToWindow(screen, p);
    return {static_cast<float>(window.x * cssWidth_ / screen.WindowWidth()),
            static_cast<float>((screen.WindowHeight() - window.y) * cssHeight_ / screen.WindowHeight())};
}

Vec2 WebHost::CssPerPixel() const {
    const Screen& screen = engine_.screen;
    return {static_cast<float>(cssWidth_ / screen.WindowWidth()),
            static_cast<float>(cssHeight_ / screen.WindowHeight())};
}

Vec2 WebHost::CanvasOrigin() const {
    return {static_cast<float>(g_canvasLeft), static_cast<float>(g_canvasTop)};
}

void WebHost::HandleTouch(int eventType, int count, const long* ids, const double* xs, const double* ys) {
    std::vector<Vec2> points(static_cast<size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) points[static_cast<size_t>(k)] = CssToPixels(xs[k], ys[k]);
    // A cancelled touch falls into the last case and is treated as an end.
    const auto change = eventType == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchSlots::BrowserTouch::Start
                        : eventType == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchSlots::BrowserTouch::Move
                                                                  : TouchSlots::BrowserTouch::End;
    touchSlots_.BrowserTouches(change, count, ids, points.data());
}

// A button lit under the mouse goes dark once the mouse has left the game.
void WebHost::HandleMouseLeave() {
    engine_.input.QueueHoverEnd();
}

void WebHost::HandleMouse(int eventType, int button, double x, double y) {
    const Vec2 p = CssToPixels(x, y);
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Only the main button presses and releases; moves are passed on whatever the button.
            if (button == 0) touchSlots_.MouseDown(p);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (button == 0) touchSlots_.MouseUp(p);
            break;
        default:
            touchSlots_.MouseMove(p);
            break;
    }
}

void WebHost::HandleNavKey(NavKey key) {
    engine_.input.QueueKey(key);
}

void WebHost::HandleBackKey() {
    engine_.input.QueueBack();
}

void WebHost::HandleVisibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    engine_.audio.SetHostPaused(hidden);
    if (hidden) {
        FlushAudio();
        if (onFocusLost) onFocusLost();
        engine_.input.QueueCancelAll();
        touchSlots_.Reset();
    } else {
        lastFrameMs_ = -1.0;  // the time away is not a frame
    }
}

// A hidden page draws no more frames: the fade that the pause starts goes
// out now, after what the audio thread holds.
void WebHost::FlushAudio() {
    inlay_audio_pump(kFlushFrames);
}

const float* WebHost::MixAudio(int frames, int sampleRate) {
    // The buffer only grows, and growing replaces it, so a pointer from an earlier call must not
    // be kept.
    if (frames > audioBufferFrames_) {
        audioBuffer_ = std::make_unique<float[]>(static_cast<size_t>(frames) * 2);
        audioBufferFrames_ = frames;
    }
    audioRate_ = sampleRate;
    engine_.audio.Mix(audioBuffer_.get(), frames, sampleRate);
    audioFramesMixed_ += frames;
    const float* mixed = audioBuffer_.get();
    // One sample that is not zero counts the whole block as heard, so comparing the two totals
    // shows whether the mixer gave sound or only silence.
    if (std::any_of(mixed, mixed + 2 * frames, [](float sample) { return sample != 0.0f; }))
        audioFramesHeard_ += frames;
    return mixed;
}

int WebHost::LastDrawCalls() const {
    return renderer_ ? renderer_->LastDrawCalls() : 0;
}

// The loop keeps a pointer to the member, so the host must outlive it. A rate of 0 follows the
// browser's animation frames, and the false flag makes this call return to its caller.
void WebHost::Start(std::function<void()> frame) {
    frame_ = std::move(frame);
    emscripten_set_main_loop_arg(RunFrameThunk, &frame_, 0, EM_FALSE);
}

void WebHost::RunFrame() {
    const double now = emscripten_get_now();
    const double dt =
        lastFrameMs_ < 0.0 ? 1.0 / 60.0 : std::min((now - lastFrameMs_) / 1000.0, kMaxFrameTime);
    lastFrameMs_ = now;
    UpdateScreenSize();
    engine_.RunFrame(static_cast<float>(dt), dt);
    inlay_audio_pump(0);
    if (!renderer_) return;
    const int w = engine_.screen.WindowWidth(), h = engine_.screen.WindowHeight();
    if (!lastDrawing_.MayHaveChanged(engine_.scene, engine_.camera, w, h)) return;
    BuildWindowDrawList(engine_.scene, engine_.camera, engine_.screen, lastDrawing_.Next());
    if (!lastDrawing_.Changed(engine_.camera, w, h)) return;
    renderer_->Draw(lastDrawing_.List(), engine_.camera, w, h);
}

}  // namespace inlay
