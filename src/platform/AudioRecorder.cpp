/*
 * Streams 16-bit stereo samples to a WAV file whose length is unknown until the end. Open writes a
 * header with open-ended sizes, Write and WriteSilence turn their input into samples in a shared
 * buffer that Append puts in the file, and Close goes back to fill in the real sizes. The first
 * failed write is kept in `fault_`; from then on Append does nothing and Close reports it.
 */
#include "platform/AudioRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace inlay {
namespace {

constexpr int kChannels = 2;
constexpr int kFrameBytes = 2 * kChannels;
constexpr uint32_t kHeaderBytes = 44;
// A WAV file's sizes are 32-bit: the data may fill what is left of 4 GiB.
constexpr long long kMaxFrames = (0xFFFFFFFFLL - kHeaderBytes) / kFrameBytes;

// Least significant byte first whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// The header for `frames` frames; a stream that cannot be rewound keeps the
// largest sizes, which readers take as "to the end of the file".
std::vector<unsigned char> Header(int rate, long long frames, bool known) {
    std::vector<unsigned char> h(kHeaderBytes);
    const uint32_t data = known ? static_cast<uint32_t>(frames * kFrameBytes) : 0xFFFFFFFFu - kHeaderBytes;
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 100 frames give 400 bytes of data and 436
    // here.
    Put32(&h[4], data + kHeaderBytes - 8);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    Put32(&h[16], 16);
    Put16(&h[20], 1);  // PCM
    Put16(&h[22], kChannels);
    Put32(&h[24], static_cast<uint32_t>(rate));
    Put32(&h[28], static_cast<uint32_t>(rate * kFrameBytes));
    Put16(&h[32], kFrameBytes);
    Put16(&h[34], 16);
    std::memcpy(&h[36], "data", 4);
    Put32(&h[40], data);
    return h;
}

}  // namespace

std::unique_ptr<AudioRecorder> AudioRecorder::Open(const std::string& path, int sampleRate,
                                                   std::string& error) {
    std::unique_ptr<AudioRecorder> r(new AudioRecorder());
    r->sampleRate_ = sampleRate;
    r->file_ = std::fopen(path.c_str(), "wb");
    if (!r->file_) {
        error = std::strerror(errno);
        return nullptr;
    }
    // Holds the 44 bytes in front of the samples, so that Close can overwrite them without moving
    // anything.
    const std::vector<unsigned char> header = Header(sampleRate, 0, false);
    if (std::fwrite(header.data(), 1, header.size(), r->file_) != header.size()) {
        error = std::strerror(errno);
        return nullptr;
    }
    return r;
}

// Closes a file still open, but drops the error: a caller who needs the result calls Close first.
AudioRecorder::~AudioRecorder() {
    std::string ignored;
    Close(ignored);
}

void AudioRecorder::Write(const float* stereo, int frames) {
    buffer_.resize(static_cast<size_t>(std::max(frames, 0)) * kChannels);
    for (size_t i = 0; i < buffer_.size(); ++i) {
        const float v = std::clamp(stereo[i], -1.0f, 1.0f);
        // Full scale is 32767 both ways, so -1 gives -32767, and 0.5 gives 16384 after rounding.
        buffer_[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    Append(buffer_);
}

void AudioRecorder::WriteSilence(int frames) {
    buffer_.assign(static_cast<size_t>(std::max(frames, 0)) * kChannels, 0);
    Append(buffer_);
}

void AudioRecorder::Append(const std::vector<int16_t>& samples) {
    if (!file_ || !fault_.empty() || full_ || samples.empty()) return;
    size_t frames = samples.size() / kChannels;
    if (frames_ + static_cast<long long>(frames) > kMaxFrames) {
        // Only the frames that still fit are written; `full_` then turns away each later block.
        frames = static_cast<size_t>(kMaxFrames - frames_);
        full_ = true;
    }
    // WAV samples are little-endian.
    std::vector<unsigned char> bytes(frames * kFrameBytes);
    for (size_t i = 0; i < frames * kChannels; ++i) Put16(&bytes[2 * i], static_cast<uint16_t>(samples[i]));
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        fault_ = std::strerror(errno);
        return;
    }
    frames_ += static_cast<long long>(frames);
}

bool AudioRecorder::Close(std::string& error) {
    if (!file_) return fault_.empty();
    // A pipe cannot be rewound: its header keeps the open-ended sizes.
    if (fault_.empty() && std::fseek(file_, 0, SEEK_SET) == 0) {
        // `frames_` counts only blocks written whole. After a fault this step is skipped and the
        // open-ended sizes stay.
        const std::vector<unsigned char> header = Header(sampleRate_, frames_, true);
        if (std::fwrite(header.data(), 1, header.size(), file_) != header.size())
            fault_ = std::strerror(errno);
    }
    // fclose flushes what is still buffered, so a full disk may show only here.
    if (std::fclose(file_) != 0 && fault_.empty()) fault_ = std::strerror(errno);
    file_ = nullptr;
    // Set after the header is written, so a full file still gets its true sizes although Close
    // returns false.
    if (fault_.empty() && full_)
        fault_ = "the file reached the 4 GiB a WAV file can hold; the rest is missing";
    if (!fault_.empty()) error = fault_;
    return fault_.empty();
}

}  // namespace inlay
