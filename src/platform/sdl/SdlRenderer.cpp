#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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
float QuadArea(const DrawItem& item, const ScreenProjection& project) {
    float twice = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        const SDL_FPoint a = project(item.vertices[i].position),
                         b = project(item.vertices[(i + 1) % 4].position);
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

// The picture (row 0 at the bottom) as SDL keeps it, top row first, each
// step x step square of it made one pixel.
void WriteTopRowFirst(const std::vector<Color32>& px, int width, int height, int step, Uint8* target,
                      int pitch) {
    const int outW = std::max(1, width / step), outH = std::max(1, height / step);
    for (int y = 0; y < outH; ++y) {
        auto* row = reinterpret_cast<Color32*>(target + static_cast<size_t>(y) * pitch);
        if (step == 1) {
            std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width, width, row);
            continue;
        }
        for (int x = 0; x < outW; ++x)
            row[x] = BoxAverage(px, width, height, x * step, height - (y + 1) * step, step);
    }
}

bool IsPlain(const std::vector<Color32>& px) {
    return !px.empty() && std::all_of(px.begin(), px.end(), [&](const Color32& c) { return c == px[0]; });
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
        if (entry.texture == batchTexture_) Flush();  // the batch gathered so far still draws it
        SDL_DestroyTexture(entry.texture);
        entry = CachedTexture{};
    }
    if (!entry.texture) {
        // The software renderer's copy is the picture's only one: resized copies are made from it.
        entry.halvings = plain ? 0 : halvings;
        entry.uniform = plain;
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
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
int SdlRenderer::HalvingsFor(const DrawItem& item, const ScreenProjection& project) const {
    constexpr int kMostHalvings = 2;
    constexpr int kSmallestSide = 64;  // smaller pictures are kept as they are
    constexpr float kRoom = 1.25f;
    if (!item.texture || item.kind != DrawItem::Kind::Quad || item.vertices.size() != 4) return 0;
    const Texture& t = *item.texture;
    const DrawVertex* v = item.vertices.data();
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
        SDL_UpdateTexture(entry.texture, nullptr, &entry.colour, 4);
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
    WriteTopRowFirst(px, width, height, 1 << entry.halvings, static_cast<Uint8*>(target), pitch);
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
        if (item.kind != DrawItem::Kind::Quad || item.clipped || item.vertices.size() != 4 || !item.texture ||
            item.texture->Width() > kLargestFill || item.texture->Height() > kLargestFill)
            continue;
        const CachedTexture* cached = TextureFor(item.texture, 0);
        if (!cached || !cached->uniform) continue;
        bool opaque = Times(cached->colour.a, ToSdl(item.vertices[0].color).a) == 255;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const DrawVertex& v : item.vertices) {
            opaque = opaque && v.color == item.vertices[0].color;
            const SDL_FPoint p = project(v.position);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // Axis-aligned: its corners span exactly its box.
        const bool aligned = std::fabs((x1 - x0) * (y1 - y0) - QuadArea(item, project)) < 1.0f;
        if (opaque && aligned && x0 <= 0 && y0 <= 0 && x1 >= project.width && y1 >= project.height) return i;
    }
    return 0;
}

// Pictures about to be uploaded are read in from their files together.
void SdlRenderer::LoadPixelsOfNew(const DrawList& list, size_t first, const ScreenProjection& project) {
    toLoad_.clear();
    for (size_t i = first; i < list.items.size(); ++i) {
        const Texture* t = list.items[i].texture.get();
        if (!t || t->PixelsInMemory()) continue;
        auto found = cache_.find(t);
        if (found != cache_.end() && found->second.version == t->Version() &&
            found->second.halvings <= HalvingsFor(list.items[i], project))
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
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormatFrom(wholePixels, rect.w, rect.h, 32, wholePitch,
                                                          SDL_PIXELFORMAT_RGBA32);
    scaledPixels_.resize(static_cast<size_t>(width) * height);
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormatFrom(scaledPixels_.data(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
    if (cut && sized) {
        SDL_SetSurfaceBlendMode(cut, SDL_BLENDMODE_NONE);
        const bool same = width == rect.w && height == rect.h;
        const int done = same ? SDL_BlitSurface(cut, nullptr, sized, nullptr)
                              : SDL_SoftStretchLinear(cut, nullptr, sized, nullptr);
        if (done == 0) {
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<Color32*>(static_cast<Uint8*>(sized->pixels) +
                                                       static_cast<size_t>(y) * sized->pitch);
                for (int x = 0; x < width; ++x) {
                    Color32& p = row[x];
                    p = Color32(Times(p.r, tint.r), Times(p.g, tint.g), Times(p.b, tint.b),
                                Times(p.a, tint.a));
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

// An upright quad runs between its rounded edges: rounding its size and its middle apart could
// open a pixel's gap between two pieces that share an edge.
SDL_FRect PixelRect(const SDL_FPoint corners[4], float w, float h, bool upright) {
    if (upright) {
        const float x0 = std::round(std::min(corners[0].x, corners[2].x));
        const float x1 = std::round(std::max(corners[0].x, corners[2].x));
        const float y0 = std::round(std::min(corners[0].y, corners[2].y));
        const float y1 = std::round(std::max(corners[0].y, corners[2].y));
        return {x0, y0, std::max(1.0f, x1 - x0), std::max(1.0f, y1 - y0)};
    }
    const float width = std::max(1.0f, std::round(w)), height = std::max(1.0f, std::round(h));
    const float cx = (corners[0].x + corners[2].x) * 0.5f, cy = (corners[0].y + corners[2].y) * 0.5f;
    return {std::round(cx - width * 0.5f), std::round(cy - height * 0.5f), width, height};
}

void SdlRenderer::Flush() {
    if (vertices_.empty()) return;
    SDL_RenderSetClipRect(renderer_, batchClipped_ ? &batchClip_ : nullptr);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
    vertices_.clear();
    ++lastDrawCalls_;
}

// A sprite quad (corners in target pixels: bottom-left, bottom-right,
// top-right, top-left of the picture) copied as a rotated, possibly mirrored
// rectangle in one colour; false when it is not such a rectangle.
bool SdlRenderer::CopyQuad(const DrawItem& item, CachedTexture& cached, const SDL_FPoint corners[4]) {
    const DrawVertex* v = item.vertices.data();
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
    const SDL_FRect dst = PixelRect(corners, w, h, std::fabs(std::remainder(angle, 180.0)) < 0.01);
    const int width = static_cast<int>(dst.w), height = static_cast<int>(dst.h);
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;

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
        if (SDL_Texture* prepared = ScaledFor(item.texture, cached, src, width, height, c)) {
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
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    // Untextured triangles (trails) blend like textured quads.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    vertices_.clear();
    batchTexture_ = nullptr;
    batchClipped_ = false;
    for (size_t i = first; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        SDL_Rect clip{};
        if (item.clipped && !ClipRect(project, item.clipMin, item.clipMax, clip)) continue;  // clipped away
        CachedTexture* cached = item.texture ? TextureFor(item.texture, HalvingsFor(item, project)) : nullptr;
        if (item.texture && !cached) continue;  // not uploadable: drawn as nothing rather than a white box
        SDL_Texture* tex = cached ? cached->texture : nullptr;
        if (software_ && cached && item.kind == DrawItem::Kind::Quad && item.vertices.size() == 4) {
            const SDL_FPoint corners[4] = {
                project(item.vertices[0].position), project(item.vertices[1].position),
                project(item.vertices[2].position), project(item.vertices[3].position)};
            Flush();
            SDL_RenderSetClipRect(renderer_, item.clipped ? &clip : nullptr);
            if (CopyQuad(item, *cached, corners)) continue;
        }
        if (cached && cached->modded) {  // geometry takes its colours from its vertices alone
            Flush();
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            cached->modded = false;
        }
        if (tex != batchTexture_ || item.clipped != batchClipped_ ||
            (item.clipped && !SameRect(clip, batchClip_))) {
            Flush();
            batchTexture_ = tex;
            batchClipped_ = item.clipped;
            batchClip_ = clip;
        }
        auto vertex = [&](const DrawVertex& v) {
            vertices_.push_back({project(v.position), ToSdl(v.color), {v.uv.x, v.uv.y}});
        };
        if (item.kind == DrawItem::Kind::Quad) {
            if (item.vertices.size() != 4) continue;
            for (int i : {0, 1, 2, 0, 2, 3}) vertex(item.vertices[i]);
        } else {
            for (size_t i = 0; i + 2 < item.vertices.size(); i += 3) {
                for (size_t k : {i, i + 1, i + 2}) vertex(item.vertices[k]);
            }
        }
    }
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    DropUnusedScaled();
    ReturnReleasedMemory();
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
        SdlRenderer renderer(sw);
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
