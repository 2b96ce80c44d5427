// The desktop host: a portrait SDL2 window that draws the scene, plays the
// mixer through the audio device and turns mouse, touch and keys into input.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"

struct SDL_Window;
struct SDL_Renderer;

namespace inlay {

class SdlRenderer;

struct SdlHostOptions {
    int width = 540;
    int height = 960;
    std::string title = "Inlay";
    bool audio = true;
};

class SdlHost {
public:
    SdlHost();
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens the window (and the audio device when asked); false with a message otherwise.
    bool Open(const SdlHostOptions& options, std::string& error);
    Engine& engine() { return engine_; }

    // Runs frames until the game quits, the window closes or `maxFrames`
    // (when not negative) have run. `beforeFrame` runs before each frame.
    void Run(long maxFrames, const std::function<void()>& beforeFrame);

    // Called when the window loses focus or is minimised (the game pauses).
    std::function<void()> onFocusLost;

private:
    void PollEvents();
    void FeedAudio();
    void UpdateScreenSize();
    Vec2 WindowToPixels(float x, float y) const;
    int FingerIndex(long long fingerId, bool create);

    Engine engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    unsigned audioDevice_ = 0;
    int audioRate_ = 44100;
    bool focused_ = true;
    long long fingers_[10] = {};
    bool fingerUsed_[10] = {};
};

}  // namespace inlay
