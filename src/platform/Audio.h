// Audio clips, sources and the one software mixer.
//
// Backends only hand the mixed buffers to the device; headless runs advance
// the mixer without output, so tests can see what plays.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioFwd.h"
#include "platform/PcmStream.h"

namespace inlay {

// A sound. The pack's effects are held in memory as 16-bit samples and its
// music is read from the file piece by piece while it plays; sounds made by
// the program itself may be held as floats.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> pcm;           // interleaved
    std::vector<float> samples;         // or these, interleaved, -1..1
    std::shared_ptr<PcmStream> stream;  // or this

    int Frames() const {
        if (stream) return stream->Frames();
        const size_t held = pcm.empty() ? samples.size() : pcm.size();
        return channels > 0 ? static_cast<int>(held) / channels : 0;
    }
    float Length() const { return sampleRate > 0 ? static_cast<float>(Frames()) / sampleRate : 0.0f; }
    // Left and right of frame `i` (below `Frames()`), -1..1.
    void ReadFrame(size_t i, float& left, float& right) const {
        const size_t at = i * static_cast<size_t>(channels);
        if (!stream && pcm.empty()) {
            left = samples[at];
            right = channels > 1 ? samples[at + 1] : left;
            return;
        }
        const int16_t* f = stream ? stream->Frame(i) : &pcm[at];
        constexpr float kScale = 1.0f / 32768.0f;
        left = f ? f[0] * kScale : 0.0f;
        right = f && channels > 1 ? f[1] * kScale : left;
    }
};

class AudioSource {
  public:
    explicit AudioSource(std::string name) : name_(std::move(name)) {}

    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;

    // The source's own clip, from the start, after `delay` seconds.
    void Play(float delay = 0.0f);
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once; several may overlap. They follow the source's volume.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    const std::string& Name() const { return name_; }

    // What has been asked of the source, for tests and traces.
    int playCount = 0;
    int oneShotCount = 0;
    AudioClipPtr lastOneShot;
    float lastDelay = 0.0f;

    // Adds this source's sound to a stereo buffer at `outRate` and advances.
    void MixInto(float* stereo, int frames, int outRate);
    // Advances without output.
    void Advance(double seconds, int outRate);

  private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0.0;  // in clip frames
        float gain = 1.0f;
        bool looping = false;
    };
    void Run(float* stereo, int frames, int outRate);

    std::string name_;
    bool mainActive_ = false;
    double mainDelay_ = 0.0;  // seconds left before the main clip starts
    Voice main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

// A peak limiter that looks a little ahead: the gain ramps down over the
// look-ahead so that it has reached what the loudest sample needs by the time
// that sample goes out, and recovers smoothly afterwards. The output is delayed
// by the look-ahead, and the gain never changes by more than one ramp step per
// sample, so limiting neither clips nor clicks.
class Limiter {
  public:
    static constexpr int lookahead = 64;     // frames, about 1.5 ms
    static constexpr float ceiling = 0.97f;  // the loudest sample that goes out
    static constexpr float releaseSeconds = 0.15f;

    Limiter() { need_.fill(1.0f); }
    // Limits `frames` interleaved stereo frames in place.
    void Process(float* stereo, int frames, int rate);
    float Gain() const { return gain_; }

  private:
    static constexpr int slots = lookahead + 1;
    float Bound() const;

    std::array<float, 2 * slots> delay_{};  // the frames still to go out
    std::array<float, slots> need_{};       // the gain each of them needs
    int next_ = 0;                          // slot of the oldest frame
    int limitedInWindow_ = 0;               // frames in the window that need a gain below 1
    float gain_ = 1.0f;
};

class AudioMixer {
  public:
    // Every source is mixed at this gain before the limiter: room for music
    // and a couple of effects at full volume before the limiter has to act.
    static constexpr float headroom = 0.7f;

    AudioSource* CreateSource(const std::string& name);
    const std::vector<std::unique_ptr<AudioSource>>& Sources() const { return sources_; }

    // Everything stops sounding while paused by the game (adverts) or by the
    // host (window minimised or in the background).
    void SetPaused(bool paused) { paused_ = paused; }
    void SetHostPaused(bool paused) { hostPaused_ = paused; }
    bool IsPaused() const { return paused_ || hostPaused_; }
    float masterVolume = 1.0f;
    // Something would be heard if mixed now: a source playing while the mixer is not paused.
    bool IsSounding() const;

    // Fills `frames` stereo frames at `outRate` (interleaved L R).
    void Mix(float* stereo, int frames, int outRate);
    void Advance(double seconds, int outRate = 44100);

  private:
    std::vector<std::unique_ptr<AudioSource>> sources_;
    Limiter limiter_;
    bool paused_ = false;
    bool hostPaused_ = false;
};

}  // namespace inlay
