#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

#include "platform/ImageIO.h"

namespace inlay {
namespace {

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// The pixels a world-space clip box covers; false when it covers none.
bool ClipRect(const ScreenProjection& project, Vec2 min, Vec2 max, SDL_Rect& out) {
    const SDL_FPoint a = project(min), b = project(max);
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
}

Uint8 Times(Uint8 a, Uint8 b) {
    return static_cast<Uint8>((a * b + 127) / 255);
}

// The area a quad covers on the target, in pixels.
float QuadArea(std::span<const DrawVertex> corners, const ScreenProjection& project) {
    float twice = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        const SDL_FPoint a = project(corners[i].position), b = project(corners[(i + 1) % 4].position);
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

// The average of a step x step square of pixels (row 0 at the bottom) from
// (x0, y0), weighted by alpha so that clear pixels lend no colour.
Color32 BoxAverage(const std::vector<Color32>& px, int width, int height, int x0, int y0, int step) {
    if (step == 1) return px[static_cast<size_t>(y0) * width + x0];
    unsigned r = 0, g = 0, b = 0, a = 0, n = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + step, height); ++y) {
        for (int x = x0; x < std::min(x0 + step, width); ++x) {
            const Color32& c = px[static_cast<size_t>(y) * width + x];
            r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a, ++n;
        }
    }
    if (a == 0) return Color32(0, 0, 0, 0);
    return Color32(static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
                   static_cast<uint8_t>(a / n));
}

// A colour's bytes in a picture of `format` (RGBA32, or ARGB8888 whose
// bytes run blue, green, red, alpha).
Color32 InFormat(Color32 c, Uint32 format) {
    return format == SDL_PIXELFORMAT_ARGB8888 ? Color32(c.b, c.g, c.r, c.a) : c;
}

// The picture (row 0 at the bottom) as SDL keeps it in `format`, top row
// first, each step x step square of it made one pixel.
void WriteTopRowFirst(const std::vector<Color32>& px, int width, int height, int step, Uint32 format,
                      Uint8* target, int pitch) {
    const int outW = std::max(1, width / step), outH = std::max(1, height / step);
    for (int y = 0; y < outH; ++y) {
        auto* row = reinterpret_cast<Color32*>(target + static_cast<size_t>(y) * pitch);
        if (step == 1 && format == SDL_PIXELFORMAT_RGBA32) {
            std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width, width, row);
            continue;
        }
        for (int x = 0; x < outW; ++x)
            row[x] = InFormat(BoxAverage(px, width, height, x * step, height - (y + 1) * step, step), format);
    }
}

// The format pictures are held in for a target of `target`: the same order
// of colours, so that SDL's software renderer takes its fast blending.
Uint32 PictureFormatFor(Uint32 target) {
    switch (target) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_RGB888:
            return SDL_PIXELFORMAT_ARGB8888;
        default:
            return SDL_PIXELFORMAT_RGBA32;
    }
}

bool IsPlain(const std::vector<Color32>& px) {
    return !px.empty() && std::all_of(px.begin(), px.end(), [&](const Color32& c) { return c == px[0]; });
}

bool IsQuad(const DrawItem& item) {
    return item.kind == DrawItem::Kind::Quad && item.vertexCount == 4;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Uint32 targetFormat)
    : renderer_(renderer), targetFormat_(targetFormat) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window && software_ ? SDL_GetWindowSurface(window) : nullptr;
    if (surface && targetFormat_ == SDL_PIXELFORMAT_UNKNOWN) targetFormat_ = surface->format->format;
    if (software_) pictureFormat_ = PictureFormatFor(targetFormat_);
    if (software_) MapWindowPixelsAhead();
}

SdlRenderer::~SdlRenderer() {
    if (mappingWindowPixels_.joinable()) mappingWindowPixels_.join();
    ForgetTextures();
}

// The software renderer draws straight into the window's pixels, memory
// shared with the display server that the system maps in page by page as it
// is first written (some 3 ms for a phone-sized window, all in the first
// frame). A helper thread maps it in at once while the first frame is made.
void SdlRenderer::MapWindowPixelsAhead() {
#ifdef MADV_POPULATE_WRITE
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || !surface->pixels) return;
    const auto start = reinterpret_cast<uintptr_t>(surface->pixels);
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t first = start & ~(page - 1);
    const size_t length = start + static_cast<size_t>(surface->pitch) * surface->h - first;
    // A system without the advice leaves it to the first frame.
    mappingWindowPixels_ = std::thread(
        [first, length] { ::madvise(reinterpret_cast<void*>(first), length, MADV_POPULATE_WRITE); });
#endif
}

size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, static_cast<int>(k.tint)})
        h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

void SdlRenderer::DropExpired() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

SdlRenderer::CachedTexture* SdlRenderer::TextureFor(const TexturePtr& texture, int halvings) {
    CachedTexture& entry = cache_[texture.get()];
    const bool same = entry.texture && entry.source.lock() == texture;
    // A plain picture (a fill, a mask) is held as one pixel, however large it is.
    const bool plain =
        same && entry.version == texture->Version() ? entry.uniform : IsPlain(texture->Pixels());
    // A picture once drawn larger keeps its larger copy.
    if (entry.texture && (!same || plain != entry.uniform || (!plain && halvings < entry.halvings))) {
        SDL_DestroyTexture(entry.texture);
        entry = CachedTexture{};
    }
    if (!entry.texture) {
        // The software renderer's copy is the picture's only one: resized copies are made from it.
        entry.halvings = plain ? 0 : halvings;
        entry.uniform = plain;
        entry.texture = SDL_CreateTexture(renderer_, pictureFormat_,
                                          software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                          plain ? 1 : std::max(1, texture->Width() >> halvings),
                                          plain ? 1 : std::max(1, texture->Height() >> halvings));
        if (!entry.texture) {
            cache_.erase(texture.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.source = texture;
        entry.version = 0;
    }
    if (entry.version != texture->Version()) Upload(*texture, entry);
    return &entry;
}

int SdlRenderer::HeldWidth(const Texture& texture) const {
    auto found = cache_.find(&texture);
    int width = 0;
    if (found != cache_.end()) SDL_QueryTexture(found->second.texture, nullptr, nullptr, &width, nullptr);
    return width;
}

// How many times a picture can be halved and still have at least the pixels
// the item draws it at, with room for a little growth (a pressed button).
int SdlRenderer::HalvingsFor(const DrawList& list, const DrawItem& item,
                             const ScreenProjection& project) const {
    constexpr int kSmallestSide = 64;  // smaller pictures are kept as they are
    constexpr float kRoom = 1.25f;
    if (!item.texture || !IsQuad(item)) return 0;
    const Texture& t = *item.texture;
    const DrawVertex* v = list.VerticesOf(item).data();
    const SDL_FPoint p0 = project(v[0].position), p1 = project(v[1].position), p3 = project(v[3].position);
    const float texelsX = std::fabs(v[1].uv.x - v[0].uv.x) * t.Width();
    const float texelsY = std::fabs(v[3].uv.y - v[0].uv.y) * t.Height();
    if (texelsX < 1.0f || texelsY < 1.0f) return 0;
    const float scale = std::max(std::hypot(p1.x - p0.x, p1.y - p0.y) / texelsX,
                                 std::hypot(p3.x - p0.x, p3.y - p0.y) / texelsY) *
                        kRoom;
    int halvings = 0;
    while (halvings < kMostHalvings && scale * static_cast<float>(2 << halvings) <= 1.0f &&
           std::min(t.Width(), t.Height()) >> (halvings + 1) >= kSmallestSide)
        ++halvings;
    return halvings;
}

void SdlRenderer::Upload(Texture& texture, CachedTexture& entry) {
    const auto& px = texture.Pixels();
    entry.version = texture.Version();
    entry.opaque = std::all_of(px.begin(), px.end(), [](const Color32& c) { return c.a == 255; });
    entry.colour = px.empty() ? Color32() : px[0];
    if (entry.uniform) {
        const Color32 colour = InFormat(entry.colour, pictureFormat_);
        SDL_UpdateTexture(entry.texture, nullptr, &colour, 4);
    } else {
        WritePixels(px, texture.Width(), texture.Height(), entry);
    }
    texture.ReleasePixels();  // the renderer holds the picture now
}

void SdlRenderer::WritePixels(const std::vector<Color32>& px, int width, int height, CachedTexture& entry) {
    // The software renderer's own copy is written in place; other renderers take one.
    void* target = nullptr;
    int pitch = 0;
    const bool inPlace = software_ && SDL_LockTexture(entry.texture, nullptr, &target, &pitch) == 0;
    std::vector<Color32> flipped;  // only at an upload: not worth keeping between them
    if (!inPlace) {
        const int outW = std::max(1, width >> entry.halvings), outH = std::max(1, height >> entry.halvings);
        flipped.resize(static_cast<size_t>(outW) * outH);
        target = flipped.data();
        pitch = outW * 4;
    }
    WriteTopRowFirst(px, width, height, 1 << entry.halvings, pictureFormat_, static_cast<Uint8*>(target),
                     pitch);
    if (inPlace)
        SDL_UnlockTexture(entry.texture);
    else
        SDL_UpdateTexture(entry.texture, nullptr, flipped.data(), pitch);
}

// The last item that hides everything before it: an opaque plain fill of
// the whole target (the fade while it is black). Nothing before it is drawn
// or even read in. Plain fills have small pictures; larger ones are not asked.
size_t SdlRenderer::FirstVisibleItem(const DrawList& list, const ScreenProjection& project) {
    constexpr int kLargestFill = 64;
    for (size_t i = list.items.size(); i-- > 0;) {
        const DrawItem& item = list.items[i];
        if (!IsQuad(item) || item.clipped || !item.texture || item.texture->Width() > kLargestFill ||
            item.texture->Height() > kLargestFill)
            continue;
        const CachedTexture* cached = TextureFor(list.CommandOf(item).texture, 0);
        if (!cached || !cached->uniform) continue;
        const std::span<const DrawVertex> corners = list.VerticesOf(item);
        bool opaque = Times(cached->colour.a, ToSdl(corners[0].color).a) == 255;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const DrawVertex& v : corners) {
            opaque = opaque && v.color == corners[0].color;
            const SDL_FPoint p = project(v.position);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // Axis-aligned: its corners span exactly its box.
        const bool aligned = std::fabs((x1 - x0) * (y1 - y0) - QuadArea(corners, project)) < 1.0f;
        if (opaque && aligned && x0 <= 0 && y0 <= 0 && x1 >= project.width && y1 >= project.height) return i;
    }
    return 0;
}

// Pictures about to be uploaded are read in from their files together.
void SdlRenderer::LoadPixelsOfNew(const DrawList& list, size_t first, const ScreenProjection& project) {
    toLoad_.clear();
    for (size_t i = first; i < list.items.size(); ++i) {
        const Texture* t = list.items[i].texture;
        if (!t || t->PixelsInMemory()) continue;
        auto found = cache_.find(t);
        if (found != cache_.end() && found->second.version == t->Version() &&
            found->second.halvings <= HalvingsFor(list, list.items[i], project))
            continue;
        if (std::find(toLoad_.begin(), toLoad_.end(), t) == toLoad_.end()) toLoad_.push_back(t);
    }
    if (!toLoad_.empty()) LoadPixelsTogether(toLoad_);
}

// Memory of pixels let go after their upload (those read in this frame)
// goes back to the system: the allocator would otherwise keep most of it.
void SdlRenderer::ReturnReleasedMemory() {
    if (toLoad_.empty()) return;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void SdlRenderer::ForgetTextures() {
    for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.texture);
    cache_.clear();
    for (auto& [key, entry] : scaled_) SDL_DestroyTexture(entry.texture);
    scaled_.clear();
    scaledOf_.clear();
    damage_.Forget();
    DropLayer();
}

// Resized pictures live while they are drawn: one that the last picture
// drawn did not use (an animation passing through sizes) goes.
void SdlRenderer::DropUnusedScaled() {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastFrame < frame_ - 1 || it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderer::ScaledFor(const TexturePtr& texture, CachedTexture& whole, const SDL_Rect& rect,
                                    int width, int height, SDL_Color tint) {
    const uint32_t rgba =
        (uint32_t{tint.r} << 24) | (uint32_t{tint.g} << 16) | (uint32_t{tint.b} << 8) | tint.a;
    ScaledTexture& entry = scaled_[{texture.get(), rect.x, rect.y, rect.w, rect.h, width, height, rgba}];
    entry.lastFrame = frame_;
    lastScaled_ = &entry;
    if (entry.texture && entry.source.lock() == texture && entry.version == texture->Version())
        return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    entry.source = texture;
    entry.version = texture->Version();
    void* wholePixels = nullptr;
    int wholePitch = 0;
    if (SDL_LockTexture(whole.texture, &rect, &wholePixels, &wholePitch) != 0) return nullptr;
    // The picture's own copy, read in place (top row first, as SDL keeps it).
    SDL_Surface* cut =
        SDL_CreateRGBSurfaceWithFormatFrom(wholePixels, rect.w, rect.h, 32, wholePitch, pictureFormat_);
    scaledPixels_.resize(static_cast<size_t>(width) * height);
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormatFrom(scaledPixels_.data(), width, height, 32,
                                                            width * 4, pictureFormat_);
    if (cut && sized) {
        SDL_SetSurfaceBlendMode(cut, SDL_BLENDMODE_NONE);
        const bool same = width == rect.w && height == rect.h;
        const int done = same ? SDL_BlitSurface(cut, nullptr, sized, nullptr)
                              : SDL_SoftStretchLinear(cut, nullptr, sized, nullptr);
        if (done == 0) {
            const Color32 t = InFormat(Color32(tint.r, tint.g, tint.b, tint.a), pictureFormat_);
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<Color32*>(static_cast<Uint8*>(sized->pixels) +
                                                       static_cast<size_t>(y) * sized->pitch);
                for (int x = 0; x < width; ++x) {
                    Color32& p = row[x];
                    p = Color32(Times(p.r, t.r), Times(p.g, t.g), Times(p.b, t.b), Times(p.a, t.a));
                }
            }
            entry.texture = SDL_CreateTextureFromSurface(renderer_, sized);
        }
    }
    if (cut) SDL_FreeSurface(cut);
    if (sized) SDL_FreeSurface(sized);
    SDL_UnlockTexture(whole.texture);
    return entry.texture;
}

// A sprite quad (corners in target pixels: bottom-left, bottom-right,
// top-right, top-left of the picture) copied as a rotated, possibly mirrored
// rectangle in one colour; false when it is not such a rectangle.
bool SdlRenderer::CopyQuad(std::span<const DrawVertex> v, const TexturePtr& picture, CachedTexture& cached,
                           const SDL_FPoint corners[4]) {
    const SDL_Color c = ToSdl(v[0].color);
    for (int i = 1; i < 4; ++i) {
        const SDL_Color ci = ToSdl(v[i].color);
        if (ci.r != c.r || ci.g != c.g || ci.b != c.b || ci.a != c.a) return false;
    }
    const float ax = corners[1].x - corners[0].x, ay = corners[1].y - corners[0].y;  // the picture's x axis
    const float bx = corners[3].x - corners[0].x, by = corners[3].y - corners[0].y;  // its y axis
    const float w = std::hypot(ax, ay), h = std::hypot(bx, by);
    if (w < 1e-3f || h < 1e-3f || std::fabs(ax * bx + ay * by) > 1e-3f * w * h) return false;  // skewed
    const double angle = std::atan2(ay, ax) * 180.0 / M_PI;
    const int width = std::max(1, static_cast<int>(std::lround(w)));
    const int height = std::max(1, static_cast<int>(std::lround(h)));
    const float cx = corners[0].x + (ax + bx) * 0.5f, cy = corners[0].y + (ay + by) * 0.5f;
    // Whole pixels, so that a prepared picture is blended as it is, not resized again.
    const SDL_FRect dst{std::round(cx - width * 0.5f), std::round(cy - height * 0.5f),
                        static_cast<float>(width), static_cast<float>(height)};

    // A plain rectangle (a curtain, a fade) is a fill, which is faster still
    // and needs no resized copy.
    if (cached.uniform && std::fabs(std::remainder(angle, 90.0)) < 0.01) {
        const Color32 u = cached.colour;
        const Uint8 alpha = Times(u.a, c.a);
        SDL_SetRenderDrawColor(renderer_, Times(u.r, c.r), Times(u.g, c.g), Times(u.b, c.b), alpha);
        SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_FRect fill = std::fabs(std::remainder(angle, 180.0)) < 0.01
                                   ? dst
                                   : SDL_FRect{std::round(cx - height * 0.5f), std::round(cy - width * 0.5f),
                                               static_cast<float>(height), static_cast<float>(width)};
        const bool filled = SDL_RenderFillRectF(renderer_, &fill) == 0;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (filled) ++lastDrawCalls_;
        return filled;
    }

    int texW = 0, texH = 0;
    SDL_QueryTexture(cached.texture, nullptr, nullptr, &texW, &texH);
    const float u0 = std::min(v[0].uv.x, v[1].uv.x), u1 = std::max(v[0].uv.x, v[1].uv.x);
    const float t0 = std::min(v[0].uv.y, v[3].uv.y), t1 = std::max(v[0].uv.y, v[3].uv.y);
    const SDL_Rect src{static_cast<int>(std::lround(u0 * texW)), static_cast<int>(std::lround(t0 * texH)),
                       static_cast<int>(std::lround((u1 - u0) * texW)),
                       static_cast<int>(std::lround((t1 - t0) * texH))};
    if (src.w <= 0 || src.h <= 0) return false;
    SDL_Texture* texture = cached.texture;
    const SDL_Rect* from = &src;
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if ((width != src.w || height != src.h || !plain) && width <= 4096 && height <= 4096) {
        if (SDL_Texture* prepared = ScaledFor(picture, cached, src, width, height, c)) {
            texture = prepared;
            from = nullptr;
        }
    }
    if (texture == cached.texture) {  // as it is, or tinted by SDL when no copy could be made
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        cached.modded = true;
    }
    // Blending costs the software renderer dearly; an opaque picture needs none.
    SDL_SetTextureBlendMode(texture, cached.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // On screen (y down) the picture's y axis points up unless it is mirrored;
    // the texture's rows run down unless its coordinates say otherwise.
    const bool mirroredOnScreen = ax * by - ay * bx > 0.0f;
    const bool flipX = v[1].uv.x < v[0].uv.x;
    const bool flipY = (v[3].uv.y > v[0].uv.y) != mirroredOnScreen;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const bool drawn = SDL_RenderCopyExF(renderer_, texture, from, &dst, angle, nullptr,
                                         static_cast<SDL_RendererFlip>(flip)) == 0;
    if (drawn) ++lastDrawCalls_;
    return drawn;
}

void SdlRenderer::Draw(const DrawList& list, const Camera& camera, int width, int height) {
    if (mappingWindowPixels_.joinable()) mappingWindowPixels_.join();
    if (++framesSinceSweep_ > 120) {
        framesSinceSweep_ = 0;
        DropExpired();
    }
    ++frame_;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const ScreenProjection project{camera.orthographicSize * aspect, camera.orthographicSize, width, height};
    const size_t first = FirstVisibleItem(list, project);
    LoadPixelsOfNew(list, first, project);
    lastDrawCalls_ = 0;
    vertices_.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& v = list.vertices[i];
        vertices_[i] = {project(v.position), ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    if (!software_) {
        DrawPass(list, first, list.items.size(), project, nullptr);
    } else {
        // The software renderer's target keeps its pixels: only what changed is drawn again.
        const std::vector<TargetRect>& rects =
            damage_.Update(list, {project.halfW, project.halfH, project.width, project.height});
        CarryPreparedCopies(list.items.size());
        UpdateLayer(list, first, project);
        for (const TargetRect& rect : rects) DrawPass(list, first, list.items.size(), project, &rect);
        redrawn_ = rects;
        for (ScaledTexture* used : scaledOf_) {
            if (used) used->lastFrame = frame_;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    DropUnusedScaled();
    ReturnReleasedMemory();
}

// Pictures that stay as they were are not drawn again, but their prepared
// copies are still what they show: they are kept as if drawn.
void SdlRenderer::CarryPreparedCopies(size_t items) {
    const std::vector<int>& keptFrom = damage_.KeptFrom();
    lastScaledOf_.swap(scaledOf_);
    scaledOf_.assign(items, nullptr);
    for (size_t i = 0; i < items; ++i) {
        const int from = keptFrom[i];
        if (from >= 0 && static_cast<size_t>(from) < lastScaledOf_.size())
            scaledOf_[i] = lastScaledOf_[static_cast<size_t>(from)];
    }
}

// Items [first, end) of the list drawn over the whole target, or over one
// rectangle of it (the clear colour first, or the cached layer when it holds
// the items from `first` on, then every item that reaches into it).
void SdlRenderer::DrawPass(const DrawList& list, size_t first, size_t end, const ScreenProjection& project,
                           const TargetRect* region) {
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    const bool fromLayer = region && layer_ && layerItems_ > first;
    if (fromLayer) {
        const SDL_Rect r{region->x, region->y, region->w, region->h};
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_RenderCopy(renderer_, layer_, &r, &r);
        first = layerItems_;
    } else if (region) {
        const SDL_Rect r{region->x, region->y, region->w, region->h};
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    }
    // Untextured triangles (trails) blend like textured quads.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (first >= end) return;
    const uint32_t firstIndex = list.items[first].firstIndex;
    size_t item = first;
    for (const DrawCommand& command : list.commands) {
        const uint32_t last = command.firstIndex + command.indexCount;
        if (last <= firstIndex) continue;  // under the fill that covers everything, or in the layer
        if (item >= end) break;
        const size_t firstOfCommand = item;
        while (item < end && list.items[item].firstIndex < last) ++item;
        DrawCommandItems(list, command, firstOfCommand, item, project, region);
    }
}

// The bottom of the list that has stayed as it was for this many frames goes
// into the layer: what moves now and then is not worth drawing twice.
constexpr uint16_t kSteadyFramesForLayer = 30;

// Keeps the cached layer true to the list: it holds the target as the
// first layerItems_ items leave it, items that stayed as they were at
// their places. When one of them changes the layer shrinks to the items
// that stay steady; when more have stayed steady a while, it grows.
void SdlRenderer::UpdateLayer(const DrawList& list, size_t first, const ScreenProjection& project) {
    const std::vector<int>& keptFrom = damage_.KeptFrom();
    const size_t n = list.items.size();
    lastSteadyFrames_.swap(steadyFrames_);
    steadyFrames_.assign(n, 0);
    size_t kept = 0, steady = 0;
    for (size_t i = 0; i < n; ++i) {
        const bool stayed = keptFrom[i] == static_cast<int>(i) && i < lastSteadyFrames_.size();
        if (stayed)
            steadyFrames_[i] = static_cast<uint16_t>(
                std::min<int>(lastSteadyFrames_[i] + 1, std::numeric_limits<uint16_t>::max()));
        if (kept == i && stayed) ++kept;
        if (steady == i && steadyFrames_[i] >= kSteadyFramesForLayer) ++steady;
    }
    const bool sameSize = layerWidth_ == project.width && layerHeight_ == project.height;
    if (!layer_ || !sameSize || kept < layerItems_) layerItems_ = 0;
    // Under an opaque fill of the whole target nothing is worth keeping.
    if (steady <= std::max(layerItems_, first)) return;
    DrawLayer(list, first, steady, project);
}

// Draws the first `items` of the list (from `first`, the first one seen) into the layer.
void SdlRenderer::DrawLayer(const DrawList& list, size_t first, size_t items,
                            const ScreenProjection& project) {
    if (layer_ && (layerWidth_ != project.width || layerHeight_ != project.height)) DropLayer();
    if (!layer_ && targetFormat_ != SDL_PIXELFORMAT_UNKNOWN) {
        layer_ = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, project.width,
                                   project.height);
        if (layer_) SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        layerWidth_ = project.width;
        layerHeight_ = project.height;
    }
    if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
        DropLayer();
        return;
    }
    layerItems_ = 0;
    DrawPass(list, first, items, project, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    layerItems_ = items;
    ++layerDraws_;
}

void SdlRenderer::DropLayer() {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerItems_ = 0;
}

// One command: its items [from, to) of the list, with its texture and clip box.
void SdlRenderer::DrawCommandItems(const DrawList& list, const DrawCommand& command, size_t from, size_t to,
                                   const ScreenProjection& project, const TargetRect* region) {
    SDL_Rect clip{};
    if (command.clipped && !ClipRect(project, command.clipMin, command.clipMax, clip))
        return;  // clipped away
    if (region) {
        const TargetRect within =
            region->Intersection(command.clipped ? TargetRect{clip.x, clip.y, clip.w, clip.h} : *region);
        if (within.Empty()) return;
        clip = {within.x, within.y, within.w, within.h};
    }
    SDL_RenderSetClipRect(renderer_, command.clipped || region ? &clip : nullptr);
    if (!software_) {
        int halvings = kMostHalvings;
        for (size_t i = from; i < to; ++i)
            halvings = std::min(halvings, HalvingsFor(list, list.items[i], project));
        CachedTexture* cached = command.texture ? TextureFor(command.texture, halvings) : nullptr;
        if (command.texture && !cached) return;  // not uploadable: drawn as nothing rather than a white box
        const uint32_t start = list.items[from].firstIndex;
        Geometry(list, command, cached, start, command.firstIndex + command.indexCount - start);
        return;
    }
    // SDL's software renderer: rectangles as prepared copies, the rest as
    // triangles; each picture held at the size it is drawn at first.
    for (size_t i = from; i < to; ++i) {
        const DrawItem& item = list.items[i];
        if (region && !damage_.ItemBoxes()[i].Overlaps(*region)) continue;
        CachedTexture* cached =
            command.texture ? TextureFor(command.texture, HalvingsFor(list, item, project)) : nullptr;
        if (command.texture && !cached) continue;
        if (cached && IsQuad(item)) {
            const SDL_Vertex* v = vertices_.data() + item.firstVertex;
            const SDL_FPoint corners[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
            lastScaled_ = nullptr;
            const bool copied = CopyQuad(list.VerticesOf(item), command.texture, *cached, corners);
            if (lastScaled_ && i < scaledOf_.size()) scaledOf_[i] = lastScaled_;
            if (copied) continue;
        }
        Geometry(list, command, cached, item.firstIndex, item.indexCount);
    }
}

// Triangles of a command, indices [firstIndex, firstIndex + count) of the list, in one call.
void SdlRenderer::Geometry(const DrawList& list, const DrawCommand& command, CachedTexture* cached,
                           uint32_t firstIndex, uint32_t count) {
    SDL_Texture* texture = cached ? cached->texture : nullptr;
    if (cached && cached->modded) {  // geometry takes its colours from its vertices alone
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        cached->modded = false;
    }
    const SDL_Vertex* base = vertices_.data() + command.firstVertex;
    const int stride = sizeof(SDL_Vertex);
    if (SDL_RenderGeometryRaw(renderer_, texture, &base->position.x, stride, &base->color, stride,
                              &base->tex_coord.x, stride, static_cast<int>(command.vertexCount),
                              list.indices.data() + firstIndex, static_cast<int>(count), 2) == 0)
        ++lastDrawCalls_;
}

void SdlRenderer::RedrawWhole() {
    damage_.Forget();
}

bool SdlRenderer::Present() {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (!software_ || !window || redrawn_.empty()) {
        SDL_RenderPresent(renderer_);
        return true;
    }
    // The software renderer draws into the window's own pixels: only the
    // rectangles drawn again go to the display.
    SDL_RenderFlush(renderer_);
    presented_.clear();
    for (const TargetRect& r : redrawn_) presented_.push_back({r.x, r.y, r.w, r.h});
    return SDL_UpdateWindowSurfaceRects(window, presented_.data(), static_cast<int>(presented_.size())) == 0;
}

bool RenderDrawListToPixels(const DrawList& list, const Camera& camera, int width, int height,
                            std::vector<Color32>& px, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface);
    if (!sw) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    {
        SdlRenderer renderer(sw, surface->format->format);
        renderer.Draw(list, camera, width, height);
        SDL_RenderPresent(sw);
    }
    px.assign(static_cast<size_t>(width) * height, Color32());
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const Uint8* p = row + 4 * x;
            px[static_cast<size_t>(y) * width + x] = Color32(p[0], p[1], p[2], 255);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_DestroyRenderer(sw);
    SDL_FreeSurface(surface);
    return true;
}

bool RenderDrawListToPng(const DrawList& list, const Camera& camera, int width, int height,
                         const std::string& path, std::string& error) {
    std::vector<Color32> px;
    if (!RenderDrawListToPixels(list, camera, width, height, px, error)) return false;
    return SavePng(path, width, height, px, error);
}

}  // namespace inlay
