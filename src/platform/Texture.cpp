/*
 * Holds a picture's pixels, or reads them through a loader when first needed and drops them on
 * request. Reads go through LoadPixels, which fills pixels_ under loadMutex_ and then raises
 * loaded_; a failure's message waits in loadError_ until Pixels logs it. An edit drops the loader,
 * and the caller then runs Upload to announce the change.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <thread>

#include "platform/Log.h"

namespace inlay {

std::atomic<uint64_t> Texture::pixelChanges_{0};

void Texture::Upload() {
    ++version_;
    pixelChanges_.fetch_add(1, std::memory_order_relaxed);
}

Texture::Texture(int width, int height, TextureFormat format)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      format_(format),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0)) {}

// loaded_ tests the member loader_, declared before it, because the parameter is already moved
// from by then.
Texture::Texture(int width, int height, PixelLoader loader)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      format_(TextureFormat::RGBA32),
      loader_(std::move(loader)),
      loaded_(loader_ == nullptr) {
    if (!loader_)
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
}

Texture::Texture(int width, int height, std::vector<Color32> pixels)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      format_(TextureFormat::RGBA32),
      pixels_(std::move(pixels)) {
    // A short vector is padded with transparent black and a long one cut, so that every in-range
    // index is valid.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
}

void Texture::LoadPixels() const {
    if (loaded_.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(loadMutex_);
    // Another thread may have finished the load while this one waited for the lock.
    if (loaded_.load(std::memory_order_relaxed)) return;
    std::vector<Color32> pixels;
    std::string error;
    // A failed load counts as loaded too: the loader is not run again at each access.
    if (!loader_(pixels, error)) loadError_ = error;
    pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
    pixels_ = std::move(pixels);
    // Raised last: a thread that sees true without the lock must also see the finished pixels_.
    loaded_.store(true, std::memory_order_release);
}

const std::vector<Color32>& Texture::Pixels() const {
    LoadPixels();
    if (!loadError_.empty()) {
        Log::Error(loadError_);
        loadError_.clear();
    }
    return pixels_;
}

bool Texture::ReleasePixels() {
    if (!loader_ || !loaded_.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(loadMutex_);
    loaded_.store(false, std::memory_order_release);
    // clear() would keep the capacity; the swap gives the memory back.
    std::vector<Color32>().swap(pixels_);
    return true;
}

void Texture::OwnPixels() {
    // The load comes first, as it needs loader_. With no loader left, ReleasePixels refuses from
    // now on.
    Pixels();
    loader_ = nullptr;
}

void Texture::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        Log::Error("Pixel array size does not match the texture.");
        return;
    }
    OwnPixels();
    pixels_ = pixels;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    return Pixels()[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    OwnPixels();
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void LoadPixelsTogether(const std::vector<const Texture*>& textures) {
#ifdef __EMSCRIPTEN__
    for (const Texture* t : textures) t->LoadPixels();
#else
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < textures.size(); i = next++) textures[i]->LoadPixels();
    };
    // The calling thread works too: 1 texture starts no helper, 5 start two, 6 or more three.
    const size_t helpers = std::min<size_t>(textures.size() / 2, 3);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    // The helpers use next and textures by reference, so they must end before this function does.
    for (std::thread& t : threads) t.join();
#endif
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
    // WorldSize divides by this, so zero and negative values become 100.
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    s->name = std::move(name);
    return s;
}

}  // namespace inlay
