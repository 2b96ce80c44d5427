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

// A level moving in a straight line toward `to` by `step` a frame, as a fade
// does: its value after frame `f` of a block.
struct AudioGlide {
    float from, to, step;
    float At(int f) const;
};

// A source plays its own clip (the music) and any number of one-shots over
// it. Nothing it plays starts or ends with a jump: a stop, a pause and a
// resume fade over `fadeSeconds`, a new clip cross-fades with the one before,
// and a change of volume glides there just as fast.
class AudioSource {
  public:
    static constexpr float fadeSeconds = 0.01f;
    // A clip started again this soon after it last started is the same sound: it plays once.
    static constexpr double sameSoundSeconds = 0.03;
    // Started again this soon, while the first still rings, it plays at `repeatGain` of its gain.
    static constexpr double repeatSeconds = 0.5;
    static constexpr float repeatGain = 0.5f;

    explicit AudioSource(std::string name) : name_(std::move(name)) {}

    AudioClipPtr clip;
    float volume = 1.0f;  // the player's volume for everything on the source
    bool loop = false;

    // The source's own clip, from the start, after `delay` seconds.
    void Play(float delay = 0.0f);
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once at its own `gain` (times the source's volume); several may overlap.
    void PlayOneShot(AudioClipPtr oneShot, float gain = 1.0f);

    // Something was started and neither stopped nor paused since.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // There is something to mix: what plays, and what is still fading out.
    bool IsSounding() const;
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
        double delay = 0.0;     // seconds before it starts
        double age = 0.0;       // seconds it has sounded
        float gain = 1.0f;
        float fade = 1.0f;  // 0..1 along its fade in or out
        bool looping = false;
        bool main = false;      // the source's own clip, not a one-shot
        bool stopping = false;  // fading out, then gone
    };
    // Mixes the voice (when `stereo` is given) and advances it by `frames`; false once it is over.
    bool Run(Voice& v, float* stereo, int frames, int outRate, const AudioGlide& pause,
             const AudioGlide& heard);
    void RunAll(float* stereo, int frames, int outRate);
    // Frames of the fade along which a pause silences the source.
    int PauseFrames(int outRate) const;

    std::string name_;
    std::vector<Voice> voices_;
    bool paused_ = false;
    float pauseFade_ = 1.0f;    // 1 while playing, 0 once a pause has faded out
    float heardVolume_ = 1.0f;  // `volume` as far as the glide has come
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

    Limiter() { Reset(); }
    // Limits `frames` interleaved stereo frames in place.
    void Process(float* stereo, int frames, int rate);
    float Gain() const { return gain_; }
    // Frames still on their way out that are not silent.
    bool Holding() const { return silentIn_ < slots; }
    // Forgets every frame on its way out.
    void Reset();

  private:
    static constexpr int slots = lookahead + 1;
    float Bound() const;

    std::array<float, 2 * slots> delay_{};  // the frames still to go out
    std::array<float, slots> need_{};       // the gain each of them needs
    int next_ = 0;                          // slot of the oldest frame
    int limitedInWindow_ = 0;               // frames in the window that need a gain below 1
    int silentIn_ = slots;                  // frames taken in since the last one that was not silent
    float gain_ = 1.0f;
};

class AudioMixer {
  public:
    // Every source is mixed at this gain before the limiter: room for music
    // and a couple of effects at full volume before the limiter has to act.
    static constexpr float headroom = 0.7f;

    AudioSource* CreateSource(const std::string& name);
    const std::vector<std::unique_ptr<AudioSource>>& Sources() const { return sources_; }

    // Everything fades out while paused by the game (adverts) or by the host
    // (window minimised or in the background), and fades back in after.
    void SetPaused(bool paused) { paused_ = paused; }
    void SetHostPaused(bool paused) { hostPaused_ = paused; }
    bool IsPaused() const { return paused_ || hostPaused_; }
    float masterVolume = 1.0f;
    // Something would be heard if mixed now: a source sounding while the
    // mixer is not paused (or still fading out), or the limiter's last frames.
    bool IsSounding() const;

    // Fills `frames` stereo frames at `outRate` (interleaved L R).
    void Mix(float* stereo, int frames, int outRate);
    void Advance(double seconds, int outRate = 44100);

  private:
    void MixSources(float* stereo, int frames, int outRate);

    std::vector<std::unique_ptr<AudioSource>> sources_;
    Limiter limiter_;
    bool paused_ = false;
    bool hostPaused_ = false;
    float fade_ = 1.0f;  // 1 while not paused, 0 once a pause has faded out
};

}  // namespace inlay
