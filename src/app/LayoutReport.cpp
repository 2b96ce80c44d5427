/*
 * Collects where the areas, texts, controls and banner of the current frame lie, in the caller's
 * pixels from the top-left, and writes them as JSON. ReportLayout builds the draw list once and
 * indexes it by object serial; the Add functions look up what an object shows there, or take its
 * collider or clip rectangle, and convert the box through ToReport. It reads the global Engine,
 * and passes the same areas and banner to CheckLayout so that the faults match the report. Json
 * then needs nothing but the filled report.
 */
#include "app/LayoutReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "board/BoardAreaBeh.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "game/LevelBoxBeh.h"
#include "game/MenuPanelBeh.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/HouseAds.h"
#include "platform/PortraitViewport.h"
#include "play/TableBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/SliderBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {
namespace {

// World units to the report's pixels, through the game's screen and the window.
class ToReport {
  public:
    // Keeps a reference to the engine, so a converter always reflects the current camera and
    // window; the units are copied.
    ToReport(const Engine& e, ReportUnits units) : e_(e), units_(units) {}

    // Goes from world to game screen to window, then flips y because the window counts from its
    // bottom. In a window 960 high, y = 900 is 60 from the top; with 0.5 units per pixel and an
    // origin of 10 it is reported as 40.
    Vec2 Point(Vec2 world) const {
        const Vec2 window =
            ScreenToWindow(e_.screen, e_.camera.WorldToScreenPoint(Vec3(world.x, world.y, 0.0f)));
        const float fromTop = static_cast<float>(e_.screen.WindowHeight()) - window.y;
        return {units_.origin.x + window.x * units_.perPixel.x,
                units_.origin.y + fromTop * units_.perPixel.y};
    }
    // The flip makes the world's lower corner the larger y, so the corner is the minimum of both
    // points and the sizes are absolute.
    PixelRect Rect(const WorldBox& box) const {
        const Vec2 a = Point(box.min), b = Point(box.max);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // The screen's height spans twice the orthographic size. With a size of 8 and a screen 960
    // high, one world unit is 60 pixels before perPixel.y is applied. A size of zero gives 0
    // instead of a division by zero.
    float Length(float world) const {
        const float half = e_.camera.orthographicSize;
        if (half <= 0.0f) return 0.0f;
        return world / (2.0f * half) * static_cast<float>(e_.screen.height) * units_.perPixel.y;
    }

  private:
    const Engine& e_;
    ReportUnits units_;
};

// The frame's drawn quads by the serial of the object that drew them.
struct DrawnItems {
    // A reference, and the map points into its items: the list must outlive this struct and must
    // not change.
    const DrawList& list;
    std::multimap<uint64_t, const DrawItem*> bySerial;
};

// Keeps quads of four vertices only, as ShownBox needs them. It is a multimap because several
// items may carry the same serial.
DrawnItems ItemsBySerial(const DrawList& list) {
    DrawnItems out{list, {}};
    for (const DrawItem& item : list.items) {
        if (item.kind == DrawItem::Kind::Quad && item.vertexCount == 4)
            out.bySerial.emplace(item.serial, &item);
    }
    return out;
}

// What an object draws this frame, clipped as it is drawn.
WorldBox DrawnBox(const DrawnItems& items, const GameObject& go) {
    WorldBox box;
    // Joins all quads with this object's serial. An object that drew nothing adds nothing to the
    // box.
    auto [from, to] = items.bySerial.equal_range(go.Serial());
    for (auto it = from; it != to; ++it) box = box.Union(ShownClippedBox(items.list, *it->second));
    return box;
}

// The height of a text's capitals: the font's H at the scale its first glyph is drawn at.
float CapitalHeight(const Scene& scene, const Text2DBeh& text) {
    // textSprites is indexed by character code less 33, so H (72) is at 39. Measuring H gives a
    // height even for a text without capitals.
    const int h = 'H' - 33;
    if (static_cast<int>(text.textSprites.size()) <= h || !text.textSprites[h]) return 0.0f;
    // front() needs at least one glyph; AddTexts skips texts without any before it calls this.
    const GameObject* glyph = scene.Get(text.GetGlyphs().front());
    return glyph ? ShownHeight(*text.textSprites[h]) * glyph->LossyScale().y : 0.0f;
}

bool Within(const Scene& scene, ObjectRef ref, ObjectRef ancestor) {
    // Starts at the parent, so an object is not within itself. The test on `ancestor` matters when
    // there is no banner: the empty parent of a root object could otherwise match it, and texts
    // would be dropped.
    for (const GameObject* go = scene.Get(ref); go && ancestor; go = scene.Get(go->Parent())) {
        if (go->Parent() == ancestor) return true;
    }
    return false;
}

// The screen's texts; the banner's own words are part of the banner.
void AddTexts(const Scene& scene, ObjectRef banner, const DrawnItems& items, const ToReport& to,
              LayoutReport& report) {
    for (ObjectRef ref : scene.LiveObjects()) {
        const GameObject* go = scene.Get(ref);
        const auto* text = go->GetComponent<Text2DBeh>();
        if (!text || !go->ActiveInHierarchy() || text->GetGlyphs().empty() || Within(scene, ref, banner))
            continue;
        WorldBox box;
        // Outlines count too, so the rectangle covers all that is seen of the text and not just
        // its inner letters.
        for (const auto* refs : {&text->GetGlyphs(), &text->GetOutlines()}) {
            for (ObjectRef g : *refs) {
                if (const GameObject* glyph = scene.Get(g)) box = box.Union(DrawnBox(items, *glyph));
            }
        }
        // A text that is active but shows nothing, for instance fully transparent or clipped away,
        // is left out.
        if (box.Empty()) continue;
        report.texts.push_back({text->GetShownText(), to.Rect(box), to.Length(CapitalHeight(scene, *text))});
    }
}

const char* ButtonKind(const GameObject& go) {
    // The order decides for an object with both components: a slider is reported as a slider.
    if (go.GetComponent<SliderBeh>()) return "slider";
    if (go.GetComponent<LevelBoxBeh>()) return "level";
    return "button";
}

// Where an object's collider lies in the world.
WorldBox ColliderBox(const GameObject& go) {
    // The caller must have checked that there is a collider. Each corner goes through the object's
    // transform, so for a turned object this is the upright box around it, larger than the
    // collider itself.
    const BoxCollider& c = *go.collider;
    WorldBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (float fx : {-0.5f, 0.5f}) {
        for (float fy : {-0.5f, 0.5f}) {
            const Vec3 p =
                go.TransformPoint(Vec3(c.offset.x + c.size.x * fx, c.offset.y + c.size.y * fy, 0.0f));
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
        }
    }
    return box;
}

// Every control a tap reaches: its collider, or a menu control's plate.
void AddButtons(const Scene& scene, const content::GameSceneRefs& refs, const ToReport& to,
                LayoutReport& report) {
    for (ObjectRef ref : scene.LiveObjects()) {
        const GameObject* go = scene.Get(ref);
        if (go->tag != "Button" || !go->collider || !go->collider->enabled || !go->ActiveInHierarchy())
            continue;
        report.buttons.push_back({ButtonKind(*go), to.Rect(ColliderBox(*go))});
    }
    const auto* panel = scene.Get<MenuPanelBeh>(refs.menuPanel);
    // The panel's controls are placed by the panel itself, so they are read from it and listed
    // only while it is shown.
    if (!panel || !panel->IsShown()) return;
    for (int i = 0; i < MenuPanelBeh::controlCount; ++i) {
        const auto control = static_cast<MenuControl>(i);
        const Vec2 centre = panel->GetControlPosition(control).XY(),
                   half = panel->GetControlSize(control) * 0.5f;
        report.buttons.push_back({"menu", to.Rect({centre - half, centre + half})});
    }
}

// Gives areas only while a level is being played; on other screens the empty list leaves the board
// out of the report and gives CheckLayout no areas to probe.
std::vector<ObjectRef> AreasInPlay(const Scene& scene, const content::GameSceneRefs& refs) {
    const auto* game = scene.Get<GameBeh>(refs.game);
    const auto* table = scene.Get<TableBeh>(refs.table);
    if (game && table && game->GetState() == GameState::Level && table->GetState() == TableState::Playing)
        return table->GetBoardAreas();
    return {};
}

void AddBoard(const Scene& scene, const std::vector<ObjectRef>& areas, const DrawnItems& items,
              const ToReport& to, LayoutReport& report) {
    WorldBox board;
    for (ObjectRef ref : areas) {
        const auto* area = scene.Get<BoardAreaBeh>(ref);
        if (!area) continue;
        const ClipRect cells = area->GetClipRect();
        // The second value is the side of one cell, converted from world units like any other
        // length.
        report.areas.push_back({to.Rect({cells.min, cells.max}), to.Length(GameConfig::tileSizeScale)});
        board = board.Union({cells.min, cells.max});
    }
    // Without an area, `board` stays unset and Json writes null, even if border pieces are still
    // in the scene.
    if (report.areas.empty()) return;
    for (ObjectRef ref : scene.LiveObjects()) {
        const GameObject* go = scene.Get(ref);
        if (go->name == "BorderPiece" && go->ActiveInHierarchy()) board = board.Union(DrawnBox(items, *go));
    }
    report.board = to.Rect(board);
}

void AddBanner(const Scene& scene, ObjectRef banner, const DrawnItems& items, const ToReport& to,
               LayoutReport& report) {
    const GameObject* picture = scene.Get(banner);
    if (!picture) return;
    WorldBox box = DrawnBox(items, *picture);
    // Takes in the picture and its direct children, but nothing deeper.
    for (ObjectRef child : picture->Children()) {
        if (const GameObject* strip = scene.Get(child)) box = box.Union(DrawnBox(items, *strip));
    }
    if (!box.Empty()) report.banner = to.Rect(box);
}

// ---- JSON ----

std::string Number(float v) {
    // One decimal is kept, a tenth of a report pixel: 12.34 is written as 12.3.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// Escapes what JSON forbids inside a string and passes bytes from 0x80 up unchanged, so UTF-8 text
// stays intact. The casts to unsigned char are needed for that: where char is signed, such bytes
// are negative and would be taken for control characters.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string RectFields(const PixelRect& r) {
    return "\"x\":" + Number(r.x) + ",\"y\":" + Number(r.y) + ",\"w\":" + Number(r.w) +
           ",\"h\":" + Number(r.h);
}

std::string RectOrNull(const std::optional<PixelRect>& r) {
    // A missing rectangle becomes null, so a reader can tell it from one of zero size.
    return r ? "{" + RectFields(*r) + "}" : "null";
}

std::string AreaJson(const LayoutReport::Area& a) {
    return "{" + RectFields(a.cells) + ",\"cell\":" + Number(a.cell) + "}";
}

std::string TextJson(const LayoutReport::Text& t) {
    return "{\"text\":" + Quoted(t.text) + "," + RectFields(t.rect) + ",\"cap\":" + Number(t.cap) + "}";
}

std::string ButtonJson(const LayoutReport::Button& b) {
    return "{\"kind\":" + Quoted(b.kind) + "," + RectFields(b.rect) + "}";
}

// `each` must return a std::string, because the comma in front is joined to its result with +. An
// empty vector gives "[]".
template <class T, class F>
std::string List(const std::vector<T>& items, F each) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + each(items[i]);
    return out + "]";
}

}  // namespace

LayoutReport ReportLayout(const content::GameSceneRefs& refs, ReportUnits units) {
    Engine& e = Engine::Get();
    const Scene& scene = e.scene;
    const ToReport to(e, units);
    LayoutReport report;
    // `view` is the whole window, while `screen` below is where the game's own view lies within
    // it.
    report.viewWidth = static_cast<float>(e.screen.WindowWidth()) * units.perPixel.x;
    report.viewHeight = static_cast<float>(e.screen.WindowHeight()) * units.perPixel.y;
    const float halfH = e.camera.orthographicSize, halfW = halfH * e.camera.Aspect();
    report.screen = to.Rect({{-halfW, -halfH}, {halfW, halfH}});

    const DrawList list = BuildDrawList(scene);
    // `items` points into `list`, so `list` has to stay a named local for as long as the Add
    // functions run.
    const auto items = ItemsBySerial(list);
    const std::vector<ObjectRef> areas = AreasInPlay(scene, refs);
    // The cast gives null for no adverts or for another kind of network. The banner is then an
    // empty reference: AddTexts filters nothing out and AddBanner returns at once.
    auto* house = dynamic_cast<const HouseAds*>(e.Ads());
    const ObjectRef banner = house ? house->BannerObject() : ObjectRef{};
    AddBoard(scene, areas, items, to, report);
    AddTexts(scene, banner, items, to, report);
    AddButtons(scene, refs, to, report);
    AddBanner(scene, banner, items, to, report);
    report.check = CheckLayout(scene, e.camera, areas, banner);
    return report;
}

// Joins the text by hand, with fixed keys in a fixed order. Strings that come from the scene,
// including the object names in the faults, go through Quoted so that they cannot break the
// syntax.
std::string LayoutReport::Json() const {
    std::string out = "{\"view\":{\"w\":" + Number(viewWidth) + ",\"h\":" + Number(viewHeight) + "}";
    out += ",\"screen\":{" + RectFields(screen) + "}";
    out += ",\"areas\":" + List(areas, AreaJson);
    out += ",\"board\":" + RectOrNull(board);
    out += ",\"texts\":" + List(texts, TextJson);
    out += ",\"buttons\":" + List(buttons, ButtonJson);
    out += ",\"banner\":" + RectOrNull(banner);
    out += ",\"checked\":{\"tiles\":" + std::to_string(check.tileItems) +
           ",\"kept\":" + std::to_string(check.keptItems) + ",\"probes\":" + std::to_string(check.probes) +
           "}";
    out += ",\"faults\":" + List(check.faults, Quoted);
    return out + "}";
}

}  // namespace inlay
