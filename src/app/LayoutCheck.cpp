/*
 * Judges whether a frame fits by narrowing each drawn quad to the texels that show and comparing
 * the resulting world box with the rectangle it must stay in. CheckLayout traces each draw item
 * back to its object by serial number and hands it to Checker, which tests tile items against
 * their board area and kept items against the view, and ignores the rest. The banner and tap
 * checks then work on the scene's objects rather than on the draw list. Counts and fault texts
 * gather in one LayoutFindings, and the scene is only read.
 */
#include "app/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "board/BoardAreaBeh.h"
#include "game/LevelBoxBeh.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Scene.h"
#include "tiles/PartBeh.h"
#include "tiles/TileBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/SliderBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {
namespace {

// World units to keep free at the view's edge and around the banner. KeptItem's message spells the
// 0.1 out by hand.
constexpr float kMargin = 0.1f;
// Slack for float rounding, so that a box lying exactly on its limit passes.
constexpr float kEps = 1e-3f;

// A positive margin shrinks `outer`. With a right edge at 5 and a margin of 0.1, the box may reach
// 4.901, the last thousandth being kEps.
bool Inside(const WorldBox& box, const WorldBox& outer, float margin) {
    return box.min.x >= outer.min.x + margin - kEps && box.min.y >= outer.min.y + margin - kEps &&
           box.max.x <= outer.max.x - margin + kEps && box.max.y <= outer.max.y - margin + kEps;
}

bool Holds(const WorldBox& box, Vec2 p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

std::string Text(const WorldBox& box) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.3f,%.3f)-(%.3f,%.3f)", box.min.x, box.min.y, box.max.x, box.max.y);
    return buf;
}

WorldBox BoxOf(const ClipRect& r) {
    return {r.min, r.max};
}

// Fractions [a, b] of a texture range that hold texels showing (alpha above a tenth), per axis.
struct Shown {
    // The defaults are the wrong way round (x0 above x1), which marks that nothing shows; ShownBox
    // tests for exactly this.
    float x0 = 1, x1 = 0, y0 = 1, y1 = 0;
};

// Scans the texels of a half-open range and returns the extent of the showing ones as fractions.
// For columns 10 to 20 with 12 through 17 showing, x0 is 2/10 and x1 is (17 + 1 - 10)/10 = 0.8;
// the 1 takes in the last texel's full width.
Shown ShownPart(const Texture& t, int x0, int x1, int y0, int y1) {
    // Each bound starts beyond the opposite end, so the first showing texel sets them all. If
    // there is none, or the range is empty, hx stays below lx and the function returns before it
    // divides by the width.
    int lx = x1, hx = x0 - 1, ly = y1, hy = y0 - 1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (t.GetPixel(x, y).a <= 25) continue;
            lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y), hy = std::max(hy, y);
        }
    }
    if (hx < lx) return {};
    const float w = static_cast<float>(x1 - x0), h = static_cast<float>(y1 - y0);
    return {(lx - x0) / w, (hx + 1 - x0) / w, (ly - y0) / h, (hy + 1 - y0) / h};
}

// Holds references to the scene and the report, so both must outlive it. The finders (OwningTile,
// Flying, KeptInView) decide which rule applies to an object; the remaining checks write to the
// report.
class Checker {
  public:
    Checker(const Scene& scene, LayoutFindings& report) : scene_(scene), report_(report) {}

    // The tile an object belongs to: itself or an ancestor; the selected tile for the glow.
    const TileBeh* OwningTile(const GameObject& go) const {
        // The glow is recognised by its name and judged by the selected tile's area, whatever its
        // own parent is.
        if (go.name == "SelectionGlow") return scene_.Get<TileBeh>(TileBeh::GetSelected());
        for (const GameObject* p = &go; p; p = scene_.Get(p->Parent())) {
            if (auto* tile = p->GetComponent<TileBeh>()) return tile;
        }
        return nullptr;
    }
    // An object counts as flying while it or an ancestor is a part with `moveToPos` set; TileItem
    // then lets it leave the area.
    bool Flying(const GameObject& go) const {
        for (const GameObject* p = &go; p; p = scene_.Get(p->Parent())) {
            if (auto* part = p->GetComponent<PartBeh>(); part && part->moveToPos) return true;
        }
        return false;
    }
    // CheckLayout asks this after OwningTile has found no tile, so a text on a tile is judged by
    // its area and not by the view.
    bool KeptInView(const GameObject& go) const {
        if (go.name == "BorderPiece") return true;
        const GameObject* parent = scene_.Get(go.Parent());
        if (parent && parent->GetComponent<Text2DBeh>()) return true;  // a glyph
        for (const GameObject* p = &go; p; p = scene_.Get(p->Parent())) {
            if (p->GetComponent<ButtonBeh>() || p->GetComponent<SliderBeh>() ||
                p->GetComponent<LevelBoxBeh>() || p->name == "MenuControl")
                return true;
        }
        return false;
    }
    std::string Name(const GameObject& go) const {
        return go.name + (go.renderer && go.renderer->sprite ? " " + go.renderer->sprite->name : "");
    }

    void TileItem(const DrawList& list, const DrawItem& item, const GameObject& go, const TileBeh& tile) {
        if (Flying(go)) return;
        auto* area = scene_.Get<BoardAreaBeh>(tile.GetBoardArea());
        if (!area) {
            report_.faults.push_back(Name(go) + " has no area");
            return;
        }
        const WorldBox rect = BoxOf(area->GetClipRect());
        const WorldBox shown = ShownClippedBox(list, item);
        // A box entirely outside its clip rectangle comes back with min past max, which Empty()
        // reports; it is neither counted nor judged.
        if (shown.Empty()) return;  // clipped away
        ++report_.tileItems;
        // An item clipped to this same area passes by construction. What this catches is an item
        // drawn without a clip or with a different one.
        if (!Inside(shown, rect, 0.0f))
            report_.faults.push_back(Name(go) + " shows at " + Text(shown) + " outside its area " +
                                     Text(rect));
    }

    // Uses the unclipped box, so a control that runs past the view is a fault even if clipping
    // would hide the excess.
    void KeptItem(const DrawList& list, const DrawItem& item, const GameObject& go, const WorldBox& view) {
        const WorldBox drawn = ShownBox(list, item);
        if (drawn.Empty()) return;
        ++report_.keptItems;
        if (!Inside(drawn, view, kMargin))
            report_.faults.push_back(Name(go) + " at " + Text(drawn) + " is not 0.1 inside the view " +
                                     Text(view));
    }

    // A missing banner, one without children or a strip without a sprite ends the check with no
    // fault.
    void Banner(const std::vector<const BoardAreaBeh*>& areas, ObjectRef banner) {
        const GameObject* picture = scene_.Get(banner);
        if (!picture || picture->Children().empty()) return;
        const GameObject* strip = scene_.Get(picture->Children()[0]);
        if (!strip || !strip->renderer || !strip->renderer->sprite) return;
        // Takes the strip's position as its centre and its edges as parallel to the axes.
        const Vec2 half{strip->renderer->sprite->WorldSize().x * strip->LossyScale().x * 0.5f,
                        strip->renderer->sprite->WorldSize().y * strip->LossyScale().y * 0.5f};
        const float top = strip->Position().y + half.y;
        const float left = strip->Position().x - half.x, right = strip->Position().x + half.x;
        for (const BoardAreaBeh* area : areas) {
            const ClipRect clip = area->GetClipRect();
            // Only areas that overlap the strip sideways, widened by the margin, can reach under
            // it. With the strip's top at -4, such an area may start at -3.9, while one starting
            // at -3.95 is a fault.
            const bool across = clip.max.x > left - kMargin + kEps && clip.min.x < right + kMargin - kEps;
            if (across && clip.min.y < top + kMargin - kEps)
                report_.faults.push_back("area " + std::to_string(area->GetAreaIndex()) +
                                         " reaches under the banner");
        }
    }

    // Taps at points just outside each area, level with the middle of each unit along its sides.
    // An area of 4 by 3 units gives 14 points for each of the three distances, 42 in all, before
    // those inside another area are dropped.
    void TapsAround(const std::vector<const BoardAreaBeh*>& areas) {
        std::vector<WorldBox> rects;
        for (const BoardAreaBeh* area : areas) rects.push_back(BoxOf(area->GetClipRect()));
        auto inAnArea = [&](Vec2 p) {
            return std::any_of(rects.begin(), rects.end(), [&](const WorldBox& r) { return Holds(r, p); });
        };
        for (const WorldBox& r : rects) {
            for (float d : {0.02f, 0.5f, 0.98f}) {
                std::vector<Vec2> points;
                for (float x = r.min.x + 0.5f; x < r.max.x; x += 1.0f) {
                    points.push_back({x, r.min.y - d});
                    points.push_back({x, r.max.y + d});
                }
                for (float y = r.min.y + 0.5f; y < r.max.y; y += 1.0f) {
                    points.push_back({r.min.x - d, y});
                    points.push_back({r.max.x + d, y});
                }
                for (Vec2 p : points) {
                    if (inAnArea(p)) continue;
                    ++report_.probes;
                    const GameObject* hit = scene_.Get(scene_.OverlapPoint(p));
                    // A hit on something other than a tile, such as a button beside the board, is
                    // no fault.
                    if (hit && hit->GetComponent<TileBeh>()) {
                        char buf[64];
                        std::snprintf(buf, sizeof buf, "(%.2f,%.2f)", p.x, p.y);
                        report_.faults.push_back(std::string("a tap at ") + buf +
                                                 " reaches a tile outside its area");
                    }
                }
            }
        }
    }

  private:
    const Scene& scene_;
    LayoutFindings& report_;
};

}  // namespace

// Needs a quad of four vertices, since it reads vertices 0, 1 and 3 without checking; the callers
// here filter on vertexCount first.
WorldBox ShownBox(const DrawList& list, const DrawItem& item) {
    const DrawVertex* v = list.VerticesOf(item).data();
    Shown s{0, 1, 0, 1};
    if (item.texture) {
        const Texture& t = *item.texture;
        // Turns the uv range into texel columns and rows. Rows count against v, hence 1 - v: in a
        // texture 100 high, v from 0.25 to 0.5 covers rows 50 to 75.
        const float u0 = v[0].uv.x, u1 = v[1].uv.x, t0 = v[0].uv.y, t1 = v[3].uv.y;
        auto px = [](float f, int n) { return static_cast<int>(std::lround(f * n)); };
        s = ShownPart(t, px(std::min(u0, u1), t.Width()), px(std::max(u0, u1), t.Width()),
                      px(1.0f - std::max(t0, t1), t.Height()), px(1.0f - std::min(t0, t1), t.Height()));
        if (s.x1 < s.x0) return {};
        // Along the quad's edges (vertex 0 to 1, vertex 0 to 3); rows of the texture run up.
        if (u1 < u0) s = {1 - s.x1, 1 - s.x0, s.y0, s.y1};
        // When v grows from vertex 0 to 3, the rows run backwards along that edge, so the extent
        // is mirrored: 0.2 to 0.5 becomes 0.5 to 0.8.
        if (t1 > t0) s = {s.x0, s.x1, 1 - s.y1, 1 - s.y0};
    }
    // Going along the two edge vectors keeps this right for a turned or mirrored quad; the result
    // is the upright box around the four corners.
    const Vec2 o = v[0].position, e1 = v[1].position - o, e2 = v[3].position - o;
    WorldBox b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (float fx : {s.x0, s.x1}) {
        for (float fy : {s.y0, s.y1}) {
            const Vec2 p = o + e1 * fx + e2 * fy;
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
    }
    return b;
}

WorldBox ShownClippedBox(const DrawList& list, const DrawItem& item) {
    const WorldBox shown = ShownBox(list, item);
    if (!item.clipped) return shown;
    return {{std::max(shown.min.x, item.clipMin.x), std::max(shown.min.y, item.clipMin.y)},
            {std::min(shown.max.x, item.clipMax.x), std::min(shown.max.y, item.clipMax.y)}};
}

// Example: if half of a rect 40 pixels high shows at 100 pixels per unit, the height is 0.5 * 40 /
// 100 = 0.2 units.
float ShownHeight(const Sprite& sprite) {
    if (!sprite.texture || sprite.pixelsPerUnit <= 0.0f) return 0.0f;
    const Rect& r = sprite.rect;
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    const Shown s = ShownPart(*sprite.texture, px(r.x), px(r.x + r.width), px(r.y), px(r.y + r.height));
    return s.y1 > s.y0 ? (s.y1 - s.y0) * r.height / sprite.pixelsPerUnit : 0.0f;
}

WorldBox WorldBox::Union(const WorldBox& other) const {
    // An empty box still has corners, and folding them in would stretch the result towards them.
    if (other.Empty()) return *this;
    if (Empty()) return other;
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
}

LayoutFindings CheckLayout(const Scene& scene, const Camera& camera, const std::vector<ObjectRef>& areaRefs,
                           ObjectRef banner) {
    LayoutFindings report;
    Checker check(scene, report);
    // The view is centred on the world's origin; the camera's position is not consulted. A half
    // height of 8 at an aspect of 0.5625 gives a half width of 4.5.
    const float h = camera.orthographicSize, w = h * camera.Aspect();
    const WorldBox view{{-w, -h}, {w, h}};
    // Draw items carry a serial rather than a reference, so this map leads back to the object.
    std::map<uint64_t, const GameObject*> bySerial;
    for (ObjectRef ref : scene.LiveObjects()) {
        const GameObject* go = scene.Get(ref);
        bySerial[go->Serial()] = go;
    }
    const DrawList list = BuildDrawList(scene);
    for (const DrawItem& item : list.items) {
        auto found = bySerial.find(item.serial);
        if (found == bySerial.end() || item.kind != DrawItem::Kind::Quad || item.vertexCount != 4) continue;
        const GameObject& go = *found->second;
        if (const TileBeh* tile = check.OwningTile(go)) {
            check.TileItem(list, item, go, *tile);
        } else if (check.KeptInView(go)) {
            check.KeptItem(list, item, go, view);
        }
    }
    std::vector<const BoardAreaBeh*> areas;
    for (ObjectRef ref : areaRefs) {
        // A reference that no longer leads to an area is dropped, so the two checks below need no
        // null test.
        if (auto* area = scene.Get<BoardAreaBeh>(ref)) areas.push_back(area);
    }
    check.Banner(areas, banner);
    check.TapsAround(areas);
    return report;
}

}  // namespace inlay
