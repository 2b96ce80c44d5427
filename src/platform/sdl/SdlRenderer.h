// Draws a draw list with SDL_Renderer: hardware when there is a window with
// an accelerated renderer, software on an off-screen surface otherwise.
//
// A hardware renderer gets every run of items with the same texture and
// clipping as one SDL_RenderGeometry call. SDL's software renderer fills
// triangles slowly and tints slowly, so there every sprite that is a
// (possibly rotated or mirrored) rectangle is copied with SDL_RenderCopyEx
// from a copy of its picture resized (smoothly) and tinted beforehand, kept
// while it is drawn; trails stay triangles.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>
#include <SDL_render.h>

#include "platform/Camera.h"
#include "platform/DrawList.h"

namespace inlay {

// World units to target pixels (top-left origin). The visible width follows
// the target's own shape, so an off-screen target of any size shows the
// camera's whole height.
struct ScreenProjection {
    float halfW, halfH;
    int width, height;
    SDL_FPoint operator()(Vec2 p) const {
        return {(p.x / halfW + 1.0f) * 0.5f * width, (1.0f - (p.y / halfH + 1.0f) * 0.5f) * height};
    }
};

// Where a quad of w x h pixels (its corners on the target, bottom-left first) is copied, in whole
// pixels, so that a prepared picture is blended as it is, not resized again. An upright (or
// half-turned) one keeps the edges it shares with its neighbours (a board's frame is pieces
// meeting edge to edge), so that they meet on screen at any scale.
SDL_FRect PixelRect(const SDL_FPoint corners[4], float w, float h, bool upright);

class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the list for a camera onto a target of width x height pixels.
    void Draw(const DrawList& list, const Camera& camera, int width, int height);
    // Drops every uploaded texture (a lost device); they are uploaded again when next drawn.
    void ForgetTextures();
    // Draw calls made for the last list: consecutive items with the same
    // texture and clipping go in one call.
    int LastDrawCalls() const { return lastDrawCalls_; }
    // The width a picture is held at (0 when it is not held): no larger than
    // it has been drawn, in halvings of its own.
    int HeldWidth(const Texture& texture) const;

  private:
    struct CachedTexture {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        bool opaque = false;   // every pixel fully opaque: drawn without blending where it may be
        bool uniform = false;  // one colour throughout (a plain square): held as one pixel, drawn as a fill
        Color32 colour;        // that colour
        bool modded = false;   // colour, alpha or blending were changed for a copy
        int halvings = 0;      // uploaded at 1 / 2^halvings of the picture's size
    };
    // A rectangle of a texture resized once to the pixels it is drawn at and
    // tinted, so that the software renderer only has to blend it: its own
    // resizing and, above all, its tinting are slow (software only).
    struct ScaledKey {
        const Texture* texture;
        int x, y, w, h;     // the rectangle, in texture pixels from the top-left
        int width, height;  // the size drawn
        uint32_t tint;      // RGBA
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledTexture {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        long lastFrame = 0;
    };

    // The picture uploaded at least at 1 / 2^halvings of its size (fewer halvings
    // make it again, larger).
    CachedTexture* TextureFor(const TexturePtr& texture, int halvings);
    int HalvingsFor(const DrawItem& item, const ScreenProjection& project) const;
    void Upload(Texture& texture, CachedTexture& entry);
    void WritePixels(const std::vector<Color32>& px, int width, int height, CachedTexture& entry);
    size_t FirstVisibleItem(const DrawList& list, const ScreenProjection& project);
    void LoadPixelsOfNew(const DrawList& list, size_t first, const ScreenProjection& project);
    void ReturnReleasedMemory();
    SDL_Texture* ScaledFor(const TexturePtr& texture, CachedTexture& whole, const SDL_Rect& rect, int width,
                           int height, SDL_Color tint);
    void DropExpired();
    void DropUnusedScaled();
    void Flush();
    bool CopyQuad(const DrawItem& item, CachedTexture& texture, const SDL_FPoint corners[4]);

    void MapWindowPixelsAhead();

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::thread mappingWindowPixels_;
    std::unordered_map<const Texture*, CachedTexture> cache_;
    std::unordered_map<ScaledKey, ScaledTexture, ScaledKeyHash> scaled_;
    long frame_ = 0;
    int framesSinceSweep_ = 0;
    int lastDrawCalls_ = 0;
    // Working memory kept from frame to frame.
    std::vector<Color32> scaledPixels_;
    std::vector<const Texture*> toLoad_;
    // The batch being gathered.
    std::vector<SDL_Vertex> vertices_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchClipped_ = false;
    SDL_Rect batchClip_{};
};

// Renders a draw list off screen in software into `pixels` (row 0 at the top).
bool RenderDrawListToPixels(const DrawList& list, const Camera& camera, int width, int height,
                            std::vector<Color32>& pixels, std::string& error);
// Renders a draw list off screen in software and writes it as a PNG.
bool RenderDrawListToPng(const DrawList& list, const Camera& camera, int width, int height,
                         const std::string& path, std::string& error);

}  // namespace inlay
