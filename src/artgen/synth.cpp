/*
 * Adds synthetic notes and noises to a stereo Buffer and turns the mix into a levelled, trimmed
 * Clip. Each instrument sets up its envelopes and filters, then hands ForSamples a function of
 * time that yields one sample; ForSamples places, pans, fades and mixes it. Envelopes, filters and
 * noise step forward on every call, so such a function must run once per sample and in order.
 * Reverb and Fade work on the whole mix, so they come after the last instrument and before ToClip.
 * SetLoudness and TrimTail then work on the finished clip.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace artgen::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFs = kSampleRate;
// Steps in one cycle of a wave table. The tables carry one entry more, which repeats the start of
// the cycle, so that Lookup can read the entry after the last step without wrapping.
constexpr int kTableSize = 4096;

// Built on the first call. C++ guarantees that a local static is initialised once even if several
// threads arrive together, so sounds may be made in parallel.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2 * kPi * i / kTableSize));
        return t;
    }();
    return table;
}

long FrameAt(double seconds) {
    return std::lround(seconds * kFs);
}

// exp(-t / tau), advanced one sample per call.
class Decay {
  public:
    // One multiplication per sample replaces a call to exp. After tau seconds the value has fallen
    // to about 0.37, after seven tau to about 0.001.
    explicit Decay(double tau) : k_(std::exp(-1.0 / (tau * kFs))) {}
    double Next() {
        // The old value is returned, so the first call gives exactly 1.
        const double v = v_;
        v_ *= k_;
        return v;
    }

  private:
    double k_, v_ = 1.0;
};

// Rise over `attack`, hold while the key is down, then an exponential release.
class KeyEnvelope {
  public:
    KeyEnvelope(double attack, double held, double release)
        : attack_(attack), held_(held), release_(release) {}
    // Must be called with t rising by one sample at a time, because the release advances once per
    // call and only after the key is up. Its first value is 1, so the level does not jump at that
    // moment. With an attack of zero the first branch is never taken, and nothing is divided by
    // zero.
    double At(double t) {
        const double e = t < attack_ ? t / attack_ : 1.0;
        return t > held_ ? e * release_.Next() : e;
    }

  private:
    double attack_, held_;
    Decay release_;
};

// One cycle of a soft, slightly hollow pad tone: five harmonics falling as 1 / h^1.6.
const std::array<float, kTableSize + 1>& PadTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        const std::array<double, 5> level = {1.0, 0.33, 0.172, 0.109, 0.076};
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) {
            double v = 0;
            // Harmonic h is offset by 0.13 * h cycles, which shifts the whole wave by 0.13 of a
            // cycle and leaves its shape alone. The sum is not normalised and can exceed 1; Pad
            // scales it down.
            for (int h = 1; h <= 5; ++h)
                v += std::sin(2 * kPi * (h * static_cast<double>(i) / kTableSize + 0.13 * h)) *
                     level[static_cast<size_t>(h - 1)];
            t[static_cast<size_t>(i)] = static_cast<float>(v);
        }
        return t;
    }();
    return table;
}

// The phase is in cycles, not radians, and whole cycles are dropped. A phase of 2.25 gives x =
// 1024, a quarter of the way through the table, where the sine is 1. Values between two entries
// are interpolated linearly.
float Lookup(const std::array<float, kTableSize + 1>& t, double cycles) {
    const double x = (cycles - std::floor(cycles)) * kTableSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
}

// Low-pass filter: on each sample the output moves a fixed share of the way towards the input.
// Subtracting the output from the input leaves the high part, as Shaker does.
class OnePole {
  public:
    explicit OnePole(double cutoffHz) { SetCutoff(cutoffHz); }
    void SetCutoff(double hz) { a_ = static_cast<float>(1.0 - std::exp(-2 * kPi * hz / kFs)); }
    float Process(float x) { return y_ += a_ * (x - y_); }

  private:
    float a_ = 0, y_ = 0;
};

// Chamberlin state-variable filter, band-pass output.
class BandPass {
  public:
    float Process(float x, double centreHz, double q) {
        // Capping the centre at a sixth of the sample rate keeps f at or below 1, since 2 * sin(pi
        // / 6) = 1. This form of filter turns unstable when f grows too large.
        const float f = static_cast<float>(2 * std::sin(kPi * std::min(centreHz, kFs / 6) / kFs));
        const float damp = static_cast<float>(1.0 / q);
        // The order matters: the high part is worked out from the low-pass value just updated, and
        // the band from that high part.
        low_ += f * band_;
        const float high = x - low_ - damp * band_;
        band_ += f * high;
        return band_;
    }

  private:
    float low_ = 0, band_ = 0;
};

class Comb {
  public:
    explicit Comb(size_t size) : buf_(size, 0.0f) {}
    // A delay line that feeds back into itself, so the input is first heard one buffer length
    // later. The feedback passes through a low-pass held in store_: the larger damp is, the sooner
    // the high notes of the echo die. Feedback has to stay below 1 for the echoes to fade.
    float Process(float in, float feedback, float damp) {
        const float out = buf_[idx_];
        store_ = out * (1 - damp) + store_ * damp;
        buf_[idx_] = in + store_ * feedback;
        if (++idx_ == buf_.size()) idx_ = 0;
        return out;
    }

  private:
    std::vector<float> buf_;
    size_t idx_ = 0;
    float store_ = 0;
};

class Allpass {
  public:
    explicit Allpass(size_t size) : buf_(size, 0.0f) {}
    // Spreads a single pulse into a train: an input of 1 comes out as -1 at once, then as 1, 0.5,
    // 0.25 and so on, one buffer length apart.
    float Process(float in) {
        const float b = buf_[idx_];
        buf_[idx_] = in + b * 0.5f;
        if (++idx_ == buf_.size()) idx_ = 0;
        return b - in;
    }

  private:
    std::vector<float> buf_;
    size_t idx_ = 0;
};

// One channel of a Schroeder-Moorer reverb.
class ReverbChannel {
  public:
    // Delay lengths are in samples and differ from one another, so that echoes rarely coincide.
    // The spread lengthens all of them, which makes the two channels of a reverb sound different.
    explicit ReverbChannel(size_t spread) {
        for (size_t len : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u}) combs_.emplace_back(len + spread);
        for (size_t len : {556u, 441u, 341u}) allpasses_.emplace_back(len + spread);
    }
    // The combs run side by side on the same input and build the echoes; the allpasses then run
    // one after another on their sum to thicken it.
    float Process(float in, float feedback, float damp) {
        float out = 0;
        for (Comb& c : combs_) out += c.Process(in, feedback, damp);
        for (Allpass& a : allpasses_) out = a.Process(out);
        return out;
    }

  private:
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
};

// Mixes body(t) for every sample of a sound lasting `length` seconds from `start`. The last
// fifth of it (at least 10 ms) fades out along a half cosine, so that a tail cut off while it
// still rings never clicks.
template <typename Body>
void ForSamples(Buffer& b, double start, double length, Pan pan, Body body) {
    b.MarkOnset(start);
    const long count = std::lround(length * kFs);
    // The 10 ms minimum rules for sounds shorter than 50 ms, and a sound shorter than 10 ms fades
    // over its whole length.
    const long fadeLen = std::min(count, std::max(static_cast<long>(0.01 * kFs), count / 5));
    const long frames = static_cast<long>(b.Frames());
    // In a loop a start outside the buffer is folded back into it. Elsewhere a negative start
    // stays negative, and the samples before frame 0 are dropped below.
    long frame = b.Looping() ? b.Wrap(FrameAt(start)) : FrameAt(start);
    auto& left = b.Left();
    auto& right = b.Right();
    for (long i = 0; i < count; ++i, ++frame) {
        if (frame == frames) {
            // A one-shot sound is cut at the end of the buffer, while in a loop its tail carries
            // on over the beginning.
            if (!b.Looping()) return;
            frame = 0;
        }
        float v = body(i / kFs);
        if (count - i < fadeLen)
            v *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(count - i) / fadeLen));
        // Skipped only after the body has run, so envelopes and noise have moved on and the sound
        // enters partway through instead of starting late.
        if (frame < 0) continue;
        left[static_cast<size_t>(frame)] += v * pan.left;
        right[static_cast<size_t>(frame)] += v * pan.right;
    }
}

}  // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so 81 is 880 Hz. Fractional notes fall in
// between.
double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Sine(double cycles) {
    return Lookup(SineTable(), cycles);
}

// An xor-shift generator: the same seed always gives the same noise, which keeps the sounds
// reproducible. The state must never be zero, as the shifts would leave it there. The last step
// maps 0..2^32-1 onto -1..1.
float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
}

Buffer::Buffer(size_t frames, bool looping) : looping_(looping), left_(frames, 0.0f), right_(frames, 0.0f) {}

// Equal-power panning: the squares of the two gains always add up to 2. The centre gives 1 and 1,
// hard left about 1.414 and 0. Positions beyond -1..1 are clamped.
Pan::Pan(float position) {
    const double a = (std::clamp(position, -1.0f, 1.0f) + 1.0) * kPi / 4;
    left = static_cast<float>(std::cos(a) * std::sqrt(2.0));
    right = static_cast<float>(std::sin(a) * std::sqrt(2.0));
}

long Buffer::Wrap(long frame) const {
    const long n = static_cast<long>(left_.size());
    frame %= n;
    // The remainder of a negative number is negative or zero in C++: with 100 frames, -3 stays -3
    // and becomes 97 here.
    return frame < 0 ? frame + n : frame;
}

void Buffer::Reverb(float mix, float roomSize, float damping) {
    ReverbChannel l(0), r(23);
    const size_t n = left_.size();
    std::vector<float> wetL(n), wetR(n);
    // A loop is run twice so that its start hears the reverb of its own end.
    const int passes = looping_ ? 2 : 1;
    // The second pass overwrites the echoes of the first but starts with the delay lines still
    // full. The dry signal is changed only after this loop, so both passes hear the same input.
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < n; ++i) {
            // Both reverb channels hear the same mono sum. The small factor offsets the build-up
            // in the combs: at a roomSize of 0.78 a steady input grows about 4.5 times in each of
            // the six.
            const float in = (left_[i] + right_[i]) * 0.015f;
            wetL[i] = l.Process(in, roomSize, damping);
            wetR[i] = r.Process(in, roomSize, damping);
        }
    for (size_t i = 0; i < n; ++i) {
        left_[i] += mix * 3.0f * wetL[i];
        right_[i] += mix * 3.0f * wetR[i];
    }
}

// Linear ramps that bring the very first and very last frame to zero. A length of zero skips its
// ramp, and fades longer than the buffer are cut to it.
void Buffer::Fade(double inSeconds, double outSeconds) {
    const size_t n = left_.size();
    const size_t in = std::min(n, static_cast<size_t>(inSeconds * kFs));
    const size_t out = std::min(n, static_cast<size_t>(outSeconds * kFs));
    for (size_t i = 0; i < in; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(in);
        left_[i] *= k;
        right_[i] *= k;
    }
    for (size_t i = 0; i < out; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(out);
        left_[n - 1 - i] *= k;
        right_[n - 1 - i] *= k;
    }
}

// Cuts the clip shortly after its last loud frame and never lengthens it. If nothing reaches the
// threshold, at most the kept stretch remains.
void TrimTail(Clip& clip, float threshold, double keepSeconds) {
    const size_t channels = static_cast<size_t>(clip.channels);
    size_t end = 0;  // one past the last frame at or above the threshold
    for (size_t i = 0; i < clip.samples.size(); ++i)
        if (std::abs(clip.samples[i]) >= threshold) end = i / channels + 1;
    const size_t keep = static_cast<size_t>(keepSeconds * clip.sampleRate);
    const size_t frames = std::min(clip.Frames(), end + keep);
    clip.samples.resize(frames * channels);
    // Half a cosine over the kept stretch and as much again before it.
    const size_t fade = std::min(frames, 2 * keep);
    // Runs backwards from the last frame, which becomes exactly zero. When the clip has room for
    // the full fade, the last loud frame sits at its midpoint and is halved, so the loudness can
    // change and may need setting again.
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fade));
        for (size_t ch = 0; ch < channels; ++ch) clip.samples[(frames - 1 - i) * channels + ch] *= k;
    }
}

// Applies one gain to the whole clip. Raising -26 to -20 needs 6 dB, a factor of about 2.
void SetLoudness(Clip& clip, double lufs) {
    const double measured = Loudness(clip);
    // Loudness gives about -200 for an empty or silent clip, and also when no block passes its -70
    // gate. Such clips stay as they are instead of being multiplied by an enormous gain.
    if (measured < -150) return;
    const float gain = static_cast<float>(std::pow(10.0, (lufs - measured) / 20.0));
    for (float& v : clip.samples) v *= gain;
}

// Takes 1 or 2 channels. Mono is the average of both sides, so a centred sound keeps its level and
// one panned hard to a side drops to about 0.71 of it.
Clip Buffer::ToClip(int channels) const {
    Clip clip;
    clip.channels = channels;
    clip.loop = looping_;
    clip.onsets = onsets_;
    // Instruments may be added in any order of time, so the onsets need sorting.
    std::sort(clip.onsets.begin(), clip.onsets.end());
    clip.samples.reserve(left_.size() * static_cast<size_t>(channels));
    for (size_t i = 0; i < left_.size(); ++i) {
        if (channels == 1) {
            clip.samples.push_back(0.5f * (left_[i] + right_[i]));
        } else {
            clip.samples.push_back(left_[i]);
            clip.samples.push_back(right_[i]);
        }
    }
    return clip;
}

// Frequency modulation: a second sine at ratio times the pitch bends the phase of the first. Its
// strength fades faster than the note, so the strike is bright and the ring mellow.
void Bell(Buffer& b, const Note& n, double ratio, double index, double decay) {
    const double f = MidiToHz(n.midi);
    const Pan pan(n.pan);
    KeyEnvelope key(0.003, n.length, 0.25);
    Decay body(decay), brightness(decay * 0.4), octave(decay * 0.3);
    // Stops at whichever comes first, the release dying away or the body falling to about a
    // thousandth. A length of 0.1 with a decay of 0.45 lasts 1.3 seconds, not 3.15.
    ForSamples(b, n.start, std::min(n.length + 1.2, decay * 7.0), pan, [&](double t) {
        const double env = key.At(t) * body.Next();
        // The index is in radians but Sine counts cycles, hence the division by 2 * kPi.
        const double mod = index * brightness.Next() * Sine(ratio * f * t) / (2 * kPi);
        const double v = Sine(f * t + mod) + 0.15 * Sine(2 * f * t) * octave.Next();
        return static_cast<float>(v * env * n.gain);
    });
}

void ElectricPiano(Buffer& b, const Note& n, double decay) {
    const double f = MidiToHz(n.midi);
    const Pan pan(n.pan);
    KeyEnvelope key(0.004, n.length, 0.12);
    Decay body(decay), brightness(0.25);
    ForSamples(b, n.start, n.length + 0.6, pan, [&](double t) {
        // The body sinks to a quarter instead of zero, so a held note keeps sounding until its
        // release. The modulator runs at the note's own pitch, which keeps the overtones harmonic.
        const double env = key.At(t) * (0.25 + 0.75 * body.Next());
        const double index = 0.25 + 1.6 * brightness.Next();
        const double v = Sine(f * t + index * Sine(f * t) / (2 * kPi));
        return static_cast<float>(v * env * n.gain);
    });
}

// Ignores the length of the note: a struck bar rings for its own time. The two upper partials die
// within a fraction of the body's decay and colour only the strike.
void Mallet(Buffer& b, const Note& n) {
    const double f = MidiToHz(n.midi);
    const Pan pan(n.pan);
    Decay body(0.32), knock(0.05), click(0.015);
    ForSamples(b, n.start, 1.4, pan, [&](double t) {
        const double env = std::min(1.0, t / 0.002) * body.Next();
        const double v =
            Sine(f * t) + 0.35 * Sine(4 * f * t) * knock.Next() + 0.12 * Sine(9.9 * f * t) * click.Next();
        return static_cast<float>(v * env * n.gain);
    });
}

void Pad(Buffer& b, const Note& n, double attack, double release) {
    const double f = MidiToHz(n.midi);
    const Pan pan(n.pan);
    const auto& table = PadTable();
    Decay fade(release);
    ForSamples(b, n.start, n.length + release * 4, pan, [&](double t) {
        double env = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
        // The release advances only once the note has ended, and so starts from 1.
        if (t > n.length) env *= fade.Next();
        // Two copies about 0.7 % apart in pitch beat slowly against each other, roughly three
        // times a second at 440 Hz. The offset of 0.31 cycles keeps them from starting in step.
        const double v = Lookup(table, f * 0.9965 * t) + Lookup(table, f * 1.0035 * t + 0.31);
        return static_cast<float>(0.35 * v * env * n.gain);
    });
}

void Bass(Buffer& b, const Note& n) {
    const double f = MidiToHz(n.midi);
    const Pan pan(n.pan);
    KeyEnvelope key(0.012, n.length, 0.07);
    Decay body(0.4);
    ForSamples(b, n.start, n.length + 0.5, pan, [&](double t) {
        // Settles at 0.6 of the opening level while the key is held, then releases quickly so that
        // low notes do not run together.
        const double env = key.At(t) * (0.6 + 0.4 * body.Next());
        const double v = Sine(f * t) + 0.25 * Sine(2 * f * t) + 0.08 * Sine(3 * f * t);
        return static_cast<float>(v * env * n.gain);
    });
}

void Kick(Buffer& b, double start, float gain) {
    Thud(b, start, 120, 46, 0.16, gain);
}

void Thud(Buffer& b, double start, double f0, double f1, double decay, float gain) {
    const double tau = 0.045;
    Decay body(decay), sweep(tau);
    ForSamples(b, start, decay * 6, Pan(0), [&](double t) {
        // The pitch falls from f0 to f1, and the phase is the integral of that falling frequency.
        // Multiplying the current frequency by t instead would bend the pitch wrongly.
        const double phase = f1 * t + (f0 - f1) * tau * (1 - sweep.Next());
        const double env = std::min(1.0, t / 0.002) * body.Next();
        return static_cast<float>(Sine(phase) * env * gain);
    });
}

void Shaker(Buffer& b, double start, float gain, Noise& noise, float pan) {
    OnePole low(3500);
    const Pan p(pan);
    Decay body(0.03);
    ForSamples(b, start, 0.14, p, [&](double t) {
        const float x = noise.Next();
        // Keeps what the low-pass removes, the hiss above roughly 3500 Hz. The noise source is
        // shared with the caller, so successive hits differ.
        const float high = x - low.Process(x);
        const double env = std::min(1.0, t / 0.006) * body.Next();
        return static_cast<float>(high * env * gain);
    });
}

void Swish(Buffer& b, double start, double length, double f0, double f1, float gain, Noise& noise,
           float pan) {
    BandPass bp;
    const Pan p(pan);
    ForSamples(b, start, length, p, [&](double t) {
        const double u = t / length;
        // The exponent brings the peak forward, to about 37 % of the length, and the level is zero
        // at the start.
        const double env = std::sin(kPi * std::pow(u, 0.7));
        // Moves by equal ratios, as the ear hears pitch: from 600 to 2400 Hz the halfway point is
        // 1200. Both frequencies must be above zero.
        const double centre = f0 * std::pow(f1 / f0, u);
        return static_cast<float>(bp.Process(noise.Next(), centre, 2.5) * env * gain);
    });
}

// No noise and nothing high, and a 5 ms rise: it reads as a pulse, not a click.
void Tock(Buffer& b, double start, double pitch, double decay, float gain) {
    constexpr double rise = 0.005;
    // The octave above fades faster than the note, leaving a plain sine at the end.
    Decay body(decay), octave(decay * 0.4);
    ForSamples(b, start, decay * 6, Pan(0), [&](double t) {
        const double env = (t < rise ? 0.5 - 0.5 * std::cos(kPi * t / rise) : 1.0) * body.Next();
        const double v = Sine(pitch * t) + 0.3 * Sine(2 * pitch * t) * octave.Next();
        return static_cast<float>(v * env * gain);
    });
}

void Knock(Buffer& b, double start, double pitch, float gain, Noise& noise) {
    OnePole low(2500);
    // Higher partials die sooner, as in struck wood, and their ratios of 2.37 and 4.1 are not
    // whole numbers, so the sound has little sense of pitch. The 4 ms tick of dulled noise is the
    // contact itself.
    Decay m1(0.05), m2(0.03), m3(0.015), tick(0.004);
    ForSamples(b, start, 0.25, Pan(0), [&](double t) {
        double v = m1.Next() * Sine(pitch * t) + 0.5 * m2.Next() * Sine(2.37 * pitch * t) +
                   0.25 * m3.Next() * Sine(4.1 * pitch * t);
        v += 0.6 * low.Process(noise.Next()) * tick.Next();
        return static_cast<float>(v * std::min(1.0, t / 0.001) * gain);
    });
}

}  // namespace artgen::synth
