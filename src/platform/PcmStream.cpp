/*
 * Plays a WAV file from disk through one small buffer. Open walks the file's chunks to find the
 * format and the start of the samples, then ReadPieceAt refills the buffer whenever Frame is asked
 * for a frame outside it. first_ and count_ say which frames the buffer holds, and each refill
 * overwrites what earlier pointers show.
 */
#include "platform/PcmStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/ImageIO.h"
#include "platform/WavFormat.h"

namespace inlay {

std::shared_ptr<PcmStream> PcmStream::Open(const std::string& path, std::string& error) {
    // The stream owns the file once fdopen succeeds, so every early return closes it through the
    // destructor.
    std::shared_ptr<PcmStream> s(new PcmStream());
    struct stat st {};
    std::string why;
    const int fd = OpenRegularFile(path, st, why);
    if (fd >= 0 && !(s->file_ = ::fdopen(fd, "rb"))) {
        why = std::strerror(errno);
        ::close(fd);
    }
    if (!s->file_) {
        error = "cannot read the file: " + why;
        return nullptr;
    }
    unsigned char head[12];
    if (std::fread(head, 1, sizeof head, s->file_) != sizeof head) {
        error = "cannot read the file";
        return nullptr;
    }
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return nullptr;
    }
    WavFormat format;
    long dataSize = -1;
    unsigned char chunk[8];
    // The walk stops at the data chunk, so the format has to come before it.
    while (dataSize < 0 && std::fread(chunk, 1, sizeof chunk, s->file_) == sizeof chunk) {
        const uint32_t size = U32(chunk + 4);
        const long body = std::ftell(s->file_);
        if (IsWavFmtChunk(chunk, size)) {
            unsigned char fmt[kWavFmtBytes];
            if (std::fread(fmt, 1, sizeof fmt, s->file_) != sizeof fmt) break;
            format = ReadWavFmt(fmt);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            s->dataOffset_ = body;
            dataSize = size;
        }
        // Chunks are padded to an even length: a size of 5 skips 6 bytes. Seeking from body works
        // however much of the chunk was read.
        if (dataSize < 0 && std::fseek(s->file_, body + static_cast<long>(size + (size & 1u)), SEEK_SET) != 0)
            break;
    }
    if (!IsSupportedWav(format, dataSize >= 0, error)) return nullptr;
    s->channels_ = format.channels;
    s->sampleRate_ = format.sampleRate;
    std::fseek(s->file_, 0, SEEK_END);
    const long available = std::ftell(s->file_) - s->dataOffset_;
    // The header may promise more than the file has: 1000 bytes claimed but 600 present gives 150
    // stereo frames.
    s->frames_ = static_cast<int>(std::min(dataSize, available) / (2L * s->channels_));
    s->piece_.resize(kPieceFrames * static_cast<size_t>(s->channels_));
    return s;
}

PcmStream::~PcmStream() {
    if (file_) std::fclose(file_);
}

const int16_t* PcmStream::ReadPieceAt(size_t i) {
    // Emptied first, so a failed read leaves no old frames to be served.
    count_ = 0;
    if (i >= static_cast<size_t>(frames_)) return nullptr;
    const size_t frameBytes = 2u * static_cast<size_t>(channels_);
    if (std::fseek(file_, dataOffset_ + static_cast<long>(i * frameBytes), SEEK_SET) != 0) return nullptr;
    // The last piece is shorter: with 10000 frames, a read at 8192 asks for 1808.
    const size_t wanted = std::min(kPieceFrames, static_cast<size_t>(frames_) - i);
    // WAV samples are little-endian, as they are in memory here.
    static_assert(std::endian::native == std::endian::little);
    const size_t got = std::fread(piece_.data(), frameBytes, wanted, file_);
    // The piece starts at the requested frame, not at a multiple of kPieceFrames.
    first_ = i;
    count_ = got;
    return got > 0 ? piece_.data() : nullptr;
}

}  // namespace inlay
