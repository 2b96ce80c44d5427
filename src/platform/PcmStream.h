// A 16-bit PCM WAV file read a piece at a time while it plays, so that a
// long piece of music costs a small buffer instead of its whole length.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace inlay {

class PcmStream {
  public:
    // Reads the file's header; null with `error` set when it is not a
    // 16-bit PCM WAV with 1 or 2 channels.
    static std::shared_ptr<PcmStream> Open(const std::string& path, std::string& error);
    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    int Frames() const { return frames_; }

    // The samples of frame `i`, reading the piece that holds it when needed;
    // null when the file cannot give it (it is then silent).
    const int16_t* Frame(size_t i) {
        if (i - first_ < count_) return &piece_[(i - first_) * static_cast<size_t>(channels_)];
        return ReadPieceAt(i);
    }

  private:
    static constexpr size_t kPieceFrames = 8192;  // about 0.19 s at 44.1 kHz

    PcmStream() = default;
    const int16_t* ReadPieceAt(size_t i);

    std::FILE* file_ = nullptr;
    long dataOffset_ = 0;
    int channels_ = 1;
    int sampleRate_ = 44100;
    int frames_ = 0;
    std::vector<int16_t> piece_;
    size_t first_ = 0;
    size_t count_ = 0;
};

}  // namespace inlay
