// The browser host: draws the scene into a WebGL canvas that fills the page,
// turns touches, the mouse and keys into input, plays the mixer through Web
// Audio (an AudioWorklet fed with blocks mixed a little ahead, every frame)
// and runs one frame per animation frame of the page.
//
// Touches follow the shared touch-slot policy (platform/TouchSlots.h): the
// mouse or the first finger is touch 0 and drives the pointer, further
// fingers take the next free indices. Escape and
// Backspace are the back key; the arrows, Enter, Space, Tab and P move the
// keyboard's focus, tap, cycle and pause as on the desktop. A frame that shows nothing new is not drawn
// again (the canvas keeps the last one). Sound starts with the first tap or key (browsers
// allow no sound before that). When the page is hidden the game is told
// (onFocusLost), sound is muted and every touch ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/DrawChange.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/TouchSlots.h"

namespace inlay {

class WebGlRenderer;

class WebHost {
  public:
    static constexpr double kMaxFrameTime = 0.1;  // a stall never becomes a giant step
    // The drawing buffer has at most this many pixels per CSS pixel: a phone at
    // 3 draws a third of the pixels, and the game's art, no finer than that, looks no different.
    static constexpr double kMaxPixelRatio = 1.75;
    // What a flush mixes at the least: a pause's fade and the limiter's delay, with room.
    static constexpr int kFlushFrames = 2048;

    WebHost();
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The one host of the page, or null.
    static WebHost* Current();

    // Takes the canvas (a CSS selector), opens WebGL on it and listens for
    // input; false with a message otherwise.
    bool Open(const std::string& canvasSelector, std::string& error);
    Engine& engine() { return engine_; }

    // Hands the page's animation frames to `frame`, which calls RunFrame.
    void Start(std::function<void()> frame);
    // One frame: screen size, input, the game, drawing.
    void RunFrame();

    // Called when the page is hidden (the game pauses).
    std::function<void()> onFocusLost;

    // Sends the audio thread the mix's next few milliseconds at once (the page
    // is going away or hidden): a fade the mixer has begun is heard to its end.
    void FlushAudio();
    // Fills `frames` stereo frames for the page's audio output; the buffer
    // stays valid until the next call.
    const float* MixAudio(int frames, int sampleRate);
    long AudioFramesMixed() const { return audioFramesMixed_; }
    long AudioFramesHeard() const { return audioFramesHeard_; }  // of those, in buffers not silent
    int AudioSampleRate() const { return audioRate_; }
    int LastDrawCalls() const;
    // Screen pixels from the bottom-left to CSS pixels from the canvas's top-left.
    Vec2 PixelsToCss(Vec2 screenPixels) const;
    // CSS pixels per pixel of the drawing buffer, across and down, and the
    // canvas's top-left corner in CSS pixels from the page's.
    Vec2 CssPerPixel() const;
    Vec2 CanvasOrigin() const;

    // Page events, called from the browser's handlers.
    void HandleTouch(int eventType, int count, const long* ids, const double* xs, const double* ys);
    void HandleMouse(int eventType, int button, double x, double y);
    void HandleMouseLeave();
    void HandleBackKey();
    void HandleNavKey(NavKey key);
    void HandleVisibility(bool hidden);

  private:
    void UpdateScreenSize();
    Vec2 CssToPixels(double x, double y) const;

    Engine engine_;
    std::string canvas_;
    std::unique_ptr<WebGlRenderer> renderer_;
    LastDrawing lastDrawing_;
    std::function<void()> frame_;
    double lastFrameMs_ = -1.0;
    double cssWidth_ = 1.0, cssHeight_ = 1.0;
    bool hidden_ = false;
    TouchSlots touchSlots_{engine_.input, &engine_.screen};
    std::unique_ptr<float[]> audioBuffer_;
    int audioBufferFrames_ = 0;
    int audioRate_ = 0;
    long audioFramesMixed_ = 0;
    long audioFramesHeard_ = 0;
};

}  // namespace inlay
