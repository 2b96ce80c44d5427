#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

namespace inlay {
namespace {

float Toward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// How far a fade moves in one output frame.
float FadeStep(int outRate) {
    return 1.0f / (AudioSource::fadeSeconds * static_cast<float>(std::max(outRate, 1)));
}

// The clip at a fractional frame: the frame itself when the rates match, else
// a straight line to the next frame (round a loop's end to its start).
void ReadAt(const AudioClip& c, double position, bool sameRate, bool looping, float& left, float& right) {
    const size_t i = static_cast<size_t>(position);
    c.ReadFrame(i, left, right);
    if (sameRate) return;
    size_t next = i + 1;
    if (next >= static_cast<size_t>(c.Frames())) {
        if (!looping) return;
        next = 0;
    }
    float l1, r1;
    c.ReadFrame(next, l1, r1);
    const float t = static_cast<float>(position - static_cast<double>(i));
    left += (l1 - left) * t;
    right += (r1 - right) * t;
}

}  // namespace

float AudioGlide::At(int f) const {
    return Toward(from, to, step * static_cast<float>(f + 1));
}

void AudioSource::Play(float delay) {
    ++playCount;
    lastDelay = delay;
    for (Voice& v : voices_) {
        if (v.main && !v.stopping) {
            v.fade *= pauseFade_;
            v.stopping = true;
        }
    }
    paused_ = false;
    if (!clip) return;
    if (voices_.empty()) heardVolume_ = volume;
    Voice v;
    v.clip = clip;
    v.delay = delay > 0.0f ? delay : 0.0;
    v.fade = 0.0f;
    v.looping = loop;
    v.main = true;
    voices_.push_back(std::move(v));
}

// A voice that stops fades out from the level it is heard at; a pause of the
// source no longer touches it.
void AudioSource::Stop() {
    for (Voice& v : voices_) {
        if (!v.stopping) v.fade *= pauseFade_;
        v.stopping = true;
    }
    paused_ = false;
    pauseFade_ = 1.0f;
}

void AudioSource::Pause() {
    paused_ = true;
}
void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float gain) {
    ++oneShotCount;
    lastOneShot = oneShot;
    if (!oneShot || oneShot->Frames() <= 0) return;
    Voice* youngest = nullptr;
    for (Voice& v : voices_) {
        if (!v.main && !v.stopping && v.clip == oneShot && (!youngest || v.age < youngest->age))
            youngest = &v;
    }
    if (youngest && youngest->age < sameSoundSeconds) {
        youngest->gain = std::max(youngest->gain, gain);
        return;
    }
    if (youngest && youngest->age < repeatSeconds) gain *= repeatGain;
    if (voices_.empty()) heardVolume_ = volume;
    Voice v;
    v.clip = std::move(oneShot);
    v.gain = gain;
    voices_.push_back(std::move(v));
}

bool AudioSource::IsPlaying() const {
    return !paused_ &&
           std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; });
}

bool AudioSource::IsSounding() const {
    const bool silenced = paused_ && pauseFade_ <= 0.0f;
    return std::any_of(voices_.begin(), voices_.end(),
                       [silenced](const Voice& v) { return v.stopping || !silenced; });
}

void AudioSource::MixInto(float* stereo, int frames, int outRate) {
    RunAll(stereo, frames, outRate);
}

void AudioSource::Advance(double seconds, int outRate) {
    RunAll(nullptr, static_cast<int>(seconds * outRate), outRate);
}

int AudioSource::PauseFrames(int outRate) const {
    return static_cast<int>(std::ceil(pauseFade_ / FadeStep(outRate)));
}

// Runs every voice for the block. While a pause fades out the voices play on;
// once it has faded they stand still, except those fading out for good.
void AudioSource::RunAll(float* stereo, int frames, int outRate) {
    if (frames <= 0) return;
    const float step = FadeStep(outRate);
    const AudioGlide pause{pauseFade_, paused_ ? 0.0f : 1.0f, step};
    const AudioGlide heard{heardVolume_, volume, step};
    const int playing = paused_ ? std::min(frames, PauseFrames(outRate)) : frames;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](Voice& v) {
                                     const int n = v.stopping ? frames : playing;
                                     return n > 0 && !Run(v, stereo, n, outRate, pause, heard);
                                 }),
                  voices_.end());
    pauseFade_ = pause.At(frames - 1);
    heardVolume_ = heard.At(frames - 1);
}

bool AudioSource::Run(Voice& v, float* stereo, int frames, int outRate, const AudioGlide& pause,
                      const AudioGlide& heard) {
    int f = 0;
    if (v.delay > 0.0) {
        const double delayFrames = v.delay * outRate;
        if (delayFrames >= frames) {
            v.delay -= static_cast<double>(frames) / outRate;
            return true;
        }
        f = static_cast<int>(delayFrames);
        v.delay = 0.0;
    }
    v.age += static_cast<double>(frames - f) / outRate;
    const AudioClip& c = *v.clip;
    const int clipFrames = c.Frames();
    // A looping clip still empty (its sound is being made) plays silence until it is filled.
    if (clipFrames == 0) return v.looping && !v.stopping;
    const double step = static_cast<double>(c.sampleRate) / outRate;
    const float fadeStep = FadeStep(outRate), fadeTo = v.stopping ? 0.0f : 1.0f;
    if (!stereo) {
        v.position += step * (frames - f);
        v.fade = Toward(v.fade, fadeTo, fadeStep * static_cast<float>(frames - f));
        if (v.stopping && v.fade <= 0.0f) return false;
        if (v.position < clipFrames) return true;
        v.position = std::fmod(v.position, static_cast<double>(clipFrames));
        return v.looping;
    }
    const bool sameRate = c.sampleRate == outRate;
    for (; f < frames; ++f) {
        if (v.position >= clipFrames) {
            if (!v.looping) return false;
            v.position = std::fmod(v.position, static_cast<double>(clipFrames));
        }
        v.fade = Toward(v.fade, fadeTo, fadeStep);
        if (v.stopping && v.fade <= 0.0f) return false;
        float l, r;
        ReadAt(c, v.position, sameRate, v.looping, l, r);
        const float g = v.gain * v.fade * heard.At(f) * (v.stopping ? 1.0f : pause.At(f));
        stereo[2 * f] += l * g;
        stereo[2 * f + 1] += r * g;
        v.position += step;
    }
    return v.looping || v.position < clipFrames;
}

AudioSource* AudioMixer::CreateSource(const std::string& name) {
    sources_.push_back(std::make_unique<AudioSource>(name));
    // The pointer stays valid as more sources are added, because the vector moves only the owning
    // pointers.
    return sources_.back().get();
}

void AudioMixer::Mix(float* stereo, int frames, int outRate) {
    std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
    const float step = FadeStep(outRate);
    const AudioGlide fade{fade_, IsPaused() ? 0.0f : 1.0f, step};
    // While a pause fades out the sources play on; once it has faded they stand still.
    const int live = IsPaused() ? std::min(frames, static_cast<int>(std::ceil(fade_ / step))) : frames;
    if (live > 0) {
        for (auto& s : sources_) s->MixInto(stereo, live, outRate);
        const float gain = masterVolume * headroom;
        for (int f = 0; f < live; ++f) {
            const float g = gain * fade.At(f);
            stereo[2 * f] *= g;
            stereo[2 * f + 1] *= g;
        }
        fade_ = fade.At(frames - 1);
    }
    // The limiter's last frames go out faded like everything else; once
    // nothing sounds it holds nothing for the next sound to bring back.
    if (live > 0 || limiter_.Holding()) limiter_.Process(stereo, frames, outRate);
    if (!IsSounding()) limiter_.Reset();
}

bool AudioMixer::IsSounding() const {
    if (limiter_.Holding()) return true;
    if (IsPaused() && fade_ <= 0.0f) return false;
    return std::any_of(sources_.begin(), sources_.end(), [](const auto& s) { return s->IsSounding(); });
}

void AudioMixer::Advance(double seconds, int outRate) {
    limiter_.Reset();
    fade_ = IsPaused() ? 0.0f : 1.0f;
    if (IsPaused()) return;
    for (auto& s : sources_) s->Advance(seconds, outRate);
}

void Limiter::Reset() {
    delay_.fill(0.0f);
    need_.fill(1.0f);
    next_ = 0;
    limitedInWindow_ = 0;
    silentIn_ = slots;
    gain_ = 1.0f;
}

// The lowest gain that still ramps down in time for every frame of the window:
// a frame k slots ahead that needs gain r allows r + (1 - r) * k / lookahead now.
float Limiter::Bound() const {
    float bound = 1.0f;
    for (int k = 0; k < slots; ++k) {
        const float r = need_[static_cast<size_t>((next_ + k) % slots)];
        // With r = 0.5, a frame 64 slots ahead allows gain 1, one 32 ahead allows 0.75, and the
        // frame going out now allows 0.5.
        if (r < 1.0f) bound = std::min(bound, r + (1.0f - r) * static_cast<float>(k) / lookahead);
    }
    return bound;
}

void Limiter::Process(float* stereo, int frames, int rate) {
    const float release = 1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(std::max(rate, 1))));
    for (int f = 0; f < frames; ++f) {
        float* frame = stereo + 2 * static_cast<size_t>(f);
        // The newest frame takes the slot of the one that went out last time;
        // the oldest frame of the window goes out now.
        size_t slot = static_cast<size_t>(next_);
        limitedInWindow_ -= need_[slot] < 1.0f;
        delay_[2 * slot] = frame[0];
        delay_[2 * slot + 1] = frame[1];
        silentIn_ = frame[0] != 0.0f || frame[1] != 0.0f ? 0 : std::min(silentIn_ + 1, slots);
        const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        need_[slot] = peak > ceiling ? ceiling / peak : 1.0f;
        limitedInWindow_ += need_[slot] < 1.0f;
        next_ = (next_ + 1) % slots;
        const float target = limitedInWindow_ > 0 ? Bound() : 1.0f;
        gain_ = std::min(target, gain_ + (1.0f - gain_) * release);
        slot = static_cast<size_t>(next_);
        frame[0] = delay_[2 * slot] * gain_;
        frame[1] = delay_[2 * slot + 1] * gain_;
    }
}

}  // namespace inlay
