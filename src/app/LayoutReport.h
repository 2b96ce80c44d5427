// The layout of the frame on screen in numbers anyone can read: where each
// board area's cells, each text and each button lie, in pixels from the
// top-left corner of the window (CSS pixels of the page in the browser), with
// what the layout check finds. `inlay --layout FILE`, the page's "layout"
// query and the screen-shape tests all take it from ReportLayout.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/LayoutCheck.h"
#include "content/GameScene.h"
#include "platform/Math.h"

namespace inlay {

// A rectangle in the report's pixels, y going down.
struct PixelRect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};

struct LayoutReport {
    struct Area {
        PixelRect cells;    // the cells' rectangle (the inside of its border)
        float cell = 0.0f;  // one cell's side
    };
    struct Text {
        std::string text;
        PixelRect rect;    // glyphs and their outlines as drawn
        float cap = 0.0f;  // the height of its capitals
    };
    struct Button {
        std::string kind;  // "button", "slider", "level" (a level box) or "menu" (a menu control)
        PixelRect rect;    // where a tap reaches it
    };

    float viewWidth = 0.0f, viewHeight = 0.0f;  // the window or page
    PixelRect screen;                           // the game's screen within it
    std::vector<Area> areas;                    // the board areas in play
    std::optional<PixelRect> board;             // every area with its border
    std::vector<Text> texts;
    std::vector<Button> buttons;
    std::optional<PixelRect> banner;
    LayoutFindings check;

    // One JSON object: {"view":{"w","h"}, "screen", "areas":[{x,y,w,h,cell}],
    // "board", "texts":[{text,x,y,w,h,cap}], "buttons":[{kind,x,y,w,h}],
    // "banner", "checked":{"tiles","kept","probes"}, "faults":[…]}; "board"
    // and "banner" are null when there is none, "checked" counts what the
    // layout check looked at.
    std::string Json() const;
};

// How the report's pixels sit on the window's: report pixels per window
// pixel across and down, and where the window's top-left corner lies in
// report pixels.
struct ReportUnits {
    Vec2 perPixel{1.0f, 1.0f};
    Vec2 origin{0.0f, 0.0f};
};

// The running game's current frame (Engine::Get()); the board areas are
// those of a level in play.
LayoutReport ReportLayout(const content::GameSceneRefs& refs, ReportUnits units = {});

}  // namespace inlay
