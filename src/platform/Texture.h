// Textures with CPU-side pixels and sprites cut from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace inlay {

enum class TextureFormat { RGBA32 };

// RGBA8 pixels, row by row, row 0 at the bottom of the picture.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }

    const std::vector<Color32>& Pixels() const { return pixels_; }
    std::vector<Color32> GetPixels32() const { return pixels_; }
    // Replaces all pixels; a vector of the wrong size is refused with an error.
    void SetPixels32(const std::vector<Color32>& pixels);
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);

    // Marks the pixels as changed so that a GPU backend uploads them again.
    void Upload() { ++version_; }
    uint64_t Version() const { return version_; }

    // Keeps RGBA8 (no GPU compression in this engine); logged once per run.
    void Compress(bool highQuality);
    bool IsCompressed() const { return compressed_; }

    std::string name;

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
    bool compressed_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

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
