/*
 * Moves pictures and sounds between files, memory and decoded form, with a bound on what a bad
 * file can cost. Loading by path first looks in the tables of provided textures and clips;
 * otherwise the file is opened, checked to be a regular one, read up to a size limit and decoded.
 * PNG data is scanned chunk by chunk and its header read before stb_image may allocate for the
 * pixels. Failures come back as null, false or an empty result, in most cases with a reason in
 * `error`.
 */
#include "platform/ImageIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/Audio.h"
#include "platform/WavFormat.h"

// stb_image allocates through these: a decode may not take more than the
// picture's header promises (a small PNG whose data inflates to gigabytes
// fails as soon as it outgrows the budget).
namespace inlay::detail {
// Per thread, so that a decode on one thread does not restrict another. SIZE_MAX means no limit,
// the state outside a decode.
thread_local size_t stbiAllocationLimit = SIZE_MAX;
// The limit applies to each single allocation, not to their sum. stb_image takes the null as
// running out of memory and fails the decode.
inline void* StbiMalloc(size_t n) {
    return n > stbiAllocationLimit ? nullptr : std::malloc(n);
}
// On a refusal the old block stays allocated, as with realloc itself, and stb_image still has to
// free it.
inline void* StbiRealloc(void* p, size_t n) {
    return n > stbiAllocationLimit ? nullptr : std::realloc(p, n);
}
}  // namespace inlay::detail
// stb_image wants these three defined together, and before its header is included.
#define STBI_MALLOC(sz) inlay::detail::StbiMalloc(sz)
#define STBI_REALLOC(p, newsz) inlay::detail::StbiRealloc(p, newsz)
#define STBI_FREE(p) std::free(p)

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace inlay {
namespace {

constexpr int kMaxImageSide = 8192;

// The first byte is cast before the shift, since 0x80 or more shifted by 24 would not fit an int.
// The bytes 00 00 01 00 give 256.
uint32_t BigU32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Walks the chunks up to IEND; false when one of them runs past the end of
// the file, since stb_image would first grow its buffer to the length such a
// chunk claims (gigabytes from a few bytes) and only then find the data
// missing. Zero-length IDAT chunks carry nothing and are left out of `out`
// (`filtered` is then set): stb_image copies them from a null buffer, which
// is undefined behaviour.
bool ScanPngChunks(const std::vector<unsigned char>& bytes, std::vector<unsigned char>& out, bool& filtered) {
    filtered = false;
    // Skips the 8-byte signature; the caller has made sure that those bytes exist.
    size_t pos = 8;
    // A chunk is length, type, data and checksum, so it takes 12 bytes besides its data. The step
    // cannot overshoot the file, because the check below has already passed for this chunk.
    for (; pos + 8 <= bytes.size(); pos += 12 + BigU32(&bytes[pos])) {
        // Testing for 12 bytes first keeps the unsigned subtraction from wrapping. In a 40-byte
        // file, a chunk at 8 may claim at most 40 - 8 - 12 = 20 bytes of data.
        if (bytes.size() - pos < 12 || BigU32(&bytes[pos]) > bytes.size() - pos - 12) return false;
        if (std::memcmp(&bytes[pos + 4], "IEND", 4) == 0) break;
        filtered = filtered || (BigU32(&bytes[pos]) == 0 && std::memcmp(&bytes[pos + 4], "IDAT", 4) == 0);
    }
    // The usual file needs no copy: `out` is left alone and the caller decodes the original bytes.
    if (!filtered) return true;
    out.assign(bytes.begin(), bytes.begin() + 8);
    // The first pass has checked every length up to IEND, so these copies stay inside the file.
    // Whatever follows IEND is dropped.
    for (pos = 8; pos + 12 <= bytes.size(); pos += 12 + BigU32(&bytes[pos])) {
        const auto chunk = bytes.begin() + static_cast<std::ptrdiff_t>(pos);
        const uint32_t length = BigU32(&bytes[pos]);
        const bool emptyData = length == 0 && std::memcmp(&bytes[pos + 4], "IDAT", 4) == 0;
        if (!emptyData) out.insert(out.end(), chunk, chunk + 12 + length);
        if (std::memcmp(&bytes[pos + 4], "IEND", 4) == 0) return true;
    }
    return true;
}

// A static inside the function is built on first use, so a texture can be provided even while
// other globals are still being initialised. Keys are compared as plain strings: "a.png" and
// "./a.png" are two entries.
std::unordered_map<std::string, TexturePtr>& ProvidedTextures() {
    static std::unordered_map<std::string, TexturePtr> provided;
    return provided;
}

std::unordered_map<std::string, AudioClipPtr>& ProvidedClips() {
    static std::unordered_map<std::string, AudioClipPtr> provided;
    return provided;
}

}  // namespace

// Returns a descriptor that the caller must close, or -1 with `error` set. On success `st`
// describes the opened file.
int OpenRegularFile(const std::string& path, struct stat& st, std::string& error) {
    // With O_NONBLOCK, opening a FIFO returns at once instead of waiting for a writer; the check
    // below then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "missing" : std::strerror(errno);
        return -1;
    }
    // Asks the descriptor, not the path, so the answer is about the very file that was opened even
    // if the path has since been replaced.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

namespace {

std::string NotRegular(mode_t mode) {
    const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                       : S_ISDIR(mode)  ? "a folder"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "something else";
    return std::string(kind) + ", not a regular file";
}

}  // namespace

// Returns a descriptor for the caller to close, or -1. Existing content is not cut here: the
// caller truncates once the file is known to be a regular one.
int OpenRegularFileForWriting(const std::string& path, bool& created, std::string& error) {
    created = false;
    struct stat st {};
    // Refuses a device or FIFO by its path before opening it, as opening alone can have effects on
    // some devices.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = NotRegular(st.st_mode);
        return -1;
    }
    // O_EXCL makes success mean that this call made the file, which `created` reports. Only when
    // the name is already taken is it opened a second time, without O_CREAT.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0644);
    created = fd >= 0;
    // Non-blocking: a FIFO put in its place since the stat is refused (ENXIO), never waited on.
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENXIO ? NotRegular(S_IFIFO) : std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = NotRegular(st.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    bool created = false;
    const int fd = OpenRegularFileForWriting(path, created, error);
    if (fd < 0) return false;
    bool ok = ::ftruncate(fd, 0) == 0;
    // One write may take only part of the data, so the loop goes on from `done`; a write
    // interrupted by a signal is tried again.
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    if (!ok) error = std::strerror(errno);
    // Some write errors surface only at close. An earlier error keeps its own message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    // Removes only a file that this call created; one that was there before is not deleted.
    if (!ok && created) ::unlink(path.c_str());
    return ok;
}

// Reads a whole regular file of at most `maxBytes` bytes, that size included. `out` is empty after
// any failure.
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes,
                   std::string& error) {
    out.clear();
    struct stat st {};
    // Type and size are judged from the path first, so an unsuitable file is refused without being
    // opened. OpenRegularFile then fills `st` again from the descriptor.
    if (::stat(path.c_str(), &st) != 0) {
        error = errno == ENOENT ? "missing" : std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return false;
    }
    if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    const int fd = OpenRegularFile(path, st, error);
    if (fd < 0) return false;
    // The file may grow while it is read: never past the limit.
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    bool ok = true;
    for (;;) {
        // A full buffer does not prove the end of the file, so it grows and reads on. A 100-byte
        // file with a limit of 1000 fills 100 bytes, grows to 1000, reads 0 and is cut back to 100
        // at the end.
        if (got == out.size()) {
            if (out.size() >= maxBytes) {
                // At the limit, one spare byte tells a file of exactly `maxBytes` from a longer
                // one.
                unsigned char probe;
                ssize_t more = ::read(fd, &probe, 1);
                if (more > 0) {
                    error = "larger than " + std::to_string(maxBytes) + " bytes";
                    ok = false;
                }
                break;
            }
            out.resize(std::min(maxBytes, out.size() + 65536));
        }
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(ok ? got : 0);
    return ok;
}

// Makes path lookups here use this texture instead of the disk. Providing the same path again
// replaces the entry.
void ProvideTexture(const std::string& path, TexturePtr texture) {
    ProvidedTextures()[path] = std::move(texture);
}
void ProvideClip(const std::string& path, AudioClipPtr clip) {
    ProvidedClips()[path] = std::move(clip);
}

bool IsClipProvided(const std::string& path) {
    return ProvidedClips().count(path) > 0;
}

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes) {
    std::string error;
    return ReadFileBytes(path, out, maxBytes, error);
}

// Needs just the first 24 bytes: signature (8), chunk length (4), "IHDR" (4), width (4) and height
// (4). Sizes beyond a positive int are refused, but kMaxImageSide is not applied here.
bool ReadPngSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(&bytes[12], "IHDR", 4) != 0) {
        return false;
    }
    const uint32_t w = BigU32(&bytes[16]), h = BigU32(&bytes[20]);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

namespace {

// The decoding behind DecodePng, straight into `pixels` (row 0 at the bottom).
bool DecodePngPixels(const std::vector<unsigned char>& original, int& w, int& h, std::vector<Color32>& pixels,
                     std::string& error) {
    // The lower bound covers the signature that ScanPngChunks skips and copies; the upper one, 256
    // MiB, keeps the size within the int that stb_image takes.
    if (original.size() < 8 || original.size() > (256u << 20)) {
        error = "not a PNG file";
        return false;
    }
    std::vector<unsigned char> copy;
    bool filtered = false;
    if (!ScanPngChunks(original, copy, filtered)) {
        error = "PNG chunk runs past the end of the file";
        return false;
    }
    const std::vector<unsigned char>& bytes = filtered ? copy : original;
    int comp = 0;
    // Reads the size from the header alone, so an oversized picture is turned away before its
    // pixels are decoded, and the budget below can be worked out from w and h.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp) || w <= 0 ||
        h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        error = "not a readable PNG of a sensible size";
        return false;
    }
    // The most one allocation of a decode needs: the compressed data
    // (doubled while it is gathered) or the inflated rows of up to 16-bit
    // RGBA (doubled while they grow), with room to spare.
    const size_t rows = static_cast<size_t>(h) * (1 + static_cast<size_t>(w) * 8);
    // Each row carries one filter byte besides its pixels. For a 100x50 picture, rows is 50 * 801
    // = 40050, and with a smaller file the limit is 80100 + 1048576 = 1128676 bytes.
    const size_t limit = 2 * std::max(rows, bytes.size()) + (1u << 20);
    detail::stbiAllocationLimit = limit;
    // The final 4 asks for RGBA whatever the file holds, which lets the rows below be read as
    // Color32.
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
    // Lifted before the result is looked at, so that the failure return does not leave the thread
    // restricted.
    detail::stbiAllocationLimit = SIZE_MAX;
    if (!data) {
        error = std::string("PNG decoding failed: ") + stbi_failure_reason();
        return false;
    }
    pixels.clear();
    pixels.reserve(static_cast<size_t>(w) * h);
    // With h = 3, y = 0 takes the file's row 2, the bottom one, and y = 2 its row 0.
    for (int y = 0; y < h; ++y) {
        // PNG rows run top to bottom; textures keep row 0 at the bottom.
        const auto* row = reinterpret_cast<const Color32*>(data + static_cast<size_t>(h - 1 - y) * w * 4);
        pixels.insert(pixels.end(), row, row + w);
    }
    stbi_image_free(data);
    return true;
}

}  // namespace

TexturePtr DecodePng(const std::vector<unsigned char>& bytes, std::string& error) {
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    if (!DecodePngPixels(bytes, w, h, pixels, error)) return nullptr;
    auto tex = std::make_shared<Texture>(w, h, std::move(pixels));
    tex->Upload();
    return tex;
}

// A provided texture is returned as the shared object itself, so a change to it is seen by
// everyone holding it. A file is decoded into a new texture on each call.
TexturePtr LoadPng(const std::string& path, std::string& error) {
    if (auto it = ProvidedTextures().find(path); it != ProvidedTextures().end()) return it->second;
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileBytes(path, bytes, 64u << 20, why)) {
        error = "cannot read the file: " + why;
        return nullptr;
    }
    TexturePtr tex = DecodePng(bytes, error);
    if (tex) tex->name = path;
    return tex;
}

// For callers that know the size beforehand and want bare pixels without a Texture. `pixels` is
// changed only on success.
bool LoadPngOfSize(const std::string& path, int width, int height, std::vector<Color32>& pixels,
                   std::string& error) {
    // Bounding both sides first also bounds the arithmetic below: 8192 * (1 + 8192 * 8) =
    // 536879104 still fits 32 bits.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        error = "the expected size is not sensible";
        return false;
    }
    if (auto it = ProvidedTextures().find(path); it != ProvidedTextures().end()) {
        const TexturePtr& tex = it->second;
        if (tex && tex->Width() == width && tex->Height() == height) {
            pixels = tex->Pixels();
            return true;
        }
        error = "the picture provided is not " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // A PNG is at most a little larger than its rows stored uncompressed
    // (16-bit RGBA); anything beyond that is not this picture.
    const size_t rows = static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 8);
    // For 100x50 this allows 40050 + 625 + 262144 = 302819 bytes; 64 MiB is the ceiling for large
    // pictures.
    const size_t maxBytes = std::min<size_t>(64u << 20, rows + rows / 64 + (256u << 10));
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileBytes(path, bytes, maxBytes, why)) {
        error = "cannot read the file: " + why;
        return false;
    }
    int w = 0, h = 0;
    // Compares the header with the expected size before decoding, so a wrong picture costs no
    // inflating.
    if (!ReadPngSize(bytes, w, h)) {
        error = "not a PNG file";
        return false;
    }
    if (w != width || h != height) {
        error = "it is " + std::to_string(w) + "x" + std::to_string(h) + ", the manifest says " +
                std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    return DecodePngPixels(bytes, w, h, pixels, error);
}

// Takes the top row first, the reverse of how textures store their rows. Returns nothing when the
// pixel count does not match the size.
std::vector<unsigned char> EncodePng(int width, int height, const std::vector<Color32>& topRowFirst) {
    std::vector<unsigned char> out;
    if (width <= 0 || height <= 0 || topRowFirst.size() != static_cast<size_t>(width) * height) return out;
    // The callback appends each piece it is given to `out`, passed along as the context pointer.
    // If encoding fails, `out` stays empty.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<unsigned char>*>(ctx);
            auto* b = static_cast<unsigned char*>(data);
            v->insert(v->end(), b, b + size);
        },
        &out, width, height, 4, topRowFirst.data(), width * 4);
    return out;
}

bool SavePng(const std::string& path, int width, int height, const std::vector<Color32>& topRowFirst,
             std::string& error) {
    const std::vector<unsigned char> bytes = EncodePng(width, height, topRowFirst);
    // Returns before the file is opened, so a failed encoding leaves an existing file as it was.
    if (bytes.empty()) {
        error = "the picture cannot be encoded";
        return false;
    }
    return WriteFileBytes(path, bytes, error);
}

// Walks the chunks in any order, remembering the format and where the samples lie, and converts
// only after the walk. Other chunks are skipped; if a kind repeats, the last one counts.
AudioClipPtr DecodeWav(const std::vector<unsigned char>& b, const std::string& name, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return nullptr;
    }
    WavFormat format;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        uint32_t chunkSize = U32(&b[pos + 4]);
        size_t body = pos + 8;
        // `body` is at most the file size here, so the subtraction cannot wrap, whereas adding
        // chunkSize to a position could on a 32-bit size_t.
        if (chunkSize > b.size() - body) {
            error = "WAV chunk runs past the end of the file";
            return nullptr;
        }
        if (IsWavFmtChunk(&b[pos], chunkSize)) {
            format = ReadWavFmt(&b[body]);
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            data = &b[body];
            dataSize = chunkSize;
        }
        // RIFF pads chunks to an even length: 5 bytes of data at 44 put the next chunk at 50.
        pos = body + chunkSize + (chunkSize & 1u);
    }
    if (!IsSupportedWav(format, data != nullptr, error)) return nullptr;
    const int channels = format.channels;
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = format.sampleRate;
    clip->channels = channels;
    // A sample is 2 bytes, and an incomplete last frame is dropped: 10 bytes of stereo give 2
    // frames, leaving 2 bytes unused.
    size_t frames = dataSize / (2u * channels);
    clip->pcm.resize(frames * channels);
    // The cast restores the sign: 65535 becomes -1.
    for (size_t i = 0; i < frames * channels; ++i) clip->pcm[i] = static_cast<int16_t>(U16(data + 2 * i));
    return clip;
}

// Reads no more than the 24 header bytes, so asking for the size of a large picture stays cheap. A
// shorter file is reported as not a PNG.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error) {
    if (auto it = ProvidedTextures().find(path); it != ProvidedTextures().end()) {
        width = it->second->Width();
        height = it->second->Height();
        return true;
    }
    struct stat st {};
    const int fd = OpenRegularFile(path, st, error);
    if (fd < 0) return false;
    std::vector<unsigned char> head(24);
    const ssize_t got = ::read(fd, head.data(), head.size());
    ::close(fd);
    if (got != static_cast<ssize_t>(head.size()) || !ReadPngSize(head, width, height)) {
        error = "not a PNG file";
        return false;
    }
    return true;
}

// Works as LoadPng does: a provided clip is shared as it is, while a file of up to 64 MiB is
// decoded anew and named after its path.
AudioClipPtr LoadWav(const std::string& path, std::string& error) {
    if (auto it = ProvidedClips().find(path); it != ProvidedClips().end()) return it->second;
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadFileBytes(path, bytes, 64u << 20, why)) {
        error = "cannot read the file: " + why;
        return nullptr;
    }
    return DecodeWav(bytes, path, error);
}

}  // namespace inlay
