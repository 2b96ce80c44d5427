#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ImageIO.h"

namespace inlay {
namespace {

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

struct Projection {
    float halfW, halfH;
    int width, height;
    SDL_FPoint operator()(Vec2 p) const {
        return {(p.x / halfW + 1.0f) * 0.5f * width, (1.0f - (p.y / halfH + 1.0f) * 0.5f) * height};
    }
};

}  // namespace

SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.texture);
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

SDL_Texture* SdlRenderer::TextureFor(const TexturePtr& texture) {
    CachedTexture& entry = cache_[texture.get()];
    if (entry.texture && (entry.source.lock() != texture)) {
        SDL_DestroyTexture(entry.texture);
        entry = CachedTexture{};
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture->Width(), texture->Height());
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.source = texture;
        entry.version = 0;
    }
    if (entry.version != texture->Version()) {
        // Textures keep row 0 at the bottom; SDL wants the top row first.
        const int w = texture->Width(), h = texture->Height();
        std::vector<Color32> flipped(static_cast<size_t>(w) * h);
        const auto& px = texture->Pixels();
        for (int y = 0; y < h; ++y) {
            std::copy_n(&px[static_cast<size_t>(h - 1 - y) * w], w, &flipped[static_cast<size_t>(y) * w]);
        }
        SDL_UpdateTexture(entry.texture, nullptr, flipped.data(), w * 4);
        entry.version = texture->Version();
    }
    return entry.texture;
}

void SdlRenderer::Draw(const DrawList& list, const Camera& camera, int width, int height) {
    if (++framesSinceSweep_ > 120) {
        framesSinceSweep_ = 0;
        DropExpired();
    }
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);

    Projection project{camera.orthographicSize * camera.Aspect(), camera.orthographicSize, width, height};
    std::vector<SDL_Vertex> verts;
    for (const DrawItem& item : list.items) {
        if (item.clipped) {
            SDL_FPoint a = project(item.clipMin), b = project(item.clipMax);
            SDL_Rect clip{static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
                          static_cast<int>(std::ceil(std::fabs(b.x - a.x))), static_cast<int>(std::ceil(std::fabs(b.y - a.y)))};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
        }
        verts.clear();
        SDL_Texture* tex = item.texture ? TextureFor(item.texture) : nullptr;
        auto vertex = [&](const DrawVertex& v) {
            verts.push_back({project(v.position), ToSdl(v.color), {v.uv.x, v.uv.y}});
        };
        if (item.kind == DrawItem::Kind::Quad && item.vertices.size() == 4) {
            for (int i : {0, 1, 2, 0, 2, 3}) vertex(item.vertices[i]);
        } else {
            for (size_t i = 0; i + 3 < item.vertices.size(); i += 2) {
                for (size_t k : {i, i + 1, i + 2, i + 1, i + 3, i + 2}) vertex(item.vertices[k]);
            }
        }
        if (!verts.empty()) {
            if (!tex) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
        }
        if (item.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

bool RenderDrawListToPng(const DrawList& list, const Camera& camera, int width, int height, const std::string& path,
                         std::string& error) {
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
    std::vector<Color32> px(static_cast<size_t>(width) * height);
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const Uint8* p = row + 4 * x;
            px[static_cast<size_t>(y) * width + x] = Color32(p[0], p[1], p[2], 255);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_DestroyRenderer(sw);
    SDL_FreeSurface(surface);
    if (!SavePng(path, width, height, px)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace inlay
