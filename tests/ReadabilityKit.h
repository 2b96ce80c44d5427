// Reads the texts of a frame from its pixels, as a player's eye would: the
// frame is rendered off screen (as the screenshot path does), each text is
// found from the scene, and for each its fill colour is compared with the
// pixels right around its glyphs (its outline, or the background) by the
// WCAG ratio of relative luminance, and its capitals are measured in pixels.
// Pixels that a later picture covers (a star flying over, a curtain) do not
// count; a text mostly covered is not read at all. `Frame` is there for any
// other check that wants the rendered pixels of the moment.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/PortraitViewport.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlRenderer.h"
#include "ui/Text2DBeh.h"

namespace inlay::testing {

// The current frame as drawn: its draw list and its window pixels, row 0 at the top.
struct Frame {
    DrawList list;
    std::vector<Color32> pixels;
    int width = 0, height = 0;
    const Camera* camera = nullptr;
    const Screen* screen = nullptr;

    static Frame Render(const Scene& scene, const Camera& camera, const Screen& screen) {
        Frame f;
        f.list = BuildWindowDrawList(scene, camera, screen);
        f.width = screen.WindowWidth();
        f.height = screen.WindowHeight();
        f.camera = &camera;
        f.screen = &screen;
        std::string error;
        if (!RenderDrawListToPixels(f.list, camera, f.width, f.height, f.pixels, error)) f.pixels.clear();
        return f;
    }
    Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The window pixel (column, row from the top) of a world point.
    Vec2 PixelOf(Vec3 world) const {
        const Vec2 p = ScreenToWindow(*screen, camera->WorldToScreenPoint(world));
        return {p.x, static_cast<float>(height) - p.y};
    }
    // The world point at the centre of a window pixel.
    Vec3 WorldOf(int x, int y) const {
        const Vec2 window{x + 0.5f, static_cast<float>(height) - (y + 0.5f)};
        return camera->ScreenToWorldPoint(WindowToScreen(*screen, window));
    }
};

inline float Luminance(Color32 c) {
    auto lin = [](uint8_t v) {
        const float s = v / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

inline float ContrastRatio(Color32 a, Color32 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct TextReading {
    std::string text;
    float contrast = 0.0f;   // the ratio most of the pixels around the glyphs reach (their 10th percentile)
    float capitalPx = 0.0f;  // the height of its capitals (or digits), 0 when it has none
    Vec2 at;                 // window pixel of its first glyph
};

namespace readability {

// Where a world point falls in a quad: its texture coordinates, or none.
inline std::optional<Vec2> QuadUv(std::span<const DrawVertex> corners, Vec2 p) {
    const DrawVertex& o = corners[0];
    const Vec2 e1 = corners[1].position - o.position, e2 = corners[3].position - o.position;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-9f) return std::nullopt;
    const Vec2 d = p - o.position;
    const float s = (d.x * e2.y - d.y * e2.x) / det, t = (e1.x * d.y - e1.y * d.x) / det;
    if (s < 0.0f || s > 1.0f || t < 0.0f || t > 1.0f) return std::nullopt;
    return o.uv + (corners[1].uv - o.uv) * s + (corners[3].uv - o.uv) * t;
}

// How much of an item's picture lies at a world point, 0..1 (its tint's alpha included).
inline float CoverageAt(const DrawList& list, const DrawItem& item, Vec2 p) {
    const std::span<const DrawVertex> vertices = list.VerticesOf(item);
    if (item.clipped &&
        (p.x < item.clipMin.x || p.x > item.clipMax.x || p.y < item.clipMin.y || p.y > item.clipMax.y))
        return 0.0f;
    if (item.kind == DrawItem::Kind::Triangles) {  // a trail: its whole box
        Vec2 lo = vertices.front().position, hi = lo;
        for (const DrawVertex& v : vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y ? 1.0f : 0.0f;
    }
    if (vertices.size() != 4) return 0.0f;
    const std::optional<Vec2> uv = QuadUv(vertices, p);
    if (!uv) return 0.0f;
    const float alpha = vertices[0].color.a;
    if (!item.texture) return alpha;
    const Texture& tex = *item.texture;
    const int x = std::clamp(static_cast<int>(uv->x * tex.Width()), 0, tex.Width() - 1);
    const int y = std::clamp(static_cast<int>((1.0f - uv->y) * tex.Height()), 0, tex.Height() - 1);
    return tex.GetPixel(x, y).a / 255.0f * alpha;
}

struct Box {
    int x0, y0, x1, y1;  // inclusive window pixels
};

inline Box PixelBox(const Frame& f, const DrawItem& item, int grow) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const DrawVertex& v : f.list.VerticesOf(item)) {
        const Vec2 p = f.PixelOf(Vec3(v.position.x, v.position.y, 0.0f));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {std::max(0, static_cast<int>(std::floor(x0)) - grow),
            std::max(0, static_cast<int>(std::floor(y0)) - grow),
            std::min(f.width - 1, static_cast<int>(std::ceil(x1)) + grow),
            std::min(f.height - 1, static_cast<int>(std::ceil(y1)) + grow)};
}

// Capitals and digits without accents or descenders, which all stand as tall as a capital H.
inline bool CapitalLike(const std::string& spriteName) {
    const std::string prefix = "glyph_";
    if (spriteName.rfind(prefix, 0) != 0 || spriteName.rfind("glyph_outline_", 0) == 0) return false;
    const int code = std::atoi(spriteName.c_str() + prefix.size());
    if ((code >= 'A' && code <= 'Z' && code != 'J' && code != 'Q') || (code >= '0' && code <= '9'))
        return true;
    // А..Я without Д, Й, Ц, Щ (descenders, a breve).
    return code >= 1040 && code <= 1071 && code != 1044 && code != 1049 && code != 1062 && code != 1065;
}

}  // namespace readability

// Every text of the frame that shows, read from its pixels.
inline std::vector<TextReading> ReadTexts(const Scene& scene, const Frame& f) {
    using namespace readability;
    std::vector<TextReading> out;
    if (f.pixels.empty()) return out;
    for (ObjectRef ref : scene.LiveObjects()) {
        const GameObject* go = scene.Get(ref);
        const auto* text = go ? go->GetComponent<Text2DBeh>() : nullptr;
        if (!text || !go->ActiveInHierarchy() || text->GetGlyphs().empty()) continue;
        std::vector<uint64_t> own;  // serials of the text's own glyphs and outlines
        for (const auto* refs : {&text->GetGlyphs(), &text->GetOutlines()})
            for (ObjectRef g : *refs)
                if (const GameObject* o = scene.Get(g)) own.push_back(o->Serial());

        // The text's pixels: how much of its glyphs covers each, and whether a later picture does.
        TextReading reading;
        reading.text = text->GetShownText();
        std::vector<std::pair<size_t, const GameObject*>> glyphItems;
        Box box{f.width, f.height, -1, -1};
        Color fillColour;
        for (ObjectRef g : text->GetGlyphs()) {
            const GameObject* glyph = scene.Get(g);
            if (!glyph || !glyph->renderer) continue;
            for (size_t i = 0; i < f.list.items.size(); ++i) {
                if (f.list.items[i].serial != glyph->Serial() || f.list.items[i].kind != DrawItem::Kind::Quad)
                    continue;
                glyphItems.push_back({i, glyph});
                const Box b = PixelBox(f, f.list.items[i], 3);
                box = {std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1),
                       std::max(box.y1, b.y1)};
                fillColour = glyph->renderer->color;
            }
        }
        if (glyphItems.empty() || box.x1 < box.x0 || box.y1 < box.y0 || fillColour.a < 0.99f) continue;
        const Color32 fill = Color32::FromColor(Color(fillColour.r, fillColour.g, fillColour.b, 1.0f));
        const size_t firstGlyphItem = std::min_element(glyphItems.begin(), glyphItems.end())->first;
        // Pictures drawn after the text's first glyph that are not its own, near the text.
        std::vector<const DrawItem*> later;
        for (size_t i = firstGlyphItem + 1; i < f.list.items.size(); ++i) {
            const DrawItem& item = f.list.items[i];
            if (std::find(own.begin(), own.end(), item.serial) != own.end()) continue;
            const Box b = PixelBox(f, item, 0);
            if (b.x1 < box.x0 || b.x0 > box.x1 || b.y1 < box.y0 || b.y0 > box.y1) continue;
            later.push_back(&item);
        }
        const int w = box.x1 - box.x0 + 1, h = box.y1 - box.y0 + 1;
        std::vector<float> cover(static_cast<size_t>(w) * h, 0.0f);
        std::vector<int> owner(static_cast<size_t>(w) * h, -1);
        std::vector<bool> hidden(static_cast<size_t>(w) * h, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Vec2 p = f.WorldOf(box.x0 + x, box.y0 + y).XY();
                const size_t at = static_cast<size_t>(y) * w + x;
                for (size_t k = 0; k < glyphItems.size(); ++k) {
                    const float c = CoverageAt(f.list, f.list.items[glyphItems[k].first], p);
                    if (c > cover[at]) cover[at] = c, owner[at] = static_cast<int>(k);
                }
                for (const DrawItem* item : later)
                    if (CoverageAt(f.list, *item, p) > 0.02f) hidden[at] = true;
            }
        int fillPixels = 0, hiddenFill = 0;
        for (size_t i = 0; i < cover.size(); ++i)
            if (cover[i] >= 0.5f) ++fillPixels, hiddenFill += hidden[i];
        if (fillPixels == 0 || hiddenFill * 2 > fillPixels) continue;  // mostly under something else

        // The ring: pixels clear of the glyphs, two pixels from their fill.
        std::vector<float> ratios;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t at = static_cast<size_t>(y) * w + x;
                if (cover[at] > 0.02f || hidden[at]) continue;
                // Two pixels out: the next pixel in still takes some of the fill's colour from
                // the picture's filtering.
                int nearest = 99;  // squared distance
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
                            cover[static_cast<size_t>(ny) * w + nx] >= 0.5f)
                            nearest = std::min(nearest, dx * dx + dy * dy);
                    }
                if (nearest > 2 && nearest <= 4)
                    ratios.push_back(ContrastRatio(fill, f.At(box.x0 + x, box.y0 + y)));
            }
        if (ratios.empty()) continue;
        std::sort(ratios.begin(), ratios.end());
        reading.contrast = ratios[ratios.size() / 10];

        // Capitals: the rows in which a capital's pixels show its fill colour.
        std::vector<float> heights;
        for (size_t k = 0; k < glyphItems.size(); ++k) {
            const GameObject* glyph = glyphItems[k].second;
            if (!CapitalLike(glyph->renderer->sprite ? glyph->renderer->sprite->name : "")) continue;
            int top = h, bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t at = static_cast<size_t>(y) * w + x;
                    if (owner[at] != static_cast<int>(k) || cover[at] < 0.25f) continue;
                    const Color32 c = f.At(box.x0 + x, box.y0 + y);
                    const int d =
                        std::max({std::abs(c.r - fill.r), std::abs(c.g - fill.g), std::abs(c.b - fill.b)});
                    if (d > 70) continue;
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            if (bottom >= top) heights.push_back(static_cast<float>(bottom - top + 1));
        }
        if (!heights.empty()) {
            std::sort(heights.begin(), heights.end());
            reading.capitalPx = heights[heights.size() / 2];
        }
        reading.at = f.PixelOf(scene.Get(text->GetGlyphs().front())->Position());
        out.push_back(reading);
    }
    return out;
}

}  // namespace inlay::testing
