#include "platform/PcmStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace inlay {
namespace {

uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::shared_ptr<PcmStream> PcmStream::Open(const std::string& path, std::string& error) {
    std::shared_ptr<PcmStream> s(new PcmStream());
    s->file_ = std::fopen(path.c_str(), "rb");
    unsigned char head[12];
    if (!s->file_ || std::fread(head, 1, sizeof head, s->file_) != sizeof head) {
        error = "cannot read the file";
        return nullptr;
    }
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return nullptr;
    }
    int format = 0, bits = 0;
    long dataSize = -1;
    unsigned char chunk[8];
    while (dataSize < 0 && std::fread(chunk, 1, sizeof chunk, s->file_) == sizeof chunk) {
        const uint32_t size = U32(chunk + 4);
        const long body = std::ftell(s->file_);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (std::fread(fmt, 1, sizeof fmt, s->file_) != sizeof fmt) break;
            format = U16(fmt);
            s->channels_ = U16(fmt + 2);
            s->sampleRate_ = static_cast<int>(U32(fmt + 4));
            bits = U16(fmt + 14);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            s->dataOffset_ = body;
            dataSize = size;
        }
        if (dataSize < 0 && std::fseek(s->file_, body + static_cast<long>(size + (size & 1u)), SEEK_SET) != 0)
            break;
    }
    if (format != 1 || bits != 16 || s->channels_ < 1 || s->channels_ > 2 || s->sampleRate_ < 8000 ||
        s->sampleRate_ > 192000 || dataSize < 0) {
        error = "only 16-bit PCM WAV with 1 or 2 channels is supported";
        return nullptr;
    }
    std::fseek(s->file_, 0, SEEK_END);
    const long available = std::ftell(s->file_) - s->dataOffset_;
    s->frames_ = static_cast<int>(std::min(dataSize, available) / (2L * s->channels_));
    s->piece_.resize(kPieceFrames * static_cast<size_t>(s->channels_));
    return s;
}

PcmStream::~PcmStream() {
    if (file_) std::fclose(file_);
}

const int16_t* PcmStream::ReadPieceAt(size_t i) {
    count_ = 0;
    if (i >= static_cast<size_t>(frames_)) return nullptr;
    const size_t frameBytes = 2u * static_cast<size_t>(channels_);
    if (std::fseek(file_, dataOffset_ + static_cast<long>(i * frameBytes), SEEK_SET) != 0) return nullptr;
    const size_t wanted = std::min(kPieceFrames, static_cast<size_t>(frames_) - i);
    // WAV samples are little-endian, as they are in memory here.
    static_assert(std::endian::native == std::endian::little);
    const size_t got = std::fread(piece_.data(), frameBytes, wanted, file_);
    first_ = i;
    count_ = got;
    return got > 0 ? piece_.data() : nullptr;
}

}  // namespace inlay
