// Draws a draw list with SDL_Renderer: hardware when there is a window with
// an accelerated renderer, software on an off-screen surface otherwise.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Camera.h"
#include "platform/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace inlay {

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the list for a camera onto a target of width x height pixels.
    void Draw(const DrawList& list, const Camera& camera, int width, int height);

private:
    struct CachedTexture {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
    };
    SDL_Texture* TextureFor(const TexturePtr& texture);
    void DropExpired();

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, CachedTexture> cache_;
    int framesSinceSweep_ = 0;
};

// Renders a draw list off screen in software and writes it as a PNG.
bool RenderDrawListToPng(const DrawList& list, const Camera& camera, int width, int height,
                         const std::string& path, std::string& error);

}  // namespace inlay
