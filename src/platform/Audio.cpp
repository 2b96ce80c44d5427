/*
 * Plays clips through sources, sums them into one stereo buffer and limits the result. A source
 * holds one main voice and any number of overlapping one-shots, and Run moves them all, with or
 * without output, so silent runs end sounds by the same rules. The mixer owns the sources, applies
 * its gain to their sum, and passes that through the limiter last, because only the sum shows the
 * true peaks.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

namespace inlay {

void AudioSource::Play(float delay) {
    ++playCount;
    lastDelay = delay;
    // The clip and loop flag are copied into the voice here, so changing them later has no effect
    // until the next Play. `volume` is read while mixing and acts at once.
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

void AudioSource::Pause() {
    paused_ = true;
}
void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    ++oneShotCount;
    lastOneShot = oneShot;
    if (oneShot && oneShot->Frames() > 0)
        oneShots_.push_back(Voice{std::move(oneShot), 0.0, volumeScale, false});
}

// A main clip still waiting out its delay counts as playing.
bool AudioSource::IsPlaying() const {
    return !paused_ && (mainActive_ || !oneShots_.empty());
}

void AudioSource::MixInto(float* stereo, int frames, int outRate) {
    Run(stereo, frames, outRate);
}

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
        // Clip frames per output frame: a 22050 Hz clip at 44100 Hz steps by 0.5, so each of its
        // frames is read twice.
        const double step = static_cast<double>(c.sampleRate) / outRate;
        if (!stereo) {
            v.position += step * (frames - startFrame);
            if (v.position < clipFrames) return true;
            if (!v.looping) return false;
            // The remainder keeps the overshoot, so the loop stays in time: position 103.5 in a
            // 100-frame clip becomes 3.5.
            v.position = std::fmod(v.position, static_cast<double>(clipFrames));
            return true;
        }
        for (int f = startFrame; f < frames; ++f) {
            // Checked before the read, since ReadFrame needs an index below Frames().
            if (v.position >= clipFrames) {
                if (!v.looping) return false;
                v.position = std::fmod(v.position, static_cast<double>(clipFrames));
            }
            if (stereo) {
                float l, r;
                c.ReadFrame(static_cast<size_t>(v.position), l, r);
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
        // The delay is used up across buffers. With 0.25 s at 48000 Hz and buffers of 9000 frames,
        // the first call leaves 0.0625 s and the second starts the clip at frame 3000.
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
    // The test itself plays the voice, so a one-shot is advanced and, once finished, dropped in
    // the same pass.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](Voice& v) { return !play(v, 0); }),
                    oneShots_.end());
}

AudioSource* AudioMixer::CreateSource(const std::string& name) {
    sources_.push_back(std::make_unique<AudioSource>(name));
    // The pointer stays valid as more sources are added, because the vector moves only the owning
    // pointers.
    return sources_.back().get();
}

void AudioMixer::Mix(float* stereo, int frames, int outRate) {
    // Cleared before the pause check, so a paused mixer still hands out silence.
    std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
    if (IsPaused()) return;
    for (auto& s : sources_) s->MixInto(stereo, frames, outRate);
    const float gain = masterVolume * headroom;
    for (int i = 0; i < 2 * frames; ++i) stereo[i] *= gain;
    limiter_.Process(stereo, frames, outRate);
}

bool AudioMixer::IsSounding() const {
    if (IsPaused()) return false;
    return std::any_of(sources_.begin(), sources_.end(), [](const auto& s) { return s->IsPlaying(); });
}

void AudioMixer::Advance(double seconds, int outRate) {
    if (IsPaused()) return;
    for (auto& s : sources_) s->Advance(seconds, outRate);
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
    // The share of the gap to full gain closed per frame; after `releaseSeconds` about 37% of the
    // gap is left.
    const float release = 1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(std::max(rate, 1))));
    for (int f = 0; f < frames; ++f) {
        float* frame = stereo + 2 * static_cast<size_t>(f);
        // The newest frame takes the slot of the one that went out last time;
        // the oldest frame of the window goes out now.
        size_t slot = static_cast<size_t>(next_);
        // The old need must leave the count before its slot is overwritten. The count lets quiet
        // stretches skip the scan in Bound.
        limitedInWindow_ -= need_[slot] < 1.0f;
        delay_[2 * slot] = frame[0];
        delay_[2 * slot + 1] = frame[1];
        const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        need_[slot] = peak > ceiling ? ceiling / peak : 1.0f;
        limitedInWindow_ += need_[slot] < 1.0f;
        next_ = (next_ + 1) % slots;
        const float target = limitedInWindow_ > 0 ? Bound() : 1.0f;
        // A lower target applies at once, while a rise is held to the release rate.
        gain_ = std::min(target, gain_ + (1.0f - gain_) * release);
        slot = static_cast<size_t>(next_);
        frame[0] = delay_[2 * slot] * gain_;
        frame[1] = delay_[2 * slot + 1] * gain_;
    }
}

}  // namespace inlay
