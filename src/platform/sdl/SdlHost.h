// The desktop host: a portrait SDL2 window that draws the scene, plays the
// mixer through the audio device and turns mouse, touch, keys and gamepads into input.
//
// Mouse and fingers become touches by the shared touch-slot policy
// (platform/TouchSlots.h): the mouse or the first finger is touch 0 and the
// pointer, further fingers take the indices from 1 up. Escape, the
// Android-style back key and a gamepad's B are the back key; the other keys
// and gamepad buttons move the keyboard's focus (platform/sdl/SdlInput.h).
// While the window is in the background (focus lost or minimised) the
// mixer is muted and `onFocusLost` has told the game once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DrawChange.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/WindowPlacement.h"
#include "platform/sdl/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
struct SDL_WindowEvent;

namespace inlay {

class AudioRecorder;
class SdlRenderer;
class XErrorTrap;

// The window opens where the engine's preference store says it was left,
// within the displays there are now; the first time centred at `width` x
// `height`. F11 and Alt+Enter toggle desktop full screen; the place and the
// full-screen state are stored when a move or resize has ended.
struct SdlHostOptions {
    int width = 540;  // window size in window units; shrunk to fit the display
    int height = 960;
    bool useStoredSize = true;  // false: width x height, windowed, over the stored size
    std::string title = "Inlay";
    bool audio = true;
    // Above 0: every frame steps the game by this many seconds (real time stays real).
    float fixedFrameTime = 0.0f;
};

class SdlHost {
  public:
    static constexpr double kMaxFrameTime = 0.1;   // a stall never becomes a giant step
    static constexpr double kVsyncMargin = 0.002;  // seconds
    static constexpr int kFastPresentsForNoVsync = 3;
    // A screen that has not changed for this many frames, with no event in
    // them, rests: its frames come this far apart until an event or a change.
    static constexpr int kStillFramesBeforeRest = 30;
    static constexpr double kRestPeriod = 0.05;  // seconds

    SdlHost();
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Reaches the display; false with a message when there is none. Open does
    // it too: called first, it tells of a missing display before anything else
    // (the preference store) is set up.
    bool ConnectDisplay(std::string& error);
    // Opens the window (and the audio device when asked) where the engine's
    // preference store says it was left; false with a message otherwise.
    bool Open(const SdlHostOptions& options, std::string& error);
    Engine& engine() { return engine_; }

    // Runs frames until the game quits, the window closes or `maxFrames`
    // (when not negative) have run. `beforeFrame` runs before each frame.
    void Run(long maxFrames, const std::function<void()>& beforeFrame);

    // What the device plays is written to `recorder` too (not owned; null for
    // none), and the time it rests in silence as silence, so that the file
    // follows real time. Without a device the mix goes to the file alone.
    void SetRecorder(AudioRecorder* recorder);

    // Called once when the window loses focus or is minimised (the game pauses).
    std::function<void()> onFocusLost;

    // Focused and shown: the player is looking at the game.
    bool IsActive() const { return focused_ && shown_; }
    bool HasAudio() const { return audioDevice_ != 0; }
    int AudioRate() const { return audioRate_; }
    // The sound device is running (it is paused while nothing sounds).
    bool IsAudioDevicePlaying() const;
    // Frames drawn and presented so far: a frame showing the picture already
    // on screen is neither drawn nor presented.
    long PresentCount() const { return presentCount_; }
    bool HasVsync() const { return vsync_; }
    std::string RendererName() const;

    // Screen pixels (bottom-left origin) of a window point (window units, top-left origin).
    Vec2 WindowToPixels(float x, float y) const;

    static constexpr double kPlacementSettle = 0.4;  // seconds without a move or resize before storing

    bool IsFullScreen() const;
    void ToggleFullScreen();

  private:
    bool ShouldTryGl() const;
    void OpenGlWindow(const XErrorTrap& trap, int x, int y, int width, int height, unsigned flags);
    SDL_Renderer* CreateSoftwareRenderer();
    void OpenAudio();
    void SetAudioPaused(bool paused);
    bool Present();
    void CheckVsync();
    void WaitForNextFrame(unsigned long long frameStart, bool presented);
    bool PollEvents();
    bool Resting() const;
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void SetActive(bool focused, bool shown);
    void FeedAudio(double realSeconds);
    void Record(const float* stereo, int frames);
    void UpdateScreenSize();
    WindowPlacement InitialPlacement();
    bool HandleWindowKey(const SDL_Event& e);
    void NotePlacementChange();
    void StorePlacement(bool settledOnly);

    Engine engine_;
    SdlHostOptions options_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    bool vsync_ = false;
    double framePeriod_ = 1.0 / 60.0;  // of the display; frames are paced to it without vsync
    unsigned long long lastFrameStart_ = 0;
    // The picture on screen, and whether the window system lost it.
    LastDrawing onScreen_;  // what the window shows now
    long presentCount_ = 0;
    unsigned long long lastPresent_ = 0;
    long lastPresentFrame_ = -1;
    int fastPresents_ = 0;
    int stillFrames_ = 0;  // frames in a row with nothing new to show and no event
    unsigned audioDevice_ = 0;
    bool audioPaused_ = true;
    int audioRate_ = 44100;
    std::vector<float> audioBuffer_;
    AudioRecorder* recorder_ = nullptr;
    double recordDue_ = 0.0;  // frames of real time since the recording began
    long long recorded_ = 0;
    // Where the window is left windowed (its frame's corner), and whether a
    // move or resize since `placementChanged_` is still to be stored.
    WindowPlacement placement_;
    std::optional<WindowPlacement> stored_;  // what the store holds
    bool placementDirty_ = false;
    unsigned long long placementChanged_ = 0;
    bool focused_ = true;
    bool shown_ = true;
    SdlInput input_{engine_.input, engine_.screen, [this](float x, float y) { return WindowToPixels(x, y); }};
};

}  // namespace inlay
