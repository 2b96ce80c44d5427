#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

namespace inlay {

void AudioSource::Play(float delay) {
    ++playCount;
    lastDelay = delay;
    main_ = Voice{clip, 0.0, 1.0f, loop};
    mainActive_ = clip != nullptr;
    mainDelay_ = delay > 0.0f ? delay : 0.0;
    paused_ = false;
}

void AudioSource::Stop() {
    mainActive_ = false;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    ++oneShotCount;
    lastOneShot = oneShot;
    if (oneShot && oneShot->Frames() > 0) oneShots_.push_back(Voice{std::move(oneShot), 0.0, volumeScale, false});
}

bool AudioSource::IsPlaying() const { return !paused_ && (mainActive_ || !oneShots_.empty()); }

void AudioSource::MixInto(float* stereo, int frames, int outRate) { Run(stereo, frames, outRate); }

void AudioSource::Advance(double seconds, int outRate) {
    Run(nullptr, static_cast<int>(seconds * outRate), outRate);
}

// Advances every voice by `frames` output frames, mixing into `stereo` when given.
void AudioSource::Run(float* stereo, int frames, int outRate) {
    if (paused_ || frames <= 0) return;
    auto play = [&](Voice& v, int startFrame) -> bool {
        const AudioClip& c = *v.clip;
        const int clipFrames = c.Frames();
        // A looping clip still empty (its sound is being made) plays silence until it is filled.
        if (clipFrames == 0) return v.looping;
        const double step = static_cast<double>(c.sampleRate) / outRate;
        if (!stereo) {
            v.position += step * (frames - startFrame);
            if (v.position < clipFrames) return true;
            if (!v.looping) return false;
            v.position = std::fmod(v.position, static_cast<double>(clipFrames));
            return true;
        }
        for (int f = startFrame; f < frames; ++f) {
            if (v.position >= clipFrames) {
                if (!v.looping) return false;
                v.position = std::fmod(v.position, static_cast<double>(clipFrames));
            }
            if (stereo) {
                size_t i = static_cast<size_t>(v.position);
                float l = c.samples[i * c.channels];
                float r = c.channels > 1 ? c.samples[i * c.channels + 1] : l;
                float g = v.gain * volume;
                stereo[2 * f] += l * g;
                stereo[2 * f + 1] += r * g;
            }
            v.position += step;
        }
        return v.looping || v.position < clipFrames;
    };

    if (mainActive_ && main_.clip) {
        int start = 0;
        if (mainDelay_ > 0.0) {
            double delayFrames = mainDelay_ * outRate;
            if (delayFrames >= frames) {
                mainDelay_ -= static_cast<double>(frames) / outRate;
                start = frames;
            } else {
                start = static_cast<int>(delayFrames);
                mainDelay_ = 0.0;
            }
        }
        if (start < frames && !play(main_, start)) mainActive_ = false;
    }
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](Voice& v) { return !play(v, 0); }),
                    oneShots_.end());
}

AudioSource* AudioMixer::CreateSource(const std::string& name) {
    sources_.push_back(std::make_unique<AudioSource>(name));
    return sources_.back().get();
}

void AudioMixer::Mix(float* stereo, int frames, int outRate) {
    std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
    if (IsPaused()) return;
    for (auto& s : sources_) s->MixInto(stereo, frames, outRate);
    for (int i = 0; i < 2 * frames; ++i) {
        // Soft limit so that overlapping effects never clip harshly.
        float v = stereo[i] * masterVolume;
        stereo[i] = v > 1.0f || v < -1.0f ? std::tanh(v) : v;
    }
}

void AudioMixer::Advance(double seconds, int outRate) {
    if (IsPaused()) return;
    for (auto& s : sources_) s->Advance(seconds, outRate);
}

}  // namespace inlay
