// Draws a draw list with WebGL 1 (OpenGL ES 2): one shader for tinted,
// textured triangles, alpha blending, and the scissor box for masked parts.
// The list's vertices and indices go up in one buffer each a frame, and
// every draw command is one drawElements call.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Camera.h"
#include "platform/DrawList.h"

namespace inlay {

class WebGlRenderer {
  public:
    WebGlRenderer() = default;
    ~WebGlRenderer();
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    // Compiles the shader and makes the buffers; needs a current context.
    bool Init(std::string& error);
    // Draws the list for a camera onto the drawing buffer of width x height pixels.
    void Draw(const DrawList& list, const Camera& camera, int width, int height);

    // What the last frame took, for the page's diagnostics.
    int LastDrawCalls() const { return drawCalls_; }
    int CachedTextures() const { return static_cast<int>(cache_.size()); }

  private:
    struct CachedTexture {
        std::weak_ptr<Texture> source;
        unsigned texture = 0;
        uint64_t version = 0;
    };
    struct GpuVertex {
        float x, y, u, v;
        unsigned char r, g, b, a;
    };

    unsigned TextureFor(const TexturePtr& texture);
    void DropExpired();
    void Upload(const DrawList& list);

    unsigned program_ = 0;
    unsigned buffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned white_ = 0;  // a 1x1 white texture for untextured trails
    int locHalfExtent_ = -1;
    int locSampler_ = -1;
    std::unordered_map<const Texture*, CachedTexture> cache_;
    std::vector<GpuVertex> vertices_;  // the list's, as the shader takes them
    int framesSinceSweep_ = 0;
    int drawCalls_ = 0;
};

}  // namespace inlay
