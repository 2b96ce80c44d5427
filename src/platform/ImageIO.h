// Reading and writing PNG pictures, and WAV sounds.
#pragma once

#include <string>
#include <vector>

#include "platform/AudioFwd.h"
#include "platform/Texture.h"

struct stat;

namespace inlay {

// A PNG decoded into a texture (row 0 at the bottom). Null with `error` set
// when the bytes are not a readable PNG or the picture is implausibly large.
TexturePtr DecodePng(const std::vector<unsigned char>& bytes, std::string& error);
TexturePtr LoadPng(const std::string& path, std::string& error);
// The size a PNG file's header gives, read without decoding; false with `error` set otherwise.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error);

// The picture's size from its PNG header, without decoding anything; false
// when the bytes do not start like a PNG.
bool ReadPngSize(const std::vector<unsigned char>& bytes, int& width, int& height);
// LoadPng of a picture that must be `width` x `height`, into its pixels (row
// 0 at the bottom): the header is checked before anything is decoded, and the
// file may be no larger than such a picture can take.
bool LoadPngOfSize(const std::string& path, int width, int height, std::vector<Color32>& pixels,
                   std::string& error);

// RGBA8 pixels, top row first, as PNG bytes.
std::vector<unsigned char> EncodePng(int width, int height, const std::vector<Color32>& topRowFirst);
// Writes them to a regular file or a new one (WriteFileBytes); false with `error` set.
bool SavePng(const std::string& path, int width, int height, const std::vector<Color32>& topRowFirst,
             std::string& error);

// 16-bit PCM WAV (mono or stereo) into a clip held in memory as 16-bit
// samples. Null with `error` set otherwise.
AudioClipPtr DecodeWav(const std::vector<unsigned char>& bytes, const std::string& name, std::string& error);
AudioClipPtr LoadWav(const std::string& path, std::string& error);

// Reads a regular file of at most `maxBytes` (a FIFO or a device is not
// opened for reading, nor waited on). `error` says why not.
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes,
                   std::string& error);
// Opens a regular file for reading without ever waiting on a FIFO or a
// device, filling `st` from it: -1 with `error` set otherwise ("missing",
// "not a regular file", or the system's reason).
int OpenRegularFile(const std::string& path, struct stat& st, std::string& error);
// Opens a regular file for writing, or makes a new one, without ever waiting
// on a FIFO or a device and without emptying it: -1 with `error` set
// otherwise ("a FIFO, not a regular file", or the system's reason).
// `created` tells whether this call made the file.
int OpenRegularFileForWriting(const std::string& path, bool& created, std::string& error);
// `bytes` as the whole content of a regular file or a new one; a file made
// here is removed again when the write fails.
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

// Pictures and sounds the host already holds in memory under a file's path:
// LoadPng, LoadPngOfSize (when the size matches) and LoadWav return these
// before looking at the file system. The browser decodes the pack's pictures
// itself and makes its sounds while the game runs, filling those clips in
// place.
void ProvideTexture(const std::string& path, TexturePtr texture);
void ProvideClip(const std::string& path, AudioClipPtr clip);
// Whether a clip for `path` was handed over by the host (it is then never read from a file).
bool IsClipProvided(const std::string& path);

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes = 64u << 20);

}  // namespace inlay
