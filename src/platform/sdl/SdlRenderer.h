// Draws a draw list with SDL_Renderer: hardware when there is a window with
// an accelerated renderer, software on an off-screen surface otherwise.
//
// A hardware renderer gets every draw command (a run of items with the same
// texture and clipping) as one SDL_RenderGeometry call, the whole list every
// frame. SDL's software renderer keeps its target's pixels, so there only the
// rectangles that changed since the last list are drawn again (DrawDamage),
// and the items at the bottom of the list that have stayed as they were for a
// while (the background, the board's backing) are drawn once into
// a layer of their own, which a redrawn rectangle starts from. SDL's software
// renderer fills triangles slowly and tints slowly, so there every sprite that is a
// (possibly rotated or mirrored) rectangle is copied with SDL_RenderCopyEx
// from a copy of its picture resized (smoothly) and tinted beforehand, kept
// while it is drawn; trails stay triangles.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>
#include <SDL_render.h>

#include "platform/Camera.h"
#include "platform/DrawDamage.h"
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

class SdlRenderer {
  public:
    // `targetFormat`: the pixel format of the renderer's target when it is
    // not a window (an off-screen surface); a window's is asked for.
    explicit SdlRenderer(SDL_Renderer* renderer, Uint32 targetFormat = SDL_PIXELFORMAT_UNKNOWN);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the list for a camera onto a target of width x height pixels.
    void Draw(const DrawList& list, const Camera& camera, int width, int height);
    // Shows what was drawn in the window (in software, the rectangles drawn again).
    bool Present();
    // The target lost its pixels (an exposed window): the next list is drawn whole.
    void RedrawWhole();
    // Drops every uploaded texture (a lost device); they are uploaded again when next drawn.
    void ForgetTextures();
    // The rectangles of the target the last list was drawn into (software; none: all of it).
    const std::vector<TargetRect>& Redrawn() const { return redrawn_; }
    // Draw calls made for the last list: one a command on a hardware
    // renderer, one a picture or ribbon in software.
    int LastDrawCalls() const { return lastDrawCalls_; }
    // The width a picture is held at (0 when it is not held): no larger than
    // it has been drawn, in halvings of its own.
    int HeldWidth(const Texture& texture) const;
    // Items at the bottom of the last list drawn from the cached layer (software).
    size_t LayerItems() const { return layerItems_; }
    // Times the layer was drawn anew.
    long LayerDraws() const { return layerDraws_; }

  private:
    static constexpr int kMostHalvings = 2;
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
    int HalvingsFor(const DrawList& list, const DrawItem& item, const ScreenProjection& project) const;
    void Upload(Texture& texture, CachedTexture& entry);
    void WritePixels(const std::vector<Color32>& px, int width, int height, CachedTexture& entry);
    size_t FirstVisibleItem(const DrawList& list, const ScreenProjection& project);
    void LoadPixelsOfNew(const DrawList& list, size_t first, const ScreenProjection& project);
    void ReturnReleasedMemory();
    SDL_Texture* ScaledFor(const TexturePtr& texture, CachedTexture& whole, const SDL_Rect& rect, int width,
                           int height, SDL_Color tint);
    void DropExpired();
    void DropUnusedScaled();
    void DrawPass(const DrawList& list, size_t first, size_t end, const ScreenProjection& project,
                  const TargetRect* region);
    void UpdateLayer(const DrawList& list, size_t first, const ScreenProjection& project);
    void DrawLayer(const DrawList& list, size_t first, size_t items, const ScreenProjection& project);
    void DropLayer();
    void DrawCommandItems(const DrawList& list, const DrawCommand& command, size_t from, size_t to,
                          const ScreenProjection& project, const TargetRect* region);
    void CarryPreparedCopies(size_t items);
    void Geometry(const DrawList& list, const DrawCommand& command, CachedTexture* cached,
                  uint32_t firstIndex, uint32_t count);
    bool CopyQuad(std::span<const DrawVertex> vertices, const TexturePtr& picture, CachedTexture& texture,
                  const SDL_FPoint corners[4]);

    void MapWindowPixelsAhead();

    SDL_Renderer* renderer_;
    bool software_ = false;
    Uint32 targetFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    Uint32 pictureFormat_ = SDL_PIXELFORMAT_RGBA32;  // of the pictures held
    std::thread mappingWindowPixels_;
    std::unordered_map<const Texture*, CachedTexture> cache_;
    std::unordered_map<ScaledKey, ScaledTexture, ScaledKeyHash> scaled_;
    long frame_ = 0;
    int framesSinceSweep_ = 0;
    int lastDrawCalls_ = 0;
    // Working memory kept from frame to frame.
    std::vector<Color32> scaledPixels_;
    std::vector<const Texture*> toLoad_;
    // The list's vertices in target pixels.
    std::vector<SDL_Vertex> vertices_;
    // What the software renderer's target shows, and the rectangles drawn again for it.
    DrawDamage damage_;
    std::vector<TargetRect> redrawn_;
    std::vector<SDL_Rect> presented_;
    // The prepared copy each item of the last list is drawn from, if any.
    std::vector<ScaledTexture*> scaledOf_, lastScaledOf_;
    ScaledTexture* lastScaled_ = nullptr;
    // The target as the first layerItems_ items of the list leave it (software).
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    size_t layerItems_ = 0;
    long layerDraws_ = 0;
    // For each item of the last list, the frames it has stayed as it was at its place.
    std::vector<uint16_t> steadyFrames_, lastSteadyFrames_;
};

// Renders a draw list off screen in software into `pixels` (row 0 at the top).
bool RenderDrawListToPixels(const DrawList& list, const Camera& camera, int width, int height,
                            std::vector<Color32>& pixels, std::string& error);
// Renders a draw list off screen in software and writes it as a PNG.
bool RenderDrawListToPng(const DrawList& list, const Camera& camera, int width, int height,
                         const std::string& path, std::string& error);

}  // namespace inlay
