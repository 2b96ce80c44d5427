/*
 * Draws a draw list with WebGL through the GLES2 interface. Init builds the one shader program,
 * the two buffers and a white texture, and has to succeed before Draw is used. Each Draw clears
 * the target, uploads the whole list's vertices and indices at once, then issues one indexed call
 * per command that is not clipped away. Pictures go through a cache keyed by texture address,
 * which uploads them again when their version changes and is swept now and then for textures that
 * no longer exist.
 */
#include "platform/web/WebGlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace inlay {
namespace {

// Dividing by the half extent takes world units, centred on the origin, to clip space: with a half
// height of 5, y = 2.5 becomes 0.5.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uHalfExtent;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uHalfExtent, 0.0, 1.0);
    // Pictures are uploaded bottom row first; draw-list v runs from the top.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Attribute locations fixed in advance, so Draw can set up its pointers without asking the program
// for them.
constexpr GLuint kPosition = 0, kUv = 1, kColor = 2;

unsigned char Channel(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Returns 0 with the compiler's log in error when compilation fails; the shader is already deleted
// then, so the caller has nothing to release.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void SetUpTextureParameters() {
    // Pictures are any size: WebGL 1 allows that only without mipmaps and with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

WebGlRenderer::~WebGlRenderer() {
    for (auto& [key, entry] : cache_) glDeleteTextures(1, &entry.texture);
    if (white_) glDeleteTextures(1, &white_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
}

bool WebGlRenderer::Init(std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Bindings take effect only at linking, so they must come before glLinkProgram.
    glBindAttribLocation(program_, kPosition, "aPosition");
    glBindAttribLocation(program_, kUv, "aUv");
    glBindAttribLocation(program_, kColor, "aColor");
    glLinkProgram(program_);
    // The program keeps attached shaders alive, so they are only marked for deletion here and go
    // away with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader program does not link";
        return false;
    }
    locHalfExtent_ = glGetUniformLocation(program_, "uHalfExtent");
    locSampler_ = glGetUniformLocation(program_, "uTexture");
    glGenBuffers(1, &buffer_);
    glGenBuffers(1, &indexBuffer_);

    // Bound for commands without a texture: sampling white leaves the vertex colour unchanged, so
    // plain shapes use the same shader as pictures.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    SetUpTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

// The cache holds only weak references, so it never keeps a picture alive; the GL texture of a
// released one stays until this sweep or until its address is reused.
void WebGlRenderer::DropExpired() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the GL texture holding the picture's current pixels. It may change the texture binding,
// so the caller binds the result itself.
unsigned WebGlRenderer::TextureFor(const TexturePtr& texture) {
    CachedTexture& entry = cache_[texture.get()];
    if (entry.texture && entry.source.lock() != texture) {
        // Another texture now lives at the old one's address.
        glDeleteTextures(1, &entry.texture);
        entry = CachedTexture{};
    }
    if (!entry.texture) {
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        SetUpTextureParameters();
        entry.source = texture;
        entry.version = 0;
    }
    // An unchanged picture costs no upload; a changed one is sent again whole into the same GL
    // texture, at its present size.
    if (entry.version != texture->Version()) {
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
        entry.version = texture->Version();
    }
    return entry.texture;
}

// The frame's vertices and indices, each in one upload.
void WebGlRenderer::Upload(const DrawList& list) {
    // Repacks colours from floats to bytes; positions stay in world units, as the vertex shader
    // does the projection.
    vertices_.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const DrawVertex& v = list.vertices[i];
        vertices_[i] = {
            v.position.x,       v.position.y,      v.uv.x, v.uv.y, Channel(v.color.r), Channel(v.color.g),
            Channel(v.color.b), Channel(v.color.a)};
    }
    // Both uploads go to whatever buffers are bound, so Draw binds buffer_ and indexBuffer_ before
    // calling Upload.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint16_t)),
                 list.indices.data(), GL_STREAM_DRAW);
}

void WebGlRenderer::Draw(const DrawList& list, const Camera& camera, int width, int height) {
    // The sweep runs on every 121st call, as walking the whole cache each frame is not needed.
    if (++framesSinceSweep_ > 120) {
        framesSinceSweep_ = 0;
        DropExpired();
    }
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    // glClear obeys the scissor rectangle, so the test has to be off for the whole target to be
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Straight alpha in the pictures; the drawing buffer's own alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    // The camera's height on the target's height; a window wider than the
    // game's screen shows the world around it (the side bars) at that scale.
    const float halfH = camera.orthographicSize;
    // With an orthographic size of 5 on a 1600 x 800 target the half width is 10. A height of zero
    // falls back to a square view instead of dividing by zero.
    const float halfW = height > 0 ? halfH * static_cast<float>(width) / static_cast<float>(height) : halfH;
    glUseProgram(program_);
    glUniform2f(locHalfExtent_, halfW, halfH);
    glUniform1i(locSampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint a : {kPosition, kUv, kColor}) glEnableVertexAttribArray(a);
    Upload(list);

    // Pixels count from the bottom left, as glScissor expects, so y is not flipped. With a half
    // width of 10 on 1600 pixels, x = -5 gives 400.
    auto toPixels = [&](Vec2 p) {
        return Vec2{(p.x / halfW + 1.0f) * 0.5f * static_cast<float>(width),
                    (p.y / halfH + 1.0f) * 0.5f * static_cast<float>(height)};
    };
    bool scissor = false;
    for (const DrawCommand& command : list.commands) {
        if (command.clipped) {
            const Vec2 a = toPixels(command.clipMin), b = toPixels(command.clipMax);
            // Rounded outwards so that partly covered pixels are kept: 10.2 to 20.1 becomes 10 to
            // 21. Taking the minimum and maximum lets the clip corners come in either order.
            const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
            const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
            const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
            const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
            if (x1 <= x0 || y1 <= y0) continue;  // clipped away
            glScissor(x0, y0, x1 - x0, y1 - y0);
        }
        // The test is switched only when the need for it changes, while the rectangle above is set
        // for each clipped command, so neighbouring clips never share a stale one.
        if (command.clipped != scissor) {
            scissor = command.clipped;
            if (scissor) {
                glEnable(GL_SCISSOR_TEST);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        glBindTexture(GL_TEXTURE_2D, command.texture ? TextureFor(command.texture) : white_);
        // The command's indices count from its first vertex.
        const GLsizei stride = sizeof(GpuVertex);
        // GLES2 has no base vertex for indexed draws, so the attribute pointers are moved instead:
        // with firstVertex 100, index 0 reads vertex 100. This also lets 16-bit indices serve a
        // list with more than 65536 vertices, as each command counts afresh.
        const size_t base = command.firstVertex * sizeof(GpuVertex);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base));
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + 2 * sizeof(float)));
        // Normalised, so the bytes reach the shader as 0 to 1, with 255 read as 1.0.
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(base + 4 * sizeof(float)));
        // The last argument is a byte offset into the bound index buffer, not a pointer:
        // firstIndex 6 gives 12.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(command.firstIndex * sizeof(uint16_t)));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace inlay
