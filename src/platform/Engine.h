// The host as the game sees it: the scene, input, time, screen and camera,
// audio, preferences, adverts, a phone's manners and quitting. One engine exists at a time; a
// host (headless, desktop, web) creates it and runs its frames.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Camera.h"
#include "platform/Scene.h"

namespace inlay {

// Named only: a unit that uses one of these includes its header.
class AdsSdk;
class AudioMixer;
class Input;
class PhoneManners;
class PreferenceStore;

struct Time {
    float deltaTime = 0.0f;
    // Game time since start, seconds. A double: summed over hours of frames, a
    // float would drift by milliseconds, enough to break a timed gap.
    double time = 0.0;
    double realtimeSinceStartup = 0.0;  // real time, seconds
    long frameCount = 0;
};

class Engine {
    // The input and the mixer live on the heap, so that only the units that
    // use them need their headers; `input` and `audio` below name them.
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioMixer> audio_;

  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    Screen screen;
    Camera camera{screen};
    Input& input;
    Time time;
    AudioMixer& audio;
    Scene scene;
    // The user's languages as the host found them, most wanted first: a locale
    // name ("ru_RU.UTF-8") or browser language tags ("pt-BR"); empty when unknown.
    std::vector<std::string> systemLanguages;

    PreferenceStore& Prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PreferenceStore> prefs);

    // Null when the run has no advertising network.
    AdsSdk* Ads() { return ads_.get(); }
    void SetAds(std::unique_ptr<AdsSdk> ads);
    // The share of the screen's height a banner takes below an upright view; 0 without adverts.
    float BannerShare() const;

    // Wake lock and vibration; does nothing unless a phone's host sets its own.
    PhoneManners& Manners() { return *manners_; }
    void SetManners(std::unique_ptr<PhoneManners> manners);

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // False where the program cannot end itself (a page in a browser): the game then offers no
    // way to quit and hands the back key on its menu to the host (Leave), which goes back as
    // the browser's own back would.
    bool canQuit = true;
    void Leave() { leaveRequested_ = true; }
    // True once for every Leave since the last call.
    bool TakeLeaveRequest() { return std::exchange(leaveRequested_, false); }

    // One frame of `deltaTime` game seconds and `realDeltaTime` real seconds:
    // input, behaviours, adverts, trails, reclaim.
    void RunFrame(float deltaTime, double realDeltaTime);

  private:
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<AdsSdk> ads_;
    std::unique_ptr<PhoneManners> manners_;
    bool quitRequested_ = false;
    bool leaveRequested_ = false;
};

}  // namespace inlay
