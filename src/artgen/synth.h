// A small synthesiser: a stereo sample buffer that notes are mixed into (optionally wrapping
// around, for loops), a few instruments, filters and a reverb.
#pragma once

#include <cstdint>
#include <vector>

#include "artgen/audio.h"

namespace artgen::synth {

double MidiToHz(double note);

// sin(2 pi x) from a table; x in cycles.
float Sine(double cycles);

// Deterministic white noise in -1..1.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next();

  private:
    std::uint32_t state_;
};

// Constant-power stereo gains for a position from -1 (left) to +1 (right).
struct Pan {
    explicit Pan(float position);
    float left, right;
};

class Buffer {
  public:
    // A buffer of `frames` stereo frames; a looping buffer wraps writes past its end to its start.
    Buffer(size_t frames, bool looping);

    size_t Frames() const { return left_.size(); }
    bool Looping() const { return looping_; }
    long Wrap(long frame) const;  // a frame index brought into the buffer
    std::vector<float>& Left() { return left_; }
    std::vector<float>& Right() { return right_; }

    // Adds a reverberated copy; a looping buffer is processed as a steady state.
    void Reverb(float mix, float roomSize, float damping);
    // Short fades at both ends (not for loops).
    void Fade(double inSeconds, double outSeconds);
    Clip ToClip(int channels) const;

    // Where notes start, in seconds; every instrument marks its own.
    void MarkOnset(double seconds) { onsets_.push_back(seconds); }
    const std::vector<double>& Onsets() const { return onsets_; }

  private:
    bool looping_;
    std::vector<float> left_, right_;
    std::vector<double> onsets_;
};

// Scales a clip to a loudness in LUFS (see Loudness); silence stays silent.
void SetLoudness(Clip& clip, double lufs);

// Cuts the end of a clip that stays below `threshold`, keeping `keepSeconds` of it, and fades
// out over the last kept stretch, so that a sound stops once it is no longer heard.
void TrimTail(Clip& clip, float threshold, double keepSeconds);

struct Note {
    double start;   // seconds
    double length;  // seconds the key is held
    double midi;    // pitch
    float gain = 1;
    float pan = 0;
};

// Instruments: each mixes one note into the buffer.
void Bell(Buffer& b, const Note& n, double ratio = 3.5, double index = 1.2, double decay = 1.2);
void ElectricPiano(Buffer& b, const Note& n, double decay = 1.0);
void Mallet(Buffer& b, const Note& n);
void Pad(Buffer& b, const Note& n, double attack = 0.6, double release = 0.9);
void Bass(Buffer& b, const Note& n);
void Kick(Buffer& b, double start, float gain);
void Shaker(Buffer& b, double start, float gain, Noise& noise, float pan = 0);
// Band-passed noise whose centre moves from f0 to f1 Hz.
void Swish(Buffer& b, double start, double length, double f0, double f1, float gain, Noise& noise,
           float pan = 0);
// A pitch-falling sine thump.
void Thud(Buffer& b, double start, double f0, double f1, double decay, float gain);
// A soft, round tock: a low sine and its octave with a gentle rise and a short decay.
void Tock(Buffer& b, double start, double pitch, double decay, float gain);
// Damped resonances (a knock on wood).
void Knock(Buffer& b, double start, double pitch, float gain, Noise& noise);

}  // namespace artgen::synth
