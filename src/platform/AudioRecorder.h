// Writes the mix to a WAV file as it is made (16-bit stereo PCM), so that a
// run can be heard and measured afterwards.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace inlay {

class AudioRecorder {
  public:
    // Null with `error` set when the file cannot be made.
    static std::unique_ptr<AudioRecorder> Open(const std::string& path, int sampleRate, std::string& error);
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    int SampleRate() const { return sampleRate_; }
    long long Frames() const { return frames_; }
    // Appends interleaved stereo frames, -1..1 (beyond is clipped).
    void Write(const float* stereo, int frames);
    void WriteSilence(int frames);
    // Writes the sizes into the header and closes the file; false with
    // `error` set when anything could not be written.
    bool Close(std::string& error);

  private:
    AudioRecorder() = default;
    void Append(const std::vector<int16_t>& samples);

    std::FILE* file_ = nullptr;
    int sampleRate_ = 44100;
    long long frames_ = 0;
    bool full_ = false;
    std::string fault_;  // the first write that failed
    std::vector<int16_t> buffer_;
};

}  // namespace inlay
