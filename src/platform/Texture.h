// Textures with CPU-side pixels and sprites cut from them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace inlay {

enum class TextureFormat { RGBA32 };

// RGBA8 pixels, row by row, row 0 at the bottom of the picture.
//
// A picture read from a file keeps only its size until its pixels are first
// asked for, and lets them go again once a renderer holds it: the file can
// give them once more (a screenshot, a lost display device, a recolouring).
class Texture {
  public:
    // Fills `pixels` (width x height, row 0 at the bottom); on failure it fills
    // a stand-in, sets `error` to the message to log and returns false.
    using PixelLoader = std::function<bool(std::vector<Color32>& pixels, std::string& error)>;

    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    Texture(int width, int height, PixelLoader loader);
    // Takes `pixels` (width x height, row 0 at the bottom) as they are.
    Texture(int width, int height, std::vector<Color32> pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }

    // Reads the pixels in first when they are not in memory (the loader's
    // error, if any, is logged here).
    const std::vector<Color32>& Pixels() const;
    std::vector<Color32> GetPixels32() const { return Pixels(); }
    // Replaces all pixels; a vector of the wrong size is refused with an error.
    void SetPixels32(const std::vector<Color32>& pixels);
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);

    // Reads the pixels in now without logging (safe on any thread; many
    // textures may load at once). A failure is logged by the next `Pixels`.
    void LoadPixels() const;
    // Lets go of the pixels when the loader can read them in again; true if it did.
    bool ReleasePixels();
    bool PixelsInMemory() const { return loaded_.load(std::memory_order_acquire); }

    // Marks the pixels as changed so that a GPU backend uploads them again.
    void Upload();
    uint64_t Version() const { return version_; }
    // How many times any texture's pixels were marked as changed (see Upload).
    static uint64_t PixelChanges() { return pixelChanges_.load(std::memory_order_relaxed); }

    // Keeps RGBA8 (no GPU compression in this engine); logged once per run.
    void Compress(bool highQuality);
    bool IsCompressed() const { return compressed_; }

    std::string name;

  private:
    int width_;
    int height_;
    TextureFormat format_;
    // Editing the pixels of a loaded picture keeps them: the loader no longer describes them.
    void OwnPixels();

    PixelLoader loader_;
    mutable std::mutex loadMutex_;
    mutable std::atomic<bool> loaded_{true};
    mutable std::vector<Color32> pixels_;
    mutable std::string loadError_;
    uint64_t version_ = 1;
    bool compressed_ = false;
    static std::atomic<uint64_t> pixelChanges_;
};

using TexturePtr = std::shared_ptr<Texture>;

// Reads in the pixels of all these textures, several at a time.
void LoadPixelsTogether(const std::vector<const Texture*>& textures);

// A rectangle of a texture drawn as a picture: rect in pixels, pivot as a
// fraction of the rectangle, and how many pixels make one world unit.
struct Sprite {
    TexturePtr texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    std::string name;

    // Size in world units at scale 1.
    Vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                          std::string name = "");
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace inlay
