#include "platform/Texture.h"

#include "platform/Log.h"

namespace inlay {

Texture::Texture(int width, int height, TextureFormat format)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      format_(format),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0)) {}

void Texture::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("Pixel array size does not match the texture.");
        return;
    }
    pixels_ = pixels;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Texture::Compress(bool /*highQuality*/) {
    static bool logged = false;
    if (!logged) {
        logged = true;
        Log::Info("Texture compression is not available; textures stay RGBA8.");
    }
    compressed_ = true;
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    s->name = std::move(name);
    return s;
}

}  // namespace inlay
